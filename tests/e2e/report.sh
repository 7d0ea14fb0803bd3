#!/usr/bin/env bash
# orvo report: the report of a configuration file as a PDF, read back with pdftotext; the views,
# the header of a file from disk, and the refusals that write nothing.
set -u
ORVO="${ORVO:?path of orvo}"
DATA="${ORVO_DATA:?path of the data folder}"
source "$(dirname "$0")/lib/checks.bash"
# A technician's machine set to the C locale: the report's dates are German all the same.
export LC_ALL=C LANG=C

pdf_text() { pdftotext -layout "$1" - 2>/dev/null; }
pdf_title() { pdfinfo "$1" 2>/dev/null | sed -n 's/^Title: *//p'; }

cp "$DATA/Default.b" "$work/Kunde.Orvo"

# Full view: four pages with their footers, the header of the file, the GPRS block.
expect_status "report" 0 report "$work/Kunde.Orvo" -o "$work/full.pdf"
check "report names the file it wrote" grep -qxF "Wrote the report of $work/Kunde.Orvo into $work/full.pdf." "$work/stdout"
pdf_text "$work/full.pdf" > "$work/full.txt"
check "title names the file" test "$(pdf_title "$work/full.pdf")" = "ORVO Programmierdaten (Kunde_Orvo)"
for page in 1 2 3 4; do
  check "footer of page $page" grep -q "Seite $page von 4" "$work/full.txt"
done
check "four pages" test "$(pdfinfo "$work/full.pdf" | sed -n 's/^Pages: *//p')" -eq 4
check "file name in the header" grep -q "Dateiname Kunde.Orvo$" "$work/full.txt"
check "file date in the header, German" grep -q "Dateidatum $(date -r "$work/Kunde.Orvo" +%d.%m.%y)" "$work/full.txt"
check "print date in the header, German" grep -q "Druckdatum $(date +%d.%m.%y)" "$work/full.txt"
check "identification from the file" grep -q "Identifikation ORVO " "$work/full.txt"
check "empty serial number" grep -qE "^ *Snr\. +Dateiname" "$work/full.txt"
check "GPRS block in the full view" grep -q "GPRS activ" "$work/full.txt"
check "MPTP option in the full view" grep -q "Übersetzung MPTP Vorspann aktiv" "$work/full.txt"

# Restricted view: neither, still four pages.
expect_status "restricted report" 0 report --restricted "$work/Kunde.Orvo" -o "$work/restricted.pdf"
pdf_text "$work/restricted.pdf" > "$work/restricted.txt"
check "no GPRS block" bash -c "! grep -q 'GPRS activ' '$work/restricted.txt'"
check "no MPTP option" bash -c "! grep -q 'Übersetzung MPTP' '$work/restricted.txt'"
check "GPS block stays" grep -q "GPS Ruhezeit" "$work/restricted.txt"
check "restricted has four pages" grep -q "Seite 4 von 4" "$work/restricted.txt"

# Refusals write nothing and leave a previous file alone.
echo old > "$work/kept.pdf"
head -c 1000 "$DATA/Default.b" > "$work/cut.Orvo"
expect_status "incomplete file" 2 report "$work/cut.Orvo" -o "$work/kept.pdf"
check "incomplete file leaves the PDF" test "$(cat "$work/kept.pdf")" = old
cp "$DATA/Default.b" "$work/v6.Orvo"
printf '\x06' | dd of="$work/v6.Orvo" bs=1 seek=8 conv=notrunc status=none
expect_status "unknown version" 2 report "$work/v6.Orvo" -o "$work/v6.pdf"
check "nothing written for version 6" test ! -e "$work/v6.pdf"
expect_status "unwritable output" 73 report "$work/Kunde.Orvo" -o "$work/Kunde.Orvo/x.pdf"
check "names the output" grep -q "Kunde.Orvo/x.pdf" "$work/stderr"
expect_status "missing input" 66 report "$work/missing.Orvo" -o "$work/m.pdf"
expect_status "without -o" 64 report "$work/Kunde.Orvo"

# A logo that is no picture stops the run before anything is written.
mkdir -p "$work/app"
echo "no picture" > "$work/broken.bmp"
sed "s|^LogoName=.*|LogoName=$work/broken.bmp\r|" "$DATA/Values.i" > "$work/app/Values.ini"
expect_status "unreadable logo" 66 --app-dir "$work/app" report "$work/Kunde.Orvo" -o "$work/logo.pdf"
check "names the logo" grep -q "$work/broken.bmp" "$work/stderr"
check "nothing written for a bad logo" test ! -e "$work/logo.pdf"

finish "report"
