#!/usr/bin/env bash
# A batch works every file on one editor: each file must come out exactly as when it is the only
# file of its run, whatever the files before it held. Varied files one after the other (kept
# values, area tracking, the radio test, other format versions, a refused value, a cut file
# between two complete ones) through check, convert, image and import-zib: per file the same
# bytes, the same messages and the same verdict as alone.
set -u
ORVO="${ORVO:?path of orvo}"
DATA="${ORVO_DATA:?path of the data folder}"
source "$(dirname "$0")/lib/checks.bash"
ODD="$(cd "$(dirname "$0")/../fixtures" && pwd)/OddValues.Orvo"

patch_byte() {  # file, offset, hex
  printf "\\x$3" | dd of="$1" bs=1 seek="$2" conv=notrunc status=none
}

mkdir -p "$work/made" "$work/in"
default="$DATA/Default.b"
"$ORVO" set "$default" -o "$work/made/tracking.Orvo" \
  "Ruftypen: Telefonnummer A=+41791234567" "Ruftypen: Protokoll A=1" "Parameter: Identifikation=Haus 12" \
  "Alarmquellen: Funkpos. 1=ab12" "Alarmquellen: Alarmfenster Funkpos. 2 Auf=08:00" \
  "Parameter: Passivalarmintervall (0=deaktiviert)=90, Minuten" 2> "$work/set.err" ||
  { echo "FAIL: a configuration of its own cannot be made: $(cat "$work/set.err")"; exit 1; }
head -c 1000 "$default" > "$work/made/cut.Orvo"
cp "$default" "$work/made/v4.Orvo"
patch_byte "$work/made/v4.Orvo" 8 04
cp "$default" "$work/made/v6.Orvo"
patch_byte "$work/made/v6.Orvo" 8 06
# A centre point out of range: kept in a file, and named as refused.
cp "$default" "$work/made/centre.Orvo"
record="$(grep -obUaP '\x1c\x00\x22\x06\x00' "$work/made/centre.Orvo" | head -n1 | cut -d: -f1)"
printf '91,8' | dd of="$work/made/centre.Orvo" bs=1 seek=$((record + 5)) conv=notrunc status=none

# Each kind follows each other kind at least once; the names give the order.
order=(default odd tracking default cut odd v4 tracking v6 centre odd default centre tracking cut default)
inputs=()
for i in "${!order[@]}"; do
  name="${order[$i]}"
  case "$name" in
    default) source_file="$default" ;;
    odd) source_file="$ODD" ;;
    *) source_file="$work/made/$name.Orvo" ;;
  esac
  input="$work/in/$(printf '%02d' "$i")-$name.Orvo"
  cp "$source_file" "$input"
  inputs+=("$input")
done

# Messages name the input and the output; the outputs of a batch and of one file lie in folders
# of their own, so the folder is left out when they are compared.
same_messages() {  # alone messages, batch messages
  cmp -s <(sed "s|$work/[a-z-]*/||g" "$1") <(sed "s|$work/[a-z-]*/||g" "$2")
}

for command in check convert image; do
  suffix=.Orvo; [ "$command" = image ] && suffix=.img
  mkdir -p "$work/alone-$command" "$work/batch-$command"
  : > "$work/alone.err"
  worst=0
  for input in "${inputs[@]}"; do
    base="$(basename "$input" .Orvo)"
    if [ "$command" = check ]; then
      "$ORVO" check "$input" > "$work/one.out" 2>> "$work/alone.err"; rc=$?
    else
      "$ORVO" "$command" "$input" -o "$work/alone-$command/$base$suffix" > "$work/one.out" 2>> "$work/alone.err"; rc=$?
    fi
    [ "$rc" -gt "$worst" ] && worst=$rc
    echo "$rc" > "$work/alone-$command/$base.status"
    [ "$command" = check ] && echo "$input: $(cat "$work/one.out")" >> "$work/alone-check/lines"
  done
  if [ "$command" = check ]; then
    expect_status "check batch" "$worst" check "${inputs[@]}"
    check "check: each verdict as alone" cmp -s "$work/alone-check/lines" "$work/stdout"
  else
    expect_status "$command batch" "$worst" "$command" "${inputs[@]}" -d "$work/batch-$command"
    for input in "${inputs[@]}"; do
      base="$(basename "$input" .Orvo)"
      if [ "$(cat "$work/alone-$command/$base.status")" -eq 0 ]; then
        check "$command: $base as alone" cmp -s "$work/alone-$command/$base$suffix" "$work/batch-$command/$base$suffix"
        check "$command: $base's line" grep -qx "$input: written to $work/batch-$command/$base$suffix" "$work/stdout"
      else
        check "$command: nothing for $base, as alone" test ! -e "$work/batch-$command/$base$suffix"
        check "$command: $base's line" grep -qx "$input: \(refused\|unreadable\|failed\)" "$work/stdout"
      fi
    done
  fi
  check "$command: each file's messages as alone" same_messages "$work/alone.err" "$work/stderr"
done
check "the files differ: some converted, some refused" test "$(ls "$work/batch-convert" | wc -l)" -gt 4
check "the files differ: kept values named" grep -q "Wert 6 (nicht in der Werteliste)" "$work/stderr"

# import-zib: clean files, files with texts and other call numbers, and one of a wrong size.
make_zib() {  # file, fill byte (two hex digits) of the call numbers, first bytes of call A
  head -c 256 /dev/zero > "$1"
  printf "$(printf "\\\\x$2%.0s" {1..96})" | dd of="$1" bs=1 seek=16 conv=notrunc status=none
  printf "$3" | dd of="$1" bs=1 seek=16 conv=notrunc status=none
}
mkdir -p "$work/zib" "$work/alone-zib" "$work/batch-zib"
make_zib "$work/zib/01-clean.Zib" aa '\x01\x71\x23\x4a'
make_zib "$work/zib/02-other.Zib" bb '\x07\x99\x88\x12\x34'
printf 'Haus 12 Zimmer 3' | dd of="$work/zib/02-other.Zib" bs=1 seek=150 conv=notrunc status=none
head -c 100 /dev/zero > "$work/zib/03-short.Zib"
head -c 256 /dev/urandom > "$work/zib/04-noise.Zib"
make_zib "$work/zib/05-clean.Zib" aa '\x01\x71\x23\x4a'
zibs=("$work/zib/01-clean.Zib" "$work/zib/02-other.Zib" "$work/zib/03-short.Zib" "$work/zib/04-noise.Zib"
      "$work/zib/05-clean.Zib")
: > "$work/alone.err"
worst=0
for zib in "${zibs[@]}"; do
  base="$(basename "$zib" .Zib)"
  "$ORVO" import-zib "$zib" -o "$work/alone-zib/$base.Orvo" > /dev/null 2>> "$work/alone.err"; rc=$?
  [ "$rc" -gt "$worst" ] && worst=$rc
done
expect_status "import-zib batch" "$worst" import-zib "${zibs[@]}" -d "$work/batch-zib"
for zib in "${zibs[@]}"; do
  base="$(basename "$zib" .Zib)"
  if [ -e "$work/alone-zib/$base.Orvo" ]; then
    check "import-zib: $base as alone" cmp -s "$work/alone-zib/$base.Orvo" "$work/batch-zib/$base.Orvo"
  else
    check "import-zib: nothing for $base, as alone" test ! -e "$work/batch-zib/$base.Orvo"
  fi
done
check "import-zib: each file's messages as alone" same_messages "$work/alone.err" "$work/stderr"
check "import-zib: the files differ" bash -c "! cmp -s '$work/batch-zib/01-clean.Orvo' '$work/batch-zib/02-other.Orvo'"
check "import-zib: a file after a different one as the same file before it" \
  cmp -s "$work/batch-zib/01-clean.Orvo" "$work/batch-zib/05-clean.Orvo"

finish batch_each_alone
