#!/usr/bin/env bash
# Faults of the unit and mistakes of the user: each gives a clear message and its exit
# status, quickly, and a failed read leaves no image behind.
set -u
source "$(dirname "$0")/lib/device.bash"
export TZ=UTC

expect() {  # description, status, message pattern, orvo arguments...
  local what="$1" expected="$2" pattern="$3"; shift 3
  local err rc
  err="$(unit "$@" 2>&1 >/dev/null)"; rc=$?
  check "$what: status $expected (got $rc)" test "$rc" -eq "$expected"
  check "$what: message '$pattern' (got '$err')" grep -qE "$pattern" <<<"$err"
}

# Reply frames of the emulator are counted from 1: 1-2 answer the handshake, 3-10 are the
# radio positions of a read and 4 is the second acknowledge of a write. Frame 104 carries
# the server text of a read; 76 and 109 answer the probes of 0x8B and 0xA0 in a write.
head -c 1700 /dev/zero > "$work/zero.bin"
faults=(
  "corrupt-frame:104|1|read from the unit was incomplete|read --raw $work/out.bin"
  "corrupt-frame:76|1|write to the unit was incomplete|write --raw $work/zero.bin --no-backup"
  "corrupt-frame:109|1|write to the unit was incomplete|write --raw $work/zero.bin --no-backup"
  "duplicate-frame:5 drop-frame:40|1|write to the unit was incomplete|write --raw $work/zero.bin --no-backup"
  "drop-frame:5|1|read from the unit was incomplete|read --raw $work/out.bin"
  "corrupt-byte:5|1|read from the unit was incomplete|read --raw $work/out.bin"
  "wrong-symbol:5|1|read from the unit was incomplete|read --raw $work/out.bin"
  "silent-after:20|1|read from the unit was incomplete|read --raw $work/out.bin"
  "drop-byte:4|1|write to the unit was incomplete|write --raw $work/zero.bin --no-backup"
  "wrong-symbol:4|1|write to the unit was incomplete|write --raw $work/zero.bin --no-backup"
  "silent-after:0|1|no ORVO unit answered.*did not answer|info"
  "corrupt-frame:3|1|did not report its display contrast|contrast"
  "wrong-symbol:3|1|did not acknowledge the new time|clock"
)
for entry in "${faults[@]}"; do
  IFS='|' read -r fault status pattern command <<<"$entry"
  fault_args=()
  for one in $fault; do fault_args+=(--fault "$one"); done
  start_sim "${fault_args[@]}" --latency-ms 2
  # shellcheck disable=SC2086
  expect "$fault on $command" "$status" "$pattern" $command
  stop_sim
done
check "no image left by a failed read" test ! -e "$work/out.bin"

# A unit that falls silent during a write ends it after two unanswered requests, not after
# one time-out per remaining block.
start_sim --fault silent-after:3
started=$SECONDS
expect "silent-after:3 on write" 1 "write to the unit was incomplete" write --raw "$work/zero.bin" --no-backup
check "silent unit: the write gave up within 10 s (took $((SECONDS - started)) s)" test $((SECONDS - started)) -le 10
stop_sim

start_sim
expect "contrast out of range" 64 "outside the display contrast range 25 to 75" contrast 80
expect "factory reset unconfirmed" 64 "add --yes" factory-reset
expect "radio position out of range" 64 "POSITION 1 to 8" learn-radio 9
expect "bad clock time" 64 "not a date and time" clock --time "2024-02-30 10:00:00"
expect "read without --raw" 64 "read --raw OUT" read "$work/out.Orvo"
expect "write of a missing image" 66 "no such file" write --raw "$work/none.bin"
head -c 100 /dev/zero > "$work/short.bin"
expect "write of a short image" 66 "not a device image" write --raw "$work/short.bin"
expect "read into a missing folder" 73 "cannot write" read --raw "$work/no/such/dir/out.bin"
stop_sim

err="$(timeout 10 "$ORVO" --port "$work/no-such-port" info 2>&1)"; rc=$?
check "missing port: status 1 (got $rc)" test "$rc" -eq 1
check "missing port: names it" grep -qF "$work/no-such-port does not exist" <<<"$err"
err="$(timeout 10 "$ORVO_SIM" --fault explode:3 2>&1)"; rc=$?
check "emulator refuses a bad fault (got $rc)" test "$rc" -eq 64
check "emulator says which fault" grep -qF "explode:3" <<<"$err"

finish device_faults
