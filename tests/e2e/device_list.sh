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

timeout 60 "$ORVO" devices extra >/dev/null 2>"$work/stderr"; rc=$?
check "an argument is a usage error (got $rc)" test "$rc" -eq 64

finish device_list
