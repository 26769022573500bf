#!/bin/sh
# Starts the real game on a data folder holding what a broken disk or a careless edit leaves: a settings
# file nested far too deeply (once enough to crash every start) and a save record whose "entities" is
# misspelt (once started as a new game and overwritten by the next save). The game must run and end
# normally, keep both files aside as they were with a log line naming each copy, and write working files
# in their place.
#   DamagedDataFolder.sh <game> <data folder>
set -u
game=$1
data=$2
log="$data.stderr"

fail() {
  echo "damaged data folder: $1" >&2
  [ -f "$log" ] && sed -n '1,40p' "$log" >&2
  exit 1
}

rm -rf "$data" "$log"
mkdir -p "$data" || fail "cannot create $data"
brackets() { head -c 100000 /dev/zero | tr '\0' "$1"; }
{
  printf '{"version": 1, "entries": {"music": {"type": "int", "value": '
  brackets '['
  brackets ']'
  printf '}}}'
} >"$data/settings.json"
record='{"entites":{"hero:start":{"data":{"gold":40.0}}}}'
printf '%s' "$record" >"$data/save_data.json"

"$game" --headless --seconds 1 --data-dir "$data" >/dev/null 2>"$log" || fail "the game ended with exit code $?"

grep -q "Settings file $data/settings.json is damaged (.*); kept it aside as $data/settings.json.damaged-" "$log" ||
  fail "no log line keeping the settings file aside"
set -- "$data"/settings.json.damaged-*
[ -f "$1" ] || fail "the damaged settings file was not kept"
[ "$(wc -c <"$1")" -gt 200000 ] || fail "the kept settings file is not the damaged one"

set -- "$data"/save_data.json.damaged-*
[ -f "$1" ] || fail "the save record that lost its entities was not kept"
[ "$(cat "$1")" = "$record" ] || fail "the kept save record differs from the one loaded"
grep -q "the record as loaded is kept as $1" "$log" || fail "no log line naming the kept save record"

grep -q '"entities"' "$data/save_data.json" || fail "no new save record was written"
grep -q '"version"' "$data/settings.json" || fail "no new settings file was written"
rm -f "$log"
