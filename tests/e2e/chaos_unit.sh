#!/usr/bin/env bash
# A randomized unit (orvo-sim --chaos SEED: damaged, cut, repeated, noisy, late, trickling and
# garbled replies) against read, write, info and learn-radio. Every trial ends within its
# bound, never crashes, and never reports success with an image that differs from the unit's
# memory (read) or a unit memory that differs from what was written (write).
# ORVO_CHAOS_TRIALS and ORVO_CHAOS_SEED choose how many trials and the first seed.
set -u
source "$(dirname "$0")/lib/device.bash"
export TZ=UTC
trials="${ORVO_CHAOS_TRIALS:-48}"
first_seed="${ORVO_CHAOS_SEED:-1}"

# Image bytes a read may lawfully change (offsets from 1, as cmp counts): the server IP is not
# asked for while the unit has the server text, and the area-tracking slots come back with
# blanks for underscores and the values derived from them.
read_may_differ() { [ "$1" -ge 1054 ] && [ "$1" -le 1057 ] || { [ "$1" -ge 1204 ] && [ "$1" -le 1581 ]; }; }
# A write leaves the server IP alone once the server text was written.
write_may_differ() { [ "$1" -ge 1054 ] && [ "$1" -le 1057 ]; }

same_except() {  # file, file, predicate: every differing byte is one the predicate allows
  local offset rest
  while read -r offset rest; do
    "$3" "$offset" || { echo "  first forbidden difference at byte $((offset - 1))"; return 1; }
  done < <(cmp -l "$1" "$2" 2>/dev/null)
  [ "$(stat -c %s "$1")" -eq "$(stat -c %s "$2")" ]
}

# The unit's own memory, and an image unlike it in every block to write.
start_sim --save "$work/factory.bin"
stop_sim
cp "$work/factory.bin" "$work/input.bin"
for offset in 0 9 300 520 700 884 960 1000 1100 1300; do put "$work/input.bin" "$offset" '\x5a\x33'; done

commands=(read read read write write write info learn-radio)
for ((seed = first_seed; seed < first_seed + trials; seed++)); do
  command="${commands[$((seed % ${#commands[@]}))]}"
  rm -f "$work/out.bin" "$work/memory.bin"
  start_sim --chaos "$seed" --latency-ms $((seed % 4)) --save "$work/memory.bin"
  case "$command" in
    read) args=(read --raw "$work/out.bin") ;;
    # The backup's read is a read like the others; without it every write trial reaches the blocks.
    write) args=(write --raw "$work/input.bin" --write-pin --no-backup) ;;
    info) args=(info) ;;
    learn-radio) args=(learn-radio 1) ;;
  esac
  timeout 45 "$ORVO" --port "$PORT" "${args[@]}" > "$work/trial.out" 2> "$work/trial.err"; rc=$?
  stop_sim
  what="seed $seed, $command"
  check "$what: ends within its bound" test "$rc" -ne 124
  check "$what: no crash (status $rc)" test "$rc" -lt 128
  if [ "$rc" -eq 0 ] && [ "$command" = read ]; then
    check "$what: success only with the unit's memory" same_except "$work/out.bin" "$work/memory.bin" read_may_differ
  fi
  if [ "$rc" -eq 0 ] && [ "$command" = write ]; then
    check "$what: success only with the image in the unit" same_except "$work/input.bin" "$work/memory.bin" write_may_differ
  fi
  if [ "$rc" -ne 0 ] && [ "$rc" -ne 1 ]; then
    check "$what: a failure of the unit gives status 1 (got $rc: $(cat "$work/trial.err"))" false
  fi
  echo "$what: status $rc"
done

finish chaos_unit
