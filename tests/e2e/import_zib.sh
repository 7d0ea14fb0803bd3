#!/usr/bin/env bash
# orvo import-zib: ZIB files of 256, 600 and 300 bytes, the messages on stderr, the template of
# --app-dir, and the refusals.
set -u
ORVO="${ORVO:?path of orvo}"
DATA="${ORVO_DATA:?path of the data folder}"
source "$(dirname "$0")/lib/checks.bash"

patch_bytes() {  # file, offset, bytes as \xNN escapes
  printf "$3" | dd of="$1" bs=1 seek="$2" conv=notrunc status=none
}

# A ZIB file of the given size that converts cleanly: empty texts, call number A "0171234".
make_zib() {  # file, size
  head -c "$2" /dev/zero > "$1"
  patch_bytes "$1" 16 "$(printf '\\xaa%.0s' {1..96})"
  patch_bytes "$1" 16 '\x01\x71\x23\x4a'
}

# 256 bytes: written without a word, a complete configuration with the ZIB's number.
make_zib "$work/clean.Zib" 256
expect_status "import 256 bytes" 0 import-zib "$work/clean.Zib" -o "$work/clean.Orvo"
check "no message for a clean file" test ! -s "$work/stderr"
check "result is complete" bash -c "'$ORVO' check '$work/clean.Orvo' >/dev/null"
check "call number A taken" bash -c "'$ORVO' dump '$work/clean.Orvo' | grep -q '^0x0301 \[  1\].*= \"0171234\"'"
check "call number B taken" bash -c "'$ORVO' dump '$work/clean.Orvo' | grep -q '^0x0301 \[  2\].*= \"0171234\"'"

# 600 bytes: its first 256 bytes count; each message is one line on stderr.
make_zib "$work/long.Zib" 600
patch_bytes "$work/long.Zib" 175 '\x63'             # alarm type 99 for transmitter 8
patch_bytes "$work/long.Zib" 48 '\x12\xaa'          # a night-mode number
patch_bytes "$work/long.Zib" 300 '\x12\x12\x12'     # beyond the settings: ignored
expect_status "import 600 bytes" 0 import-zib "$work/long.Zib" -o "$work/long.Orvo"
check "two message lines" test "$(wc -l < "$work/stderr")" -eq 2
check "alarm type message" grep -qx "orvo import-zib: $work/long.Zib: Transmitter 8: Alarm type 99 is not defined in ORVO." "$work/stderr"
check "night-mode message" grep -q "Telephone number night mode: '12' cannot be imported.$" "$work/stderr"
check "600-byte result is complete" bash -c "'$ORVO' check '$work/long.Orvo' >/dev/null"
head -c 512 "$work/long.Zib" > "$work/exact.Zib"
expect_status "import 512 bytes" 0 import-zib "$work/exact.Zib" -o "$work/exact.Orvo"
check "same settings, same file" cmp -s "$work/long.Orvo" "$work/exact.Orvo"

# 300 bytes: no ZIB file; the command says why and writes nothing.
make_zib "$work/short.Zib" 300
expect_status "import 300 bytes" 2 import-zib "$work/short.Zib" -o "$work/short.Orvo"
check "says it is no ZIB file" grep -q "not a ZIB configuration file: it has 300 bytes" "$work/stderr"
check "nothing written for 300 bytes" test ! -e "$work/short.Orvo"

# A value the editor cannot show is kept as converted and named.
make_zib "$work/kept.Zib" 256
patch_bytes "$work/kept.Zib" 128 '\x14'             # sequence 20, which the value lists lack
expect_status "import a value the editor cannot show" 0 import-zib "$work/kept.Zib" -o "$work/kept.Orvo"
check "names it as kept" grep -q "warning: Sequenzen: .*: Wert 20 (nicht in der Werteliste): the editor cannot show this value; it is kept as stored" "$work/stderr"
expect_status "the imported file converts" 0 convert "$work/kept.Orvo" -o "$work/kept-again.Orvo"
check "the imported file keeps the value" cmp -s "$work/kept.Orvo" "$work/kept-again.Orvo"

# The template of --app-dir: the shipped one gives the same file; without one, 15501.
mkdir -p "$work/app"
cp "$DATA/Values.i" "$work/app/Values.ini"
expect_status "app dir without template" 2 --app-dir "$work/app" import-zib "$work/clean.Zib" -o "$work/none.Orvo"
check "names the template" grep -q "DefaultZibImport.Orvo: File 'DefaultZibImport.Orvo' was not found" "$work/stderr"
check "nothing written without template" test ! -e "$work/none.Orvo"
cp "$DATA/DefaultZibImport.N" "$work/app/DefaultZibImport.Orvo"
expect_status "app dir with template" 0 --app-dir "$work/app" import-zib "$work/clean.Zib" -o "$work/app.Orvo"
check "app dir template gives the same file" cmp -s "$work/clean.Orvo" "$work/app.Orvo"
head -c 700 "$DATA/DefaultZibImport.N" > "$work/app/DefaultZibImport.Orvo"
expect_status "app dir with a cut template" 2 --app-dir "$work/app" import-zib "$work/clean.Zib" -o "$work/cut.Orvo"

# Refusals: usage, missing input, unwritable output.
expect_status "import without -o" 64 import-zib "$work/clean.Zib"
expect_status "missing input" 66 import-zib "$work/missing.Zib" -o "$work/missing.Orvo"
expect_status "folder as input" 66 import-zib "$work" -o "$work/folder.Orvo"
expect_status "unwritable output" 73 import-zib "$work/clean.Zib" -o "$work/no/such/dir/out.Orvo"

finish "import-zib"
