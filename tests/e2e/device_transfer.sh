#!/usr/bin/env bash
# read --raw and write --raw against the emulated unit over its pseudo-terminal: every block
# read, every block written, the PIN only when asked, and the same bytes back on a re-read.
set -u
source "$(dirname "$0")/lib/device.bash"
export TZ=UTC

# The unit's factory memory, as it keeps it.
start_sim --save "$work/factory.bin"
stop_sim

start_sim --save "$work/after.bin"
unit read --raw "$work/read.bin" > /dev/null; rc=$?
check "read succeeds (got $rc)" test "$rc" -eq 0
check "read gives 1700 bytes" test "$(stat -c %s "$work/read.bin")" -eq 1700
check "radio positions to GPRS port agree" same "$work/read.bin" "$work/factory.bin" 0 993
check "server text agrees" same "$work/read.bin" "$work/factory.bin" 993 60
check "server IP not asked when the text is there" test "$(od -An -tx1 -j 1053 -N 4 "$work/read.bin" | tr -d ' ')" = 00000000
check "DNS to man down agree" same "$work/read.bin" "$work/factory.bin" 1057 146
check "area-tracking slot read as the unit holds it" same "$work/read.bin" "$work/factory.bin" 1203 85
check "slot telephone number agrees" same "$work/read.bin" "$work/factory.bin" 1203 25
check "centre point derived" test "$(text_at "$work/read.bin" 1544 25)" = "47.12345678,8.1234567891"
check "radius derived" test "$(text_at "$work/read.bin" 1569 6)" = "500"
check "interval derived" test "$(text_at "$work/read.bin" 1575 6)" = "60"
check "simple tracking agrees" same "$work/read.bin" "$work/factory.bin" 1581 1

# A different configuration: every byte of the image changed, with sane radio times.
head -c 1700 /dev/zero | tr '\000' 'k' > "$work/new.bin"
for k in 0 1 2 3 4 5 6 7; do put "$work/new.bin" $((8 * k + 3)) '\x1e\x00\x96\x05'; done
put "$work/new.bin" 882 '9876'
unit write --raw "$work/new.bin" --write-pin > /dev/null; rc=$?
check "write with PIN succeeds (got $rc)" test "$rc" -eq 0

# The same image with another PIN, written without --write-pin: the unit keeps 9876.
cp "$work/new.bin" "$work/other-pin.bin"
put "$work/other-pin.bin" 882 '1111'
unit write --raw "$work/other-pin.bin" > /dev/null; rc=$?
check "write without PIN succeeds (got $rc)" test "$rc" -eq 0

unit read --raw "$work/back.bin" > /dev/null; rc=$?
check "re-read succeeds (got $rc)" test "$rc" -eq 0
check "re-read gives the written radio positions to server text" same "$work/back.bin" "$work/new.bin" 0 1053
check "re-read gives the written DNS to man down" same "$work/back.bin" "$work/new.bin" 1057 108
stop_sim

check "unit holds everything up to the server text" same "$work/after.bin" "$work/new.bin" 0 1053
check "unit kept its server IP (text written instead)" same "$work/after.bin" "$work/factory.bin" 1053 4
check "unit holds DNS to AGPS" same "$work/after.bin" "$work/new.bin" 1057 108
check "unit kept the file-only radio test interval" same "$work/after.bin" "$work/factory.bin" 1165 1
check "unit holds the rest up to the slots" same "$work/after.bin" "$work/new.bin" 1166 377
check "unit holds simple tracking" same "$work/after.bin" "$work/new.bin" 1581 1
check "unit kept the derived area-tracking fields" same "$work/after.bin" "$work/factory.bin" 1543 38
check "PIN is the one written with --write-pin" test "$(text_at "$work/after.bin" 882 4)" = "9876"

finish device_transfer
