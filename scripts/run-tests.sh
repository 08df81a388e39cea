#!/usr/bin/env bash
# Sets up, builds and runs every Korvel test headless.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"

bash "$root/scripts/setup.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVEL_WERROR=ON \
  -DCMAKE_CXX_COMPILER_LAUNCHER=ccache
cmake --build "$build" -j "$(nproc)"
xvfb-run -a -s "-screen 0 1280x1024x24" dbus-run-session -- bash "$root/scripts/test-session.sh" "$build"
