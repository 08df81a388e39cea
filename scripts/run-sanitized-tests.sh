#!/usr/bin/env bash
# Builds Korvel for AddressSanitizer (with LeakSanitizer) and UndefinedBehaviorSanitizer into
# build-sanitize/ and runs every test there, with a short run of each fuzz target, in the same
# headless session as run-tests.sh. Any report of a sanitizer fails the run. Further arguments
# go to ctest (for example `-R contacts`).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-sanitize"

bash "$root/scripts/setup.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++-14 \
  -DKORVEL_SANITIZE=ON -DKORVEL_WERROR=ON -DKORVEL_BUILD_BENCH=OFF \
  -DCMAKE_CXX_COMPILER_LAUNCHER=ccache
cmake --build "$build" -j "$(nproc)"
xvfb-run -a -s "-screen 0 1280x1024x24" dbus-run-session -- bash "$root/scripts/test-session.sh" "$build" "$@"
