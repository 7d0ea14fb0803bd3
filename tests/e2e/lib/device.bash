# Shared by the device scripts: an emulated unit on a pseudo-terminal, orvo against it, and
# checks on image bytes. Every wait is bounded; every emulator is stopped on exit.

ORVO="${ORVO:?path of orvo}"
ORVO_SIM="${ORVO_SIM:?path of orvo-sim}"
source "$(dirname "${BASH_SOURCE[0]}")/checks.bash"
sim_pid=""
cleanup_steps+=('if [ -n "$sim_pid" ]; then kill -KILL "$sim_pid" 2>/dev/null; fi')

start_sim() {  # orvo-sim arguments; sets PORT
  stop_sim
  rm -f "$work/sim.out"  # so the port of an earlier emulator is never taken for this one's
  "$ORVO_SIM" "$@" > "$work/sim.out" 2> "$work/sim.err" &
  sim_pid=$!
  PORT=""
  for _ in $(seq 100); do
    PORT="$(sed -n 's/^PORT //p' "$work/sim.out" 2>/dev/null)"
    [ -n "$PORT" ] && return 0
    kill -0 "$sim_pid" 2>/dev/null || break
    sleep 0.05
  done
  echo "FAIL: orvo-sim did not start: $(cat "$work/sim.err")"
  exit 1
}

stop_sim() {  # ends the emulator; it writes its --save file on the way out
  [ -z "$sim_pid" ] && return 0
  kill -TERM "$sim_pid" 2>/dev/null
  for _ in $(seq 100); do
    kill -0 "$sim_pid" 2>/dev/null || break
    sleep 0.05
  done
  kill -KILL "$sim_pid" 2>/dev/null
  wait "$sim_pid" 2>/dev/null
  sim_pid=""
}

unit() {  # orvo against the emulator, never longer than 60 s
  timeout 60 "$ORVO" --port "$PORT" "$@"
}

same() {  # file, file, offset, length: the bytes agree
  cmp -s -i "$3:$3" -n "$4" "$1" "$2"
}

word() {  # file, offset: the little-endian 16-bit number there
  od -An -tu2 --endian=little -j "$2" -N 2 "$1" | tr -d ' '
}

text_at() {  # file, offset, length: the bytes as text, up to the first zero byte
  dd if="$1" bs=1 skip="$2" count="$3" status=none | tr -d '\000'
}

put() {  # file, offset, bytes (printf format): overwrite in place
  printf "$3" | dd of="$1" bs=1 seek="$2" conv=notrunc status=none
}
