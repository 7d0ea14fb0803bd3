#!/usr/bin/env bash
# orvo history and orvo fleet on a desk's programming history (Verlauf.sqlite), filled by the
# test recorder as writes would fill it: the list and its JSON, an entry's configurations, the
# differences between entries, and the fleet table read back as a table of per-unit values.
set -u
ORVO="${ORVO:?path of orvo}"
DATA="${ORVO_DATA:?path of the data folder}"
RECORD="${ORVO_HISTORY_RECORDER:?path of the history recorder}"
source "$(dirname "$0")/lib/checks.bash"
unset ORVO_HISTORY

app="$ORVO_DATA_ROOT/VASK/ORVO Zuderaziri (DE)"
default="$DATA/Default.b"
weird=$'ORV"7\';x;"'   # a serial number of quotes and semicolons

# Two configurations of one unit and the configuration of another.
expect_status "make B" 0 set "$default" -o "$work/B.Orvo" "Parameter: Identifikation=Frau Huber" \
  "Ruftypen: Telefonnummer C=0301111111"
expect_status "make C" 0 set "$default" -o "$work/C.Orvo" "Parameter: Identifikation=Maier; Haus \"3\""

record() {  # description, then the recorder's options; leaves the entry's id in $id
  local line
  line="$("$RECORD" "$app" "${@:2}")" || { echo "FAIL: $1"; failures=$((failures + 1)); }
  id="${line%%$'\t'*}"
}
record "first write of ORV1" --serial ORV1 --file Default.b --written "$default" --time 2026-12-01T09:00:00Z
first="$id"
record "second write of ORV1" --serial ORV1 --file B.Orvo --written "$work/B.Orvo" --before "$default" \
  --row 2 --pin-written --time 2026-12-01T10:00:00Z
second="$id"
record "a failed write of ORV1" --serial ORV1 --file C.Orvo --written "$work/C.Orvo" --result failed \
  --time 2026-12-01T11:00:00Z
failed="$id"
record "the odd unit's write" --serial "$weird" --file C.Orvo --written "$work/C.Orvo" --desk "Büro 2" \
  --time 2026-12-01T08:00:00Z
odd="$id"
check "the history file is in the application directory" test -f "$app/Verlauf.sqlite"

# The list: newest first, tab-separated; one unit's alone; the odd serial as it is.
expect_status "history" 0 history
check "four entries" test "$(wc -l < "$work/stdout")" -eq 4
check "newest first" test "$(cut -f1 "$work/stdout" | tr '\n' ' ')" = "$failed $second $first $odd "
check "the second entry's columns" grep -qP "^$second\t2026-12-01 \d\d:00:00 [+-]\d\d:\d\d\t[^\t]+\t[^\t]*\tORV1\tB.Orvo\t2\tverified$" "$work/stdout"
check "the failed entry" grep -qP "^$failed\t.*\tORV1\tC.Orvo\t-\tfailed$" "$work/stdout"
expect_status "history ORV1" 0 history ORV1
check "three entries of ORV1" test "$(wc -l < "$work/stdout")" -eq 3
expect_status "history of the odd serial" 0 history "$weird"
check "the odd serial listed as it is" test "$(cut -f5 "$work/stdout")" = "$weird"
check "the odd unit's desk" test "$(cut -f3 "$work/stdout")" = "Büro 2"
expect_status "history of an unknown unit" 1 history ORV404
check "no entry is said" grep -q "no entry of the unit ORV404" "$work/stderr"

# JSON: an array of objects with the keys the scripts rely on.
expect_status "history --json" 0 history --json
check "the JSON holds every entry with its keys" python3 - "$work/stdout" "$weird" "$second" <<'PY'
import json, sys
entries = json.load(open(sys.argv[1], encoding="utf-8"))
assert len(entries) == 4, entries
for entry in entries:
    for key in ("id", "time", "serial", "desk", "user", "configuration", "result"):
        assert key in entry, (key, entry)
assert sys.argv[2] in [e["serial"] for e in entries]
second = [e for e in entries if e["id"] == sys.argv[3]][0]
assert second["configuration"] == "B.Orvo" and second["table_row"] == 2 and second["pin_written"] is True
assert second["result"] == "verified" and second["time"].startswith("2026-12-01T")
PY

# An entry's configurations, byte for byte; an id may be shortened.
expect_status "history show" 0 history show "$second" -o "$work/shown.Orvo"
check "show writes the configuration written" cmp -s "$work/shown.Orvo" "$work/B.Orvo"
expect_status "history show --before" 0 history show "${second:0:8}" -o "$work/before.Orvo" --before
check "--before writes the backup" cmp -s "$work/before.Orvo" "$default"
expect_status "history show --before without a backup" 66 history show "$first" -o "$work/none.Orvo" --before
check "nothing written without a backup" test ! -e "$work/none.Orvo"
expect_status "history show of an unknown id" 66 history show 00000000-dead -o "$work/none.Orvo"
expect_status "history show without -o" 64 history show "$second"

# Differences: to the unit's entry before, or between two given entries.
expect_status "history diff to the entry before" 1 history diff "$second"
check "the changed field is named" grep -q '^Parameter: Identifikation: ".*" -> "Frau Huber"$' "$work/stdout"
check "the other changed field" grep -q '^Ruftypen: Telefonnummer C: ".*" -> "0301111111"$' "$work/stdout"
check "only the two fields" test "$(wc -l < "$work/stdout")" -eq 2
expect_status "history diff of two entries" 1 history diff "$first" "$second"
check "the same two fields" test "$(wc -l < "$work/stdout")" -eq 2
expect_status "history diff of an entry with itself" 0 history diff "$second" "$second"
check "no field differs" test ! -s "$work/stdout"
expect_status "history diff of a unit's first entry" 66 history diff "$first"

# The fleet: one row per unit from its last verified write (ORV1's failed write is not one).
expect_status "fleet --csv" 0 fleet --csv -o "$work/fleet.csv"
check "a byte order mark" test "$(head -c 3 "$work/fleet.csv" | od -An -tx1 | tr -d ' ')" = "efbbbf"
check "the header" bash -c "tail -c +4 '$work/fleet.csv' | head -n 1 | grep -q '^Seriennummer;Geschrieben;Arbeitsplatz;Datei;'"
check "two units" test "$(wc -l < "$work/fleet.csv")" -eq 3
check "ORV1 from B.Orvo" grep -q '^ORV1;2026-12-01T..:00:00[^;]*;[^;]*;B.Orvo;.*;Frau Huber;' "$work/fleet.csv"
expect_status "fleet to standard output" 0 fleet --csv
check "standard output holds the same table" cmp -s "$work/stdout" "$work/fleet.csv"
expect_status "fleet without --csv" 64 fleet

# ... and read back as a table of per-unit values: each row gives its unit's configuration.
for row in 1 2; do
  expect_status "set from the fleet's row $row" 0 set "$default" --table "$work/fleet.csv" --row "$row" -o "$work/row$row.Orvo"
done
expect_status "row of ORV1 is B" 0 diff "$work/row2.Orvo" "$work/B.Orvo"
expect_status "row of the odd unit is C" 0 diff "$work/row1.Orvo" "$work/C.Orvo"

# No shared store: sync says so; a setting with a password is refused without showing it, and
# the lists go on with this desk's history.
expect_status "sync without a shared history" 2 history sync
ORVO_HISTORY='postgresql://desk:geheim@db.example/orvo' expect_status "history with a refused setting" 0 history ORV1
check "the refusal is said" grep -q "password" "$work/stderr"
check "the password is not shown" bash -c "! grep -q geheim '$work/stderr'"
check "this desk's entries all the same" test "$(wc -l < "$work/stdout")" -eq 3

finish history
