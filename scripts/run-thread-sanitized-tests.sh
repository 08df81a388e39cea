#!/usr/bin/env bash
# Builds Korvel for ThreadSanitizer into build-tsan/ and runs there the tests that run work on
# more than one thread (ctest label "threads": every test of code that starts a worker), in
# the same headless session as run-tests.sh. Any report of the sanitizer fails the run. Further
# arguments go to ctest (for example `-R contacts`).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-tsan"

bash "$root/scripts/setup.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++-14 \
  -DKORVEL_SANITIZE_THREAD=ON -DKORVEL_WERROR=ON -DKORVEL_BUILD_BENCH=OFF \
  -DCMAKE_CXX_COMPILER_LAUNCHER=ccache
cmake --build "$build" -j "$(nproc)"
xvfb-run -a -s "-screen 0 1280x1024x24" dbus-run-session -- bash "$root/scripts/test-session.sh" "$build" -L threads "$@"
