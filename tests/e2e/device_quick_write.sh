#!/usr/bin/env bash
# orvo write with the choices of quick programming against an emulated unit: a new SIM PIN
# (--pin), which learned radio codes the unit keeps (--radio) and the programming log (--log).
set -u
source "$(dirname "$0")/lib/device.bash"
export TZ=Europe/Zurich
PIN_AT=882
SERIAL="ORV01624001234"  # the emulator's default identity

code() {  # image, position 1..8: the radio transmitter code there
  word "$1" $(( ($2 - 1) * 8 ))
}

# A file with the factory unit's codes (1A2B, 3C4D), and a unit whose own codes differ.
start_sim --save "$work/factory.bin"
unit read -o "$work/factory.Orvo" > /dev/null 2>&1
stop_sim
cp "$work/factory.bin" "$work/unit.bin"
put "$work/unit.bin" 0 '\x11\x11'
put "$work/unit.bin" 8 '\x22\x22'
put "$work/unit.bin" 16 '\x33\x33'
put "$work/unit.bin" $PIN_AT '1111'

write_with() {  # name, orvo write options...: writes factory.Orvo to a fresh copy of unit.bin
  local name="$1"; shift
  start_sim --raw "$work/unit.bin" --save "$work/$name.bin"
  unit write "$work/factory.Orvo" --yes --no-clock --no-reboot "$@" > "$work/$name.out" 2> "$work/$name.err"
  rc=$?
  stop_sim
}

write_with first --pin 4321 --radio first --log "$work/log.csv"
check "--pin --radio first --log succeeds (got $rc): $(cat "$work/first.err")" test "$rc" -eq 0
check "--radio first keeps position 1" test "$(code "$work/first.bin" 1)" = "$((0x1111))"
check "--radio first clears position 2" test "$(code "$work/first.bin" 2)" = "0"
check "--radio first clears position 3" test "$(code "$work/first.bin" 3)" = "0"
check "--pin writes the new PIN" test "$(text_at "$work/first.bin" $PIN_AT 4)" = "4321"
check "no PIN question is printed with --pin" bash -c "! grep -q 'PIN im ORVO' '$work/first.err'"
check "the log starts with its header" test "$(head -1 "$work/log.csv")" = $'\xef\xbb\xbfZeit;Seriennummer;Konfiguration;Ergebnis;PIN geschrieben;Sicherung'
check "the log line names the unit, the file, the verified write, the PIN and the backup" \
  grep -qE "^[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9:]{8}[+-][0-9]{2}:[0-9]{2};$SERIAL;factory.Orvo;geschrieben und überprüft;ja;.*/Sicherungen/$SERIAL/${SERIAL}_[0-9_-]+\.Orvo$" "$work/log.csv"

write_with keep --pin 1111 --radio keep --log "$work/log.csv"
check "--radio keep succeeds (got $rc)" test "$rc" -eq 0
for position in 1 2 3; do
  check "--radio keep keeps position $position" test "$(code "$work/keep.bin" $position)" = "$(code "$work/unit.bin" $position)"
done
check "a --pin equal to the unit's is not written" bash -c "! grep -q 'with its PIN' '$work/keep.out'"
check "the log has one line per write" test "$(wc -l < "$work/log.csv")" -eq 3
check "the second line says the PIN was not written" bash -c "tail -1 '$work/log.csv' | grep -q ';nein;.*\.Orvo$'"

write_with clear --radio clear
check "--radio clear succeeds (got $rc)" test "$rc" -eq 0
for position in 1 2 3; do
  check "--radio clear clears position $position" test "$(code "$work/clear.bin" $position)" = "0"
done
check "without --pin the unit keeps its PIN" test "$(text_at "$work/clear.bin" $PIN_AT 4)" = "1111"

write_with file --radio file
check "--radio file succeeds (got $rc)" test "$rc" -eq 0
check "--radio file writes the file's code 1" test "$(code "$work/file.bin" 1)" = "$((0x1A2B))"
check "--radio file writes the file's code 2" test "$(code "$work/file.bin" 2)" = "$((0x3C4D))"

# Usage errors end the command before the unit is touched.
for options in "--pin 12" "--pin 12345" "--pin 12a4" "--pin" "--pin 1234 --write-pin" "--radio some" "--log"; do
  write_with refused $options
  check "write $options exits 64 (got $rc)" test "$rc" -eq 64
  check "write $options leaves the unit alone" cmp -s "$work/refused.bin" "$work/unit.bin"
  case "$options" in
    "--pin 12") check "the usage error asks for 4 digits" grep -q -- "--pin takes the new SIM PIN of exactly 4 digits" "$work/refused.err" ;;
    "--radio some") check "the usage error lists the radio choices" grep -q -- "--radio takes file, keep, first or clear" "$work/refused.err" ;;
  esac
done

# A log that cannot take a line (a folder of that name) is refused before the unit is
# touched: exit 73, the log named, and the unit keeps its own configuration.
mkdir "$work/log-folder.csv"
write_with unwritable --log "$work/log-folder.csv"
check "an unwritable log exits 73 (got $rc)" test "$rc" -eq 73
check "the message names the log" grep -q "log-folder.csv cannot take a line" "$work/unwritable.err"
check "the unit was not written" cmp -s "$work/unwritable.bin" "$work/unit.bin"

# No unit: the attempt is logged with its failure.
unit_port_missing="$work/no-such-port"
timeout 60 "$ORVO" --port "$unit_port_missing" write "$work/factory.Orvo" --yes --log "$work/none.csv" > /dev/null 2>&1; rc=$?
check "no unit exits 1 (got $rc)" test "$rc" -eq 1
check "the failed attempt is logged with its code" grep -q ";;factory.Orvo;Fehler 1: keine Verbindung mit ORVO;nein;$" "$work/none.csv"

finish device_quick_write
