#!/usr/bin/env bash
# Sets up, builds and starts Korvel in the Persian locale on the user's display.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Korvel is a desktop program and needs a graphical display, but none was found" >&2
  echo "(neither DISPLAY nor WAYLAND_DISPLAY is set). Run this command from a desktop session." >&2
  exit 1
fi

bash "$root/scripts/setup.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "$(nproc)"
# The embedded web engine refuses to start its sandbox for the root user.
if [ "$(id -u)" -eq 0 ]; then
  export QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:-} --no-sandbox"
fi
# The user's data lives outside the build tree, so rebuilding, updating the source or removing
# build/ never touches it. The first start makes the database there; what ships is read from
# build/program.
export KORVEL_PROGRAM_FOLDER="${KORVEL_PROGRAM_FOLDER:-${XDG_DATA_HOME:-$HOME/.local/share}/Korvel}"
LANG=fa_IR.UTF-8 LC_ALL=fa_IR.UTF-8 exec "$build/program/Korvel"
