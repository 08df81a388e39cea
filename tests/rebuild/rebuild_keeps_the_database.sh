#!/usr/bin/env bash
# Builds the shipped files again after their maker changed (as any change to the data layer
# relinks it) and checks that the database in the program folder is left exactly as it was,
# while the template is made anew.
set -euo pipefail
cmake=$1 build=$2 program=$3 maker=$4
db="$program/KVDB.mdb"
template="$program/KVDB.template.mdb"

# A database the user (or a portable run) has is only looked at; without one, a stand-in with
# content no build could make is put there for the test and removed afterwards.
stand_in=0
if [ ! -e "$db" ]; then
  printf 'the user database, not made by any build\n' >"$db"
  stand_in=1
fi
cleanup() { if [ "$stand_in" = 1 ]; then rm -f "$db"; fi; }
trap cleanup EXIT

before=$(sha256sum "$db")
touch -d '-2 seconds' "$template"
template_before=$(stat -c %Y "$template")
touch "$maker"

"$cmake" --build "$build" --target korvel_shipped_files

template_after=$(stat -c %Y "$template")
if [ "$template_after" -le "$template_before" ]; then
  echo "FAIL: the template was not made again, so the rebuild was not exercised" >&2
  exit 1
fi
if [ "$(sha256sum "$db")" != "$before" ]; then
  echo "FAIL: the rebuild changed $db" >&2
  exit 1
fi
if [ -f "$build/build.ninja" ] && ninja -C "$build" -t query "${db#"$build"/}" >/dev/null 2>&1; then
  echo "FAIL: a build step produces $db" >&2
  exit 1
fi
echo "PASS: the rebuild made the template anew and left the database untouched"
