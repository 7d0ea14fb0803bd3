#!/usr/bin/env bash
# An older unit without the server text (8B), the area-tracking slots (90), simple tracking
# (A0) and man down: reads and writes succeed and leave those blocks alone.
set -u
source "$(dirname "$0")/lib/device.bash"
export TZ=UTC

start_sim --save "$work/factory.bin"
stop_sim

start_sim --without 8B,90,A0 --no-man-down --save "$work/after.bin"
out="$(unit info)"; rc=$?
check "info succeeds (got $rc)" test "$rc" -eq 0
check "technical information says no man down" grep -q 'Totmann: nicht unterstützt' <<<"$out"

unit read --raw "$work/read.bin" > /dev/null; rc=$?
check "read succeeds (got $rc)" test "$rc" -eq 0
check "server text stays empty" test -z "$(text_at "$work/read.bin" 993 60)"
check "server IP is read instead" same "$work/read.bin" "$work/factory.bin" 1053 4
check "slots stay empty" test "$(od -An -tx1 -v -j 1203 -N 340 "$work/read.bin" | tr -d ' \n' | tr -d 0)" = ""
check "simple tracking stays empty" test "$(od -An -tx1 -j 1581 -N 1 "$work/read.bin" | tr -d ' ')" = 00
check "the blocks it knows agree" same "$work/read.bin" "$work/factory.bin" 0 993

head -c 1700 /dev/zero | tr '\000' 'q' > "$work/new.bin"
unit write --raw "$work/new.bin" --write-pin > /dev/null; rc=$?
check "write succeeds with the unknown blocks skipped (got $rc)" test "$rc" -eq 0
stop_sim
check "server IP written" same "$work/after.bin" "$work/new.bin" 1053 4
check "PIN written" same "$work/after.bin" "$work/new.bin" 882 4
check "server text left alone" same "$work/after.bin" "$work/factory.bin" 993 60
check "slots left alone" same "$work/after.bin" "$work/factory.bin" 1203 340
check "simple tracking left alone" same "$work/after.bin" "$work/factory.bin" 1581 1

finish device_older_unit
