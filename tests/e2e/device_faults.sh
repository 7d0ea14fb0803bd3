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
  "lose-block:2C|1|read from the unit was incomplete|read --raw $work/out.bin"
  "no-reply-to:0E|1|no valid answer to these requests: IMEI\\.|info"
  "no-reply-to:13:2|1|no valid answer to these requests: identity\\.|info"
  "corrupt-byte:4|1|arrived damaged.*Trigger the transmitter again|learn-radio 2"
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

# The data of a block every unit has, lost on two asks in a row, is a lost reply, never a
# block the unit lacks; a block an older unit may lack is asked a third time.
start_sim --save "$work/clean.bin"
unit read -o "$work/unit.Orvo" 2>/dev/null
stop_sim
start_sim --fault lose-block:2C
out="$(unit diff "$work/unit.Orvo" --unit 2>"$work/err")"; rc=$?
check "lost GPRS switch: diff fails (got $rc)" test "$rc" -eq 1
check "lost GPRS switch: diff names no field (got '$out')" test -z "$out"
check "lost GPRS switch: diff says the read was incomplete" grep -q "incomplete" "$work/err"
stop_sim
start_sim --fault lose-block:24
check "lost man-down switch: asked a third time, the read succeeds" unit read --raw "$work/later.bin"
check "lost man-down switch: its value is the unit's" same "$work/later.bin" "$work/clean.bin" 1194 1
stop_sim

# A unit that falls silent after the handshake leaves the questions before a write without
# an answer: that is said as such (nothing about what the unit would not support), nothing is
# sent, and the command ends within about two seconds.
start_sim --fault silent-after:2
started_ms=$(date +%s%3N)
err="$(unit write "$work/unit.Orvo" --no-backup --yes 2>&1 >/dev/null)"; rc=$?
took_ms=$(( $(date +%s%3N) - started_ms ))
check "silent during the questions: status 1 (got $rc)" test "$rc" -eq 1
check "silent during the questions: says so (got '$err')" grep -q "stopped answering the questions" <<<"$err"
check "silent during the questions: claims nothing about support" bash -c "! grep -q 'unterstützt' <<<\"\$1\"" _ "$err"
check "silent during the questions: ended within 3 s (took $took_ms ms)" test "$took_ms" -le 3000
stop_sim

# Slow and noisy units: replies byte by byte 4 ms apart, a stray byte before every reply
# frame; a unit that sends 20 ms apart is still opened and answers.
start_sim
unit read --raw "$work/clean-read.bin" 2>/dev/null
stop_sim
for fault in stray-byte:0 byte-gap:4; do
  rm -f "$work/slow.bin"
  start_sim --fault "$fault"
  check "$fault: the read succeeds" unit read --raw "$work/slow.bin"
  check "$fault: the read brings the unit's configuration" cmp -s "$work/slow.bin" "$work/clean-read.bin"
  stop_sim
done
start_sim --fault byte-gap:20
out="$(unit info 2>/dev/null)"; rc=$?
check "byte-gap:20: info succeeds (got $rc)" test "$rc" -eq 0
check "byte-gap:20: info names the unit" grep -q '^Snr.: ORV01624001234$' <<<"$out"
stop_sim

# A GSM firmware reply one byte too short costs the GSM line only, run after run.
for run in 1 2 3 4 5; do
  start_sim --fault cut-reply:0f:21
  out="$(unit info 2>/dev/null)"
  check "short GSM reply, run $run: the GSM line has no answer" grep -q '^GSM firmware: keine Antwort$' <<<"$out"
  check "short GSM reply, run $run: the GPS line is the unit's" grep -q '^GPS firmware: L76-LB V2.3$' <<<"$out"
  check "short GSM reply, run $run: SPI RF is asked" grep -q '^SPI RF firmware: T12,-34,v5.6$' <<<"$out"
  stop_sim
done

# A programming log that is a folder is refused before the unit is asked anything.
mkdir -p "$work/log-folder"
start_sim
unit -v write "$work/unit.Orvo" --yes --log "$work/log-folder" > /dev/null 2> "$work/log.err"; rc=$?
stop_sim
check "--log naming a folder: status 73 (got $rc)" test "$rc" -eq 73
check "--log naming a folder: says why and that nothing was sent" \
  grep -qE "programming log .* cannot take a line \(it is a folder.*nothing was sent" "$work/log.err"
check "--log naming a folder: the unit's port was never opened" bash -c "! grep -q 'Try Open Port' '$work/log.err'"

# The information tells only what the unit said.
for lost in 10 0D; do
  start_sim --fault "no-reply-to:$lost"
  out="$(unit info 2>/dev/null)"; rc=$?
  check "info without reply $lost: status 1 (got $rc)" test "$rc" -eq 1
  check "info without reply $lost: names it" grep -q 'keine Antwort$' <<<"$out"
  check "info without reply $lost: no made-up GPS line" test "$(grep -c 'GPS-Modul nicht installiert' <<<"$out")" -eq 0
  check "info without reply $lost: the other lines still come" grep -q '^Snr.: ORV01624001234$' <<<"$out"
  stop_sim
done

# A unit that starts babbling (a stray byte every 90 ms) ends every command within a few seconds.
babblers=(
  "5|read --raw $work/out.bin"
  "40|write --raw $work/zero.bin"
  "3|info"
  "2|learn-radio 1"
)
for entry in "${babblers[@]}"; do
  IFS='|' read -r after command <<<"$entry"
  start_sim --fault "babble-after:$after"
  started=$SECONDS
  # shellcheck disable=SC2086
  unit $command >/dev/null 2>&1; rc=$?
  took=$((SECONDS - started))
  check "babbling after $after requests, $command: status 1 (got $rc)" test "$rc" -eq 1
  check "babbling after $after requests, $command: ended within 5 s (took $took s)" test "$took" -le 5
  check "the emulator babbled" grep -q babbling "$work/sim.err"
  stop_sim
done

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
