#!/usr/bin/env bash
# Batches of files in one run: check, convert, image, report and import-zib over several files,
# one line per file, going on after a bad file, the worst status, the same bytes as one file at a
# time, and the refusals that touch nothing. Also: orvo itself does not link the GUI libraries,
# and the report runs without a display and without a word from the platform.
set -u
ORVO="${ORVO:?path of orvo}"
DATA="${ORVO_DATA:?path of the data folder}"
source "$(dirname "$0")/lib/checks.bash"

mkdir -p "$work/in"
cp "$DATA/Default.b" "$work/in/a.Orvo"
cp "$DATA/Default.b" "$work/in/b.Orvo"
head -c 1000 "$DATA/Default.b" > "$work/in/cut.Orvo"

# check: one line per file, the bad ones named, every file done, the worst status.
expect_status "check batch" 66 check "$work/in/a.Orvo" "$work/in/cut.Orvo" "$work/in/missing.Orvo" "$work/in/b.Orvo"
check "check: four lines" test "$(wc -l < "$work/stdout")" -eq 4
check "check: a complete" grep -qx "$work/in/a.Orvo: complete" "$work/stdout"
check "check: cut incomplete" grep -qx "$work/in/cut.Orvo: incomplete" "$work/stdout"
check "check: missing unreadable" grep -qx "$work/in/missing.Orvo: unreadable" "$work/stdout"
check "check: the file after the bad ones done" grep -qx "$work/in/b.Orvo: complete" "$work/stdout"
check "check: the reasons on stderr" grep -q "cut.Orvo: incomplete configuration" "$work/stderr"
expect_status "check batch of good files" 0 check "$work/in/a.Orvo" "$work/in/b.Orvo"
expect_status "check batch, refused worst" 2 check "$work/in/a.Orvo" "$work/in/cut.Orvo"

# convert and image: the same bytes as the one-file form; a bad file writes nothing.
expect_status "convert single" 0 convert "$work/in/a.Orvo" -o "$work/single.Orvo"
expect_status "convert batch" 2 convert "$work/in/a.Orvo" "$work/in/cut.Orvo" "$work/in/b.Orvo" -d "$work/conv"
check "convert: a as one file" cmp -s "$work/single.Orvo" "$work/conv/a.Orvo"
check "convert: b after the bad one" cmp -s "$work/single.Orvo" "$work/conv/b.Orvo"
check "convert: nothing for cut" test ! -e "$work/conv/cut.Orvo"
check "convert: line names the output" grep -qx "$work/in/a.Orvo: written to $work/conv/a.Orvo" "$work/stdout"
check "convert: line for the refused file" grep -qx "$work/in/cut.Orvo: refused" "$work/stdout"
expect_status "image single" 0 image "$work/in/a.Orvo" -o "$work/single.img"
expect_status "image batch" 0 image "$work/in/a.Orvo" "$work/in/b.Orvo" -d "$work/img"
check "image: as one file" cmp -s "$work/single.img" "$work/img/b.img"

# Refusals before any file is touched: two inputs of one name, an output over its input,
# several files with -o, -o and -d together.
mkdir -p "$work/other"
cp "$DATA/Default.b" "$work/other/a.Orvo"
expect_status "same output twice" 64 convert "$work/in/a.Orvo" "$work/other/a.Orvo" -d "$work/twice"
check "same output twice: nothing made" test ! -e "$work/twice"
check "same output twice: names both" grep -q "$work/other/a.Orvo" "$work/stderr"
expect_status "output over its input" 64 convert "$work/in/a.Orvo" -d "$work/in"
check "input left as it was" cmp -s "$DATA/Default.b" "$work/in/a.Orvo"
expect_status "several files with -o" 64 convert "$work/in/a.Orvo" "$work/in/b.Orvo" -o "$work/x.Orvo"
expect_status "-o and -d together" 64 convert "$work/in/a.Orvo" -o "$work/x.Orvo" -d "$work/x"
expect_status "output folder that cannot be made" 73 convert "$work/in/a.Orvo" -d "$work/in/a.Orvo/sub"
# An output that cannot be written (a folder of its name): the batch says why and goes on.
mkdir -p "$work/blocked/a.Orvo"
expect_status "an output that cannot be written" 73 convert "$work/in/a.Orvo" "$work/in/b.Orvo" -d "$work/blocked"
check "the write failure names the system's reason" \
  grep -qx "orvo convert: $work/blocked/a.Orvo: cannot be written (.*directory.*)" "$work/stderr"
check "the file after the failed write is written" cmp -s "$work/single.Orvo" "$work/blocked/b.Orvo"

# import-zib: a clean ZIB file (empty texts, one call number) and one of a wrong size.
head -c 256 /dev/zero > "$work/in/z1.Zib"
printf "$(printf '\\xaa%.0s' {1..96})" | dd of="$work/in/z1.Zib" bs=1 seek=16 conv=notrunc status=none
printf '\x01\x71\x23\x4a' | dd of="$work/in/z1.Zib" bs=1 seek=16 conv=notrunc status=none
head -c 100 /dev/zero > "$work/in/short.Zib"
expect_status "import-zib single" 0 import-zib "$work/in/z1.Zib" -o "$work/z1.Orvo"
expect_status "import-zib batch" 2 import-zib "$work/in/short.Zib" "$work/in/z1.Zib" -d "$work/zib"
check "import-zib: as one file" cmp -s "$work/z1.Orvo" "$work/zib/z1.Orvo"
check "import-zib: nothing for the short file" test ! -e "$work/zib/short.Orvo"
check "import-zib: two lines" test "$(wc -l < "$work/stdout")" -eq 2

# report: a PDF for each file, with no display and without a word from the platform.
expect_status "report batch" 0 report "$work/in/a.Orvo" "$work/in/b.Orvo" -d "$work/pdf"
for name in a b; do
  check "report: $name.pdf has four pages" test "$(pdfinfo "$work/pdf/$name.pdf" | sed -n 's/^Pages: *//p')" -eq 4
done
env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u QT_QPA_PLATFORM \
  "$ORVO" report "$work/in/a.Orvo" -o "$work/quiet.pdf" >"$work/stdout" 2>"$work/stderr"
check "report without a display succeeds" test -s "$work/quiet.pdf"
check "report prints nothing on stderr" test ! -s "$work/stderr"

# orvo itself loads no Qt; its commands load Qt Core and no GUI library; the report helper does.
commands_module="$(dirname "$ORVO")/orvo-commands.so"
check "orvo links no Qt" bash -c "! ldd '$ORVO' | grep -q 'libQt6'"
check "the commands link Qt Core" bash -c "ldd '$commands_module' | grep -q 'libQt6Core'"
check "the commands link no Qt Gui, Widgets or PrintSupport" \
  bash -c "! ldd '$commands_module' | grep -Eq 'libQt6(Gui|Widgets|PrintSupport|OpenGL)'"

finish "batch"
