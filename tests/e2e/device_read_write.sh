#!/usr/bin/env bash
# orvo read -o and orvo write FILE against emulated units: a configuration moved from one unit
# to another, the questions before a write, the PIN, verify after write, and diff.
set -u
source "$(dirname "$0")/lib/device.bash"
export TZ=Europe/Zurich
DEFAULT="${ORVO_DATA:?path of data}/Default.b"

# Bytes of the memory that no write touches: the server IP (the unit takes the server as text),
# the radio test interval kept only in files, and the area-tracking fields the unit derives.
same_written() {  # image, image: equal everywhere a write reaches, the PIN aside
  same "$1" "$2" 0 882 && same "$1" "$2" 886 167 && same "$1" "$2" 1057 108 &&
    same "$1" "$2" 1166 377 && same "$1" "$2" 1581 1
}

# A factory unit read into a file: its settings differ from the shipped default configuration.
start_sim
unit read -o "$work/factory.Orvo" > /dev/null 2> "$work/factory-read.err"; rc=$?
check "read -o of a factory unit succeeds (got $rc)" test "$rc" -eq 0
check "read -o names a unit value the editor cannot show" grep -q "warning: Parameter: Akku leer Schwelle" "$work/factory-read.err"
stop_sim

# One unit read into a file, then that file written to a second unit that holds other settings.
start_sim --load "$DEFAULT" --pin 4321 --save "$work/first.bin"
unit read -o "$work/first.Orvo" > /dev/null; rc=$?
check "read -o succeeds (got $rc)" test "$rc" -eq 0
check "the file is a complete configuration" "$ORVO" check "$work/first.Orvo"
check "the file equals the unit" unit diff "$work/first.Orvo" --unit
stop_sim

start_sim --pin 9999 --save "$work/second.bin"
unit write "$work/first.Orvo" --yes > "$work/write.out" 2> "$work/write.err"; rc=$?
check "write succeeds (got $rc): $(cat "$work/write.err")" test "$rc" -eq 0
check "write says it read the unit back" grep -q "read it back unchanged" "$work/write.out"
check "the PIN question was printed" grep -q "PIN im ORVO von 9999 auf 4321" "$work/write.err"
stop_sim
check "clock set and reboot sent after the write" grep -q "clock set to" "$work/sim.err"
check "reboot sent" grep -q "^.*reboot$" "$work/sim.err"
check "second unit now holds the first unit's configuration" same_written "$work/first.bin" "$work/second.bin"
check "second unit kept its PIN without --write-pin" test "$(text_at "$work/second.bin" 882 4)" = "9999"

start_sim --raw "$work/second.bin" --save "$work/second-pin.bin"
unit write "$work/first.Orvo" --write-pin --no-clock --no-reboot > /dev/null 2>&1; rc=$?
check "write with --write-pin succeeds (got $rc)" test "$rc" -eq 0
stop_sim
check "--write-pin writes the file's PIN" test "$(text_at "$work/second-pin.bin" 882 4)" = "4321"
check "--no-clock and --no-reboot leave the unit alone" bash -c "! grep -qE 'clock set|reboot' '$work/sim.err'"

# A question ends the command before anything is written, unless --yes answers it.
start_sim --no-man-down --save "$work/refused.bin"
unit write "$work/factory.Orvo" > /dev/null 2> "$work/refused.err"; rc=$?
check "an unanswered question exits 2 (got $rc)" test "$rc" -eq 2
check "the man-down question is printed" grep -q "Totmann-Funktion ist aktiviert" "$work/refused.err"
check "the user is told to give --yes" grep -q -- "--yes" "$work/refused.err"
stop_sim
start_sim --save "$work/factory.bin"
stop_sim
cp "$work/factory.bin" "$work/factory-memory.bin"
check "the refused unit still holds its factory memory" cmp -s "$work/refused.bin" "$work/factory.bin"

# A unit that acknowledges a block without keeping it: the write fails, naming the field.
# Block write 31 is the first call number (radio positions 8, groups 12, sequences 8, 2 singles).
start_sim --load "$DEFAULT" --fault forget-write:31
unit write "$work/factory.Orvo" --yes > /dev/null 2> "$work/forgot.err"; rc=$?
check "a block the unit did not keep fails the write (got $rc)" test "$rc" -eq 1
check "the field is named as the editor names it" grep -q "Ruftypen: Telefonnummer A" "$work/forgot.err"
check "other fields of that block are named too" grep -q "Ruftypen: Anzeigetext A" "$work/forgot.err"
check "a field that was kept is not named" bash -c "! grep -q 'Telefonnummer B' '$work/forgot.err'"
stop_sim
check "no reboot after a failed verify" bash -c "! grep -q 'reboot' '$work/sim.err'"
check "no clock after a failed verify" bash -c "! grep -q 'clock set' '$work/sim.err'"

start_sim --load "$DEFAULT" --fault forget-write:31
unit write "$work/factory.Orvo" --yes --no-verify --no-clock --no-reboot > /dev/null 2>&1; rc=$?
check "--no-verify trusts the acknowledges (got $rc)" test "$rc" -eq 0
stop_sim

# A raw image write is verified as well.
start_sim --load "$DEFAULT" --fault forget-write:1
unit write --raw "$work/factory-memory.bin" > /dev/null 2> "$work/raw.err"; rc=$?
check "write --raw finds the forgotten block (got $rc)" test "$rc" -eq 1
check "write --raw names the radio position" grep -q "Alarmquellen: Funkpos. 1" "$work/raw.err"
stop_sim

# diff between files and against a unit.
"$ORVO" diff "$work/first.Orvo" "$work/first.Orvo" > "$work/same.out"; rc=$?
check "diff of equal files exits 0 (got $rc)" test "$rc" -eq 0
check "diff of equal files prints nothing" test ! -s "$work/same.out"
"$ORVO" diff "$work/factory.Orvo" "$DEFAULT" > "$work/diff.out"; rc=$?
check "diff of different files exits 1 (got $rc)" test "$rc" -eq 1
check "diff names a field with both values" grep -q '^Ruftypen: Telefonnummer A: "+41791234567" -> ""$' "$work/diff.out"
head -c 40 "$work/first.Orvo" > "$work/cut.Orvo"
"$ORVO" diff "$work/cut.Orvo" "$DEFAULT" > /dev/null 2>&1; rc=$?
check "diff of an incomplete file exits 2 (got $rc)" test "$rc" -eq 2
unit write "$work/cut.Orvo" --yes > /dev/null 2>&1; rc=$?
check "write of an incomplete file exits 2 (got $rc)" test "$rc" -eq 2

# No unit at all.
timeout 20 "$ORVO" --port "$work/none" read -o "$work/none.Orvo" > /dev/null 2>&1; rc=$?
check "read -o without a unit exits 1 (got $rc)" test "$rc" -eq 1
check "read -o without a unit writes nothing" test ! -e "$work/none.Orvo"
timeout 20 "$ORVO" --port "$work/none" write "$work/factory.Orvo" > /dev/null 2> "$work/none.err"; rc=$?
check "write without a unit exits 1 (got $rc)" test "$rc" -eq 1
check "write without a unit says so, asking nothing" bash -c "grep -q 'no ORVO unit answered' '$work/none.err' && ! grep -q Totmann '$work/none.err'"

finish device_read_write
