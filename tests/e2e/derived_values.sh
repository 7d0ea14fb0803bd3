#!/usr/bin/env bash
# Records the editor derives from other fields follow what the unit holds: a unit that keeps its
# server as text gives a file whose IP form is that address (so an older unit gets it), the radio
# test interval kept in files is the one the positions test with, and a centre point out of range
# stays in a file but never reaches a unit.
set -u
source "$(dirname "$0")/lib/device.bash"
export TZ=Europe/Zurich
DATA="$(cd "$(dirname "$0")/../../data" && pwd)"

# The unit's memory: the shipped default, its server as text only, positions 1 and 3 tested
# every 12 hours (one byte per position in each 8-byte radio position).
expect_status "image of the default" 0 image "$DATA/Default.b" -o "$work/unit.bin"
put "$work/unit.bin" 993 '10.0.0.5\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0'
put "$work/unit.bin" 1053 '\0\0\0\0'
for position in 0 1 2 3 4 5 6 7; do put "$work/unit.bin" $((7 + 8 * position)) '\0'; done
put "$work/unit.bin" 7 '\x0c'
put "$work/unit.bin" 23 '\x0c'

start_sim --raw "$work/unit.bin" --save "$work/after.bin"
unit read -o "$work/read.Orvo" > /dev/null 2> "$work/read.err"; rc=$?
check "read -o succeeds (got $rc): $(cat "$work/read.err")" test "$rc" -eq 0
check "read -o keeps nothing of its own: $(cat "$work/read.err")" test ! -s "$work/read.err"
unit write "$work/read.Orvo" --yes --no-clock --no-reboot > /dev/null 2> "$work/write.err"; rc=$?
check "write back succeeds (got $rc): $(cat "$work/write.err")" test "$rc" -eq 0
stop_sim
check "the unit written back holds its own memory, byte for byte" cmp -s "$work/unit.bin" "$work/after.bin"

expect_status "image of the file read" 0 image "$work/read.Orvo" -o "$work/read.bin"
check "the file's IP form is the server address" test "$(od -An -tx1 -j 1053 -N 4 "$work/read.bin" | tr -d ' ')" = "0500000a"
check "the radio test interval kept in files is 12" test "$(od -An -tu1 -j 1165 -N 1 "$work/read.bin" | tr -d ' ')" = "12"

# An older unit without the text form gets the address as its IP form.
start_sim --without 8B --raw "$work/unit.bin" --save "$work/older.bin"
unit write "$work/read.Orvo" --yes --no-clock --no-reboot > /dev/null 2> "$work/older.err"; rc=$?
check "write to an older unit succeeds (got $rc): $(cat "$work/older.err")" test "$rc" -eq 0
stop_sim
check "the older unit's server IP is 10.0.0.5" test "$(od -An -tx1 -j 1053 -N 4 "$work/older.bin" | tr -d ' ')" = "0500000a"

# A centre point out of range: a file keeps it and says so; a unit is refused it, nothing sent.
cp "$work/read.Orvo" "$work/centre.Orvo"
record="$(grep -obUaP '\x1c\x00\x22\x06\x00' "$work/centre.Orvo" | head -n1 | cut -d: -f1)"
check "centre point record found" test -n "$record"
put "$work/centre.Orvo" $((record + 5)) '91,8\0'
expect_status "convert keeps the centre point" 0 convert "$work/centre.Orvo" -o "$work/centre.out"
check "convert names it as out of range: $(cat "$work/stderr")" grep -q '"91,8" (ungültig.*out of range; kept in this file, refused for a unit' "$work/stderr"
check "the file keeps it" cmp -s "$work/centre.Orvo" "$work/centre.out"
start_sim --raw "$work/unit.bin" --save "$work/refused.bin"
unit write "$work/centre.Orvo" --yes --no-backup --no-clock --no-reboot > /dev/null 2> "$work/refused.err"; rc=$?
stop_sim
check "write with the centre point out of range exits 2 (got $rc)" test "$rc" -eq 2
check "the refusal names the centre point: $(cat "$work/refused.err")" grep -q 'edtAreaTrackingCentrepoint' "$work/refused.err"
check "nothing was sent" grep -q 'nothing was sent to the unit' "$work/refused.err"
check "the unit is as it was" cmp -s "$work/unit.bin" "$work/refused.bin"

finish derived_values
