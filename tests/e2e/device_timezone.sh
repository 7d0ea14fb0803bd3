#!/usr/bin/env bash
# The unit keeps its radio times and its clock in UTC; orvo shows and sends local time. In
# India (UTC+5:30, no daylight saving) a unit time of 23:00 reads as 04:30.
set -u
source "$(dirname "$0")/lib/device.bash"
export TZ=Asia/Kolkata

start_sim --save "$work/after.bin"
unit read --raw "$work/read.bin" > /dev/null; rc=$?
check "read succeeds (got $rc)" test "$rc" -eq 0
# Factory times (UTC): position 1 off 23:00, on 05:00; position 2 off 00:15, on 23:45.
check "23:00 UTC reads as 04:30" test "$(word "$work/read.bin" 3)" -eq 270
check "05:00 UTC reads as 10:30" test "$(word "$work/read.bin" 5)" -eq 630
check "00:15 UTC reads as 05:45" test "$(word "$work/read.bin" 11)" -eq 345
check "23:45 UTC reads as 05:15" test "$(word "$work/read.bin" 13)" -eq 315
check "radio codes untouched" test "$(word "$work/read.bin" 0)" -eq $((0x1A2B))

cp "$work/read.bin" "$work/new.bin"
put "$work/new.bin" 3 '\x1e\x00'   # 00:30 local
put "$work/new.bin" 5 '\x9f\x05'   # 23:59 local
unit write --raw "$work/new.bin" > /dev/null; rc=$?
check "write succeeds (got $rc)" test "$rc" -eq 0

out="$(unit clock --time "2024-03-01 03:00:00")"; rc=$?
check "clock succeeds (got $rc)" test "$rc" -eq 0
check "clock reports UTC" grep -qF "(2024-02-29 21:30:00 UTC)" <<<"$out"
stop_sim

check "00:30 local goes to the unit as 19:00 UTC" test "$(word "$work/after.bin" 3)" -eq 1140
check "23:59 local goes to the unit as 18:29 UTC" test "$(word "$work/after.bin" 5)" -eq 1109
check "untouched times go back as they came" test "$(word "$work/after.bin" 11)" -eq 15
check "the unit got the clock in UTC" grep -qF "clock set to 2024-02-29 21:30:00 UTC" "$work/sim.err"

# A configuration file holds local time: loaded into the emulator it becomes UTC, and reads
# back as the file has it. Records: version, "off" time of position 1 = 00:30, end.
printf 'OV\x06\x00\x01\x00\x00\x21\x05\x00''\x05\x00\x04\x01\x01\x1e\x00''\x04\x00\xff\xff\x00\x00' > "$work/one.Orvo"
start_sim --load "$work/one.Orvo" --save "$work/loaded-unit.bin"
unit read --raw "$work/loaded.bin" > /dev/null; rc=$?
check "read of a loaded configuration succeeds (got $rc)" test "$rc" -eq 0
check "loaded time reads back as 00:30" test "$(word "$work/loaded.bin" 3)" -eq 30
stop_sim
check "the emulator keeps it as 19:00 UTC" test "$(word "$work/loaded-unit.bin" 3)" -eq 1140

finish device_timezone
