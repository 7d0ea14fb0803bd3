#!/usr/bin/env bash
# The service commands against the emulated unit: information, PIN, clock, reboot, display
# contrast, radio learning and factory reset.
set -u
source "$(dirname "$0")/lib/device.bash"
export TZ=UTC

start_sim --save "$work/factory.bin"
stop_sim

start_sim --pin 4711 --radio-code BEEF --save "$work/after.bin"
out="$(unit info)"; rc=$?
check "info succeeds (got $rc)" test "$rc" -eq 0
check "info shows the serial number" grep -q '^Snr.: ORV01624001234$' <<<"$out"
check "info shows the serial number once" test "$(grep -c ORV01624001234 <<<"$out")" -eq 1
check "info shows man down once" test "$(grep -c Totmann <<<"$out")" -eq 1
check "info shows the technical lines" grep -q '^SPI RF firmware: T12,-34,v5.6$' <<<"$out"
check "info shows man down" grep -q '^Totmann: unterstützt$' <<<"$out"

# The connection chosen in the desktop program reaches the unit through --app-dir.
mkdir -p "$work/app"
printf '[Setup]\r\nConnection=%s\r\n' "$PORT" >"$work/app/Values.ini"
check "info through the chosen connection" env -u ORVO_PORT "$ORVO" --app-dir "$work/app" info >/dev/null

unit read --raw "$work/read.bin" > /dev/null
check "the unit's PIN is the one given" test "$(text_at "$work/read.bin" 882 4)" = 4711

check "contrast set" unit contrast 40 > /dev/null
check "contrast reads back" test "$(unit contrast)" = 40

out="$(unit clock --time "2024-03-01 00:30:00")"; rc=$?
check "clock succeeds (got $rc)" test "$rc" -eq 0
check "reboot succeeds" unit reboot > /dev/null

code="$(unit learn-radio 3 2>/dev/null)"; rc=$?
check "learn-radio succeeds (got $rc)" test "$rc" -eq 0
check "learn-radio prints the transmitter code (got '$code')" test "$code" = BEEF

unit write --raw "$work/read.bin" > /dev/null
unit factory-reset --yes > "$work/reset.out"; rc=$?
check "factory reset succeeds (got $rc)" test "$rc" -eq 0
check "factory reset says the request was sent, not that all is reset" grep -q "request was sent" "$work/reset.out"
check "contrast back at its factory value" test "$(unit contrast)" = 50
stop_sim

check "memory back at its factory state" cmp -s "$work/after.bin" "$work/factory.bin"
check "the unit saw the clock" grep -qF "clock set to 2024-03-01 00:30:00 UTC" "$work/sim.err"
check "the unit saw the reboot" grep -qF "reboot" "$work/sim.err"
check "learning was switched off again" grep -qF "radio learning off" "$work/sim.err"

finish device_service
