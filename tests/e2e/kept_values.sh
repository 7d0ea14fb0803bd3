#!/usr/bin/env bash
# Values the editor cannot show, through orvo and an emulated unit: a unit read and written back
# keeps every byte of its memory, a file with such values converts to itself, each command names
# them on stderr, and value lists that lack a list are refused with nothing written.
set -u
source "$(dirname "$0")/lib/device.bash"
export TZ=Europe/Zurich
ODD="$(cd "$(dirname "$0")/../fixtures" && pwd)/OddValues.Orvo"
named() {  # file: the handset volume's code that the lists lack is named
  grep -q "warning: Parameter: Normalpegel: Wert 6 (nicht in der Werteliste)" "$1"
}

expect_status "convert of a file with such values" 0 convert "$ODD" -o "$work/odd.Orvo"
check "the file converts to itself" cmp -s "$ODD" "$work/odd.Orvo"
check "convert names the kept values" named "$work/stderr"
expect_status "image of a file with such values" 0 image "$ODD" -o "$work/odd.bin"
check "image names the kept values" named "$work/stderr"

# A unit whose memory holds the values: read into a file, the file written back.
start_sim --raw "$work/odd.bin" --save "$work/after.bin"
unit read -o "$work/read.Orvo" > /dev/null 2> "$work/read.err"; rc=$?
check "read -o succeeds (got $rc)" test "$rc" -eq 0
check "read -o names the kept values" named "$work/read.err"
check "the file equals the unit" unit diff "$work/read.Orvo" --unit
unit write "$work/read.Orvo" --yes --no-clock --no-reboot > /dev/null 2> "$work/write.err"; rc=$?
check "write succeeds (got $rc): $(cat "$work/write.err")" test "$rc" -eq 0
check "write names the kept values" named "$work/write.err"
stop_sim
check "the unit's memory is as it was, byte for byte" cmp -s "$work/odd.bin" "$work/after.bin"

# Value lists that lack a list: exit 66, nothing written, the file and the list named.
mkdir -p "$work/empty" "$work/listless"
: > "$work/empty/Values.ini"
printf '[Print]\nCopies=1\n[Setup]\nConfigDirectory=x\n' > "$work/listless/Values.ini"
for lists in empty listless; do
  expect_status "convert with $lists value lists" 66 --app-dir "$work/$lists" convert "$ODD" -o "$work/$lists.Orvo"
  check "nothing written with $lists value lists" test ! -e "$work/$lists.Orvo"
  check "the file and the missing list are named" grep -q "$work/$lists/Values.ini: the value list \[AlarmType\]" "$work/stderr"
done
start_sim --raw "$work/odd.bin" --save "$work/untouched.bin"
timeout 60 "$ORVO" --port "$PORT" --app-dir "$work/listless" write "$ODD" --yes > /dev/null 2> "$work/refused.err"; rc=$?
check "write with list-less value lists exits 66 (got $rc)" test "$rc" -eq 66
stop_sim
check "the unit was not written" cmp -s "$work/odd.bin" "$work/untouched.bin"

finish kept_values
