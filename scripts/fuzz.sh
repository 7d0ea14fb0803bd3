#!/usr/bin/env bash
# Builds the libFuzzer programs (clang, AddressSanitizer + UndefinedBehaviorSanitizer) into
# build-fuzz/ (or $ORVO_FUZZ_BUILD_DIR) and runs each target (or only the TARGETs named after
# SECONDS) for SECONDS (default 60; 0 = no limit) on a copy of its seed corpus; with
# ORVO_FUZZ_RUNS=N a target also stops after N inputs. Fails when any target finds
# a crash, a leak or a broken property; the input that did it is kept in
# build-fuzz/findings/TARGET/. A finding worth keeping goes
# into fuzz/corpus/TARGET/ once fixed, so the test run replays it from then on.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${ORVO_FUZZ_BUILD_DIR:-$root/build-fuzz}"
seconds="${1:-60}"
targets=(RecordStreamFuzz ApplyCollectFuzz SettingsFileFuzz PasswordFileFuzz ReplyParsersFuzz ZibConversionFuzz)
if [ $# -gt 1 ]; then targets=("${@:2}"); fi

if ! command -v clang++ >/dev/null; then
  echo "fuzz.sh: installing clang"
  sudo apt-get install -y clang || { echo "fuzz.sh: clang++ is needed (apt install clang)"; exit 1; }
fi
runs="${ORVO_FUZZ_RUNS:-}"
limit=(-max_total_time="$seconds")
[ -n "$runs" ] && limit+=(-runs="$runs")
jobs="${ORVO_FUZZ_JOBS:-$(nproc)}"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DORVO_FUZZ=ON -DBUILD_TESTING=OFF "${launcher[@]}" >/dev/null
cmake --build "$build" -j"$jobs" --target "${targets[@]}"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export QT_QPA_PLATFORM=offscreen
# The longest input that still tests something new: a target cuts what is longer (a configuration
# stream at 4096 bytes, a ZIB file at 512), and the password store reads one byte past its 548.
max_len() {
  case "$1" in
    ZibConversionFuzz) echo 512 ;;
    PasswordFileFuzz) echo 549 ;;
    *) echo 4096 ;;
  esac
}
failed=()
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  findings="$build/findings/$target"
  mkdir -p "$corpus" "$findings"
  echo "== $target: $seconds s${runs:+ or $runs inputs}"
  if ! "$build/fuzz/$target" "${limit[@]}" -max_len="$(max_len "$target")" -timeout=10 -rss_limit_mb=2048 \
       -artifact_prefix="$findings/" -print_final_stats=1 "$corpus" "$root/fuzz/corpus/$target" \
       > "$build/$target.log" 2>&1; then
    failed+=("$target")
    tail -40 "$build/$target.log"
  else
    grep -E "stat::number_of_executed_units|Done" "$build/$target.log" | tail -2
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz.sh: findings in: ${failed[*]} (inputs in $build/findings/)"
  exit 1
fi
echo "fuzz.sh: every target ran clean ($seconds s${runs:+ or $runs inputs} each)"
