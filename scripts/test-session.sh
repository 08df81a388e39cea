#!/usr/bin/env bash
# Runs inside a private X display and D-Bus session (see run-tests.sh): starts an unlocked
# secret store with a fresh home, then runs every test and a smoke run of the benchmarks.
# Further arguments go to ctest (for example `-R contacts`) and leave the benchmarks out.
set -euo pipefail
build=$1
shift

session=$(mktemp -d /tmp/korvel-session-XXXXXX)
trap 'rm -rf "$session"' EXIT
export HOME="$session/home" XDG_DATA_HOME="$session/data" XDG_CONFIG_HOME="$session/config" \
       XDG_CACHE_HOME="$session/cache" XDG_RUNTIME_DIR="$session/runtime"
mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

# The secret service for remembered passwords, unlocked with a throw-away password.
eval "$(printf 'korvel-test' | gnome-keyring-daemon --unlock --components=secrets)"
export GNOME_KEYRING_CONTROL
export QTWEBENGINE_CHROMIUM_FLAGS="--no-sandbox --disable-gpu"
export QTWEBENGINE_DISABLE_SANDBOX=1

cd "$build"
# A failing test is reported in the exit status after the benchmarks' smoke run, not
# cut short by errexit.
status=0
ctest --output-on-failure -j "${KORVEL_TEST_JOBS:-$(nproc)}" --timeout 600 "$@" || status=$?

if [ $# -eq 0 ] && [ -d "$build/bench-bin" ]; then
  for bench in "$build"/bench-bin/*; do
    [ -x "$bench" ] || continue
    echo "== smoke run of $(basename "$bench")"
    "$bench" --benchmark_min_time=0.01 >/dev/null
  done
fi
exit $status
