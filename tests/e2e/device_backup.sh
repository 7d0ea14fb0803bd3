#!/usr/bin/env bash
# The backup before every write from the command line: orvo write and write --raw keep the
# unit's configuration as read -o would save it, named by the unit's serial number; the output
# and the log name it; a unit that cannot be read is not written without --no-backup; a backup
# written back restores the unit's memory; orvo backups lists them. The PIN that cannot be read
# is written only with --write-pin.
set -u
source "$(dirname "$0")/lib/device.bash"
export TZ=Europe/Zurich
DEFAULT="${ORVO_DATA:?path of data}/Default.b"
SERIAL="ORV01624001234"  # the emulator's default identity
KEPT="$ORVO_DOCUMENTS_ROOT/VASK/ORVO config/Sicherungen"
PIN_AT=882

only_backup() {  # folder: the one backup file in it
  local files=("$1"/*.Orvo)
  [ "${#files[@]}" -eq 1 ] && [ -f "${files[0]}" ] && echo "${files[0]}"
}

# Another configuration to write: the factory unit's.
start_sim
unit read -o "$work/factory.Orvo" > /dev/null 2>&1
stop_sim

# The unit before the write, and its configuration as read -o saves it.
start_sim --load "$DEFAULT" --pin 4321 --save "$work/before.bin"
unit read -o "$work/before.Orvo" > "$work/read.out"; rc=$?
check "read -o succeeds (got $rc)" test "$rc" -eq 0
check "read -o names the unit's serial number" grep -q "unit $SERIAL into" "$work/read.out"
stop_sim

start_sim --raw "$work/before.bin" --save "$work/written.bin"
unit -v write "$work/factory.Orvo" --yes --log "$work/log.csv" > "$work/write.out" 2> "$work/write.err"; rc=$?
stop_sim
check "write succeeds (got $rc)" test "$rc" -eq 0
backup="$(only_backup "$KEPT/$SERIAL")"
check "one backup in the configuration folder, under the serial number" test -n "$backup"
check "the backup is named by serial number and time" \
  grep -qE "/${SERIAL}_[0-9]{4}-[0-9]{2}-[0-9]{2}_[0-9]{6}\.Orvo$" <<<"$backup"
check "the backup equals read -o of the unit before the write" cmp -s "$backup" "$work/before.Orvo"
check "write names the backup" grep -qF "before the write: $backup" "$work/write.out"
check "the log line names the backup" grep -qF ";$backup" "$work/log.csv"
check "the questions, the backup, the write, the clock and the reboot share one link" \
  test "$(grep -c 'Try Open Port' "$work/write.err")" -eq 1
check "the unit took the other configuration" bash -c "! cmp -s '$work/before.bin' '$work/written.bin'"
# The write is an entry of the desk's history: what the unit held before (the backup) and what
# was written, which reads back as the file written.
unit history "$SERIAL" > "$work/history.out"; rc=$?
check "history lists the write (got $rc)" test "$rc" -eq 0
check "one verified entry of the unit" test "$(grep -c "$SERIAL.*factory.Orvo.*verified" "$work/history.out")" -eq 1
entry="$(head -1 "$work/history.out" | cut -f1)"
unit history show "$entry" -o "$work/history-before.Orvo" --before > /dev/null 2>&1
check "the entry holds the backup" cmp -s "$work/history-before.Orvo" "$backup"
unit history show "$entry" -o "$work/history-written.Orvo" > /dev/null 2>&1
unit export "$work/history-written.Orvo" > "$work/history-written.txt" 2>/dev/null
unit export "$work/factory.Orvo" > "$work/factory.txt" 2>/dev/null
check "the entry holds what was written" cmp -s "$work/history-written.txt" "$work/factory.txt"

# The backup written back: the unit's memory is what it was.
start_sim --raw "$work/written.bin" --save "$work/restored.bin"
unit write "$backup" --yes --backup-dir "$work/other" > /dev/null 2> "$work/restore.err"; rc=$?
stop_sim
check "writing the backup back succeeds (got $rc): $(cat "$work/restore.err")" test "$rc" -eq 0
check "the unit's memory is restored byte for byte" cmp -s "$work/before.bin" "$work/restored.bin"
check "--backup-dir takes the backup of that write" test -n "$(only_backup "$work/other/$SERIAL")"

# write --raw keeps the same backup.
start_sim --raw "$work/before.bin"
unit write --raw "$work/written.bin" --backup-dir "$work/raw" > "$work/raw.out" 2>&1; rc=$?
stop_sim
check "write --raw succeeds (got $rc)" test "$rc" -eq 0
raw_backup="$(only_backup "$work/raw/$SERIAL")"
check "write --raw equals read -o of the unit before the write" cmp -s "$raw_backup" "$work/before.Orvo"
check "write --raw names the backup" grep -qF "$raw_backup" "$work/raw.out"

# A backup folder that cannot be made: nothing is sent, and the message names the folder and why.
: > "$work/blocked"
start_sim --raw "$work/before.bin" --save "$work/blocked.bin"
unit write "$work/factory.Orvo" --yes --backup-dir "$work/blocked/backups" > /dev/null 2> "$work/blocked.err"; rc=$?
stop_sim
check "an unwritable backup folder is exit 73 (got $rc)" test "$rc" -eq 73
check "the message names the folder and the system's reason" \
  grep -qF "could not be saved in $work/blocked/backups (Not a directory)" "$work/blocked.err"
check "the unit behind an unwritable backup folder is untouched" cmp -s "$work/blocked.bin" "$work/before.bin"

# orvo backups lists them, newest first, for scripts.
"$ORVO" backups "$SERIAL" > "$work/list.out"; rc=$?
check "backups succeeds (got $rc)" test "$rc" -eq 0
check "backups names path, serial number and time" \
  grep -qE "^$(printf '%s' "$backup" | sed 's/[.[\*^$]/\\&/g')	$SERIAL	[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9:]{8}$" "$work/list.out"
"$ORVO" backups --backup-dir "$work/other" > "$work/other.out"
check "backups --backup-dir lists that folder" test "$(wc -l < "$work/other.out")" -eq 1
# None is said, never silence.
"$ORVO" backups ORV0000NONE > "$work/none.out" 2> "$work/none.err"; rc=$?
check "backups of a unit without any exits 1 (got $rc)" test "$rc" -eq 1
check "and says there is none" grep -qF "there is no backup of the unit ORV0000NONE in " "$work/none.err"
check "and lists nothing" test ! -s "$work/none.out"

# A unit that answers the PIN request with no PIN (a reply cut short) cannot be read whole:
# no backup, so nothing is written without --no-backup; and its PIN is written only with
# --write-pin. (A PIN request left without any answer, twice, is a unit that stopped answering.)
attempt() {  # name, orvo write options...: before.Orvo (PIN 4321) to a unit of PIN 1111
  local name="$1"; shift
  start_sim --pin 1111 --fault cut-reply:0304:3 --save "$work/$name.bin"
  unit write "$work/before.Orvo" --yes --no-clock --no-reboot "$@" > "$work/$name.out" 2> "$work/$name.err"
  rc=$?
  stop_sim
}
start_sim --pin 1111 --save "$work/locked.bin"
stop_sim
attempt unreadable
check "an unreadable unit is not written (got $rc)" test "$rc" -eq 1
check "the message offers --no-backup" grep -q -- "--no-backup" "$work/unreadable.err"
check "the unreadable unit is untouched" cmp -s "$work/unreadable.bin" "$work/locked.bin"
attempt nopin --no-backup
check "without --write-pin an unreadable PIN stops the write (got $rc)" test "$rc" -eq 2
check "the message asks for --write-pin" grep -q -- "give --write-pin" "$work/nopin.err"
check "nothing was sent" cmp -s "$work/nopin.bin" "$work/locked.bin"
# (The lost PIN reply leaves nothing to read the PIN back with: verify is off for this one.)
attempt pin --no-backup --write-pin --no-verify
check "with --write-pin the write succeeds (got $rc): $(cat "$work/pin.err")" test "$rc" -eq 0
check "the file's PIN reached the unit" test "$(text_at "$work/pin.bin" $PIN_AT 4)" = "4321"
check "a failed read and --no-backup leave no backup" test "$(ls "$KEPT/$SERIAL" | wc -l)" -eq 1

# Four desks write four factory-blank units (no serial number: "unbekannt") into one backup
# folder at the same moment, three times each: every write keeps a backup of its own, and the
# path each write prints holds that desk's unit (told apart by its SIM PIN).
blank="$(printf '%24s' '')"
desk_pids=()
for desk in 1 2 3 4; do
  "$ORVO_SIM" --raw "$work/before.bin" --identity "$blank" --pin "7${desk}3${desk}" > "$work/desk$desk.sim" 2>/dev/null &
  desk_pids+=($!)
done
cleanup_steps+=('kill -KILL "${desk_pids[@]}" 2>/dev/null')
for desk in 1 2 3 4; do
  for _ in $(seq 100); do grep -q '^PORT ' "$work/desk$desk.sim" && break; sleep 0.05; done
done
writer_pids=()
for desk in 1 2 3 4; do
  port="$(sed -n 's/^PORT //p' "$work/desk$desk.sim")"
  (for round in 1 2 3; do
     timeout 60 "$ORVO" --port "$port" write --raw "$work/before.bin" --backup-dir "$work/shared" \
       > "$work/desk$desk.$round.out" 2>&1
   done) &
  writer_pids+=($!)
done
wait "${writer_pids[@]}"
kill -TERM "${desk_pids[@]}" 2>/dev/null
wait "${desk_pids[@]}" 2>/dev/null
check "twelve writes at four desks keep twelve backups (got $(ls "$work/shared/unbekannt" | wc -l))" \
  test "$(ls "$work/shared/unbekannt" | wc -l)" -eq 12
printed=()
for desk in 1 2 3 4; do
  for round in 1 2 3; do
    path="$(sed -n 's/^Backup of the unit.s configuration before the write: //p' "$work/desk$desk.$round.out")"
    printed+=("$path")
    check "desk $desk, write $round: names a backup that holds its own unit" grep -qa "7${desk}3${desk}" "$path"
  done
done
check "every write names a backup of its own" test "$(printf '%s\n' "${printed[@]}" | sort -u | wc -l)" -eq 12

finish device_backup
