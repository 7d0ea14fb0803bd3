#!/usr/bin/env bash
# orvo devices: one line per attached device (kind, path, the unit's serial number or why there
# is none), so a script can pick a unit by its path.
set -u
source "$(dirname "$0")/lib/device.bash"

start_sim
out="$(unit devices)"; rc=$?
check "devices succeeds (got $rc)" test "$rc" -eq 0
check "the emulated unit is listed with its serial number" \
  grep -qxF "$(printf 'serial\t%s\tORV01624001234' "$PORT")" <<<"$out"
path="$(grep -F "ORV01624001234" <<<"$out" | cut -f2)"
check "the listed path reaches the unit" bash -c "timeout 60 '$ORVO' --port '$path' info | grep -q '^Snr.: ORV01624001234$'"
stop_sim

# A device node this user may not open, as without the udev rule (root is refused a
# read-only kernel attribute).
: >"$work/ttyLocked"
chmod 000 "$work/ttyLocked"
locked=""
for candidate in "$work/ttyLocked" /sys/kernel/notes /sys/kernel/vmcoreinfo; do
  if [ -e "$candidate" ] && ! (exec 3<>"$candidate") 2>/dev/null; then locked="$candidate"; break; fi
done
if [ -n "$locked" ]; then
  out="$(timeout 60 "$ORVO" --port "$locked" devices)"
  check "a device without access says so" grep -qxF "$(printf 'serial\t%s\tkeine Berechtigung' "$locked")" <<<"$out"
else
  echo "SKIP: no device path this process is refused"
fi

# A port that another program holds (its lock file names it) is in use, not refused: the
# holder is a second orvo reading a slow unit.
start_sim --latency-ms 150
"$ORVO" --port "$PORT" read --raw "$work/held.bin" >/dev/null 2>&1 &
holder=$!
cleanup_steps+=('kill -TERM "$holder" 2>/dev/null')
lockname="LCK..${PORT#/dev/}"; lockname="${lockname//\//_}"
lock=""
for _ in $(seq 100); do
  for folder in /var/lock /run/lock /tmp /var/tmp "${TMPDIR:-/tmp}"; do
    [ -s "$folder/$lockname" ] && lock="$folder/$lockname" && break 2
  done
  sleep 0.05
done
if [ -n "$lock" ]; then
  check "the lock file names the holding orvo" test "$(head -n1 "$lock")" = "$holder"
  unit info >/dev/null 2>"$work/stderr"; rc=$?
  check "a held port fails the command (got $rc)" test "$rc" -eq 1
  check "a held port is in use, naming the holder: $(cat "$work/stderr")" \
    grep -qF "$PORT is in use by another program (orvo, process $holder)" "$work/stderr"
  check "a held port is not called a permission problem" bash -c "! grep -qiE 'permission|udev' '$work/stderr'"
  out="$(unit devices)"
  check "devices lists the held port as belegt" grep -qxF "$(printf 'serial\t%s\tbelegt' "$PORT")" <<<"$out"
else
  check "orvo took a lock file for $PORT" false
fi
kill -TERM "$holder" 2>/dev/null; wait "$holder" 2>/dev/null
stop_sim

timeout 60 "$ORVO" devices extra >/dev/null 2>"$work/stderr"; rc=$?
check "an argument is a usage error (got $rc)" test "$rc" -eq 64

finish device_list
