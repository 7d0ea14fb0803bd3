#!/usr/bin/env bash
# orvo export and set: a configuration as lines NAME=VALUE, fields set by name with the editor's
# checks, a table of unit rows, and write with a table row against an emulated unit.
set -u
source "$(dirname "$0")/lib/device.bash"
export TZ=Europe/Zurich
DATA="${ORVO_DATA:?path of the data folder}"
default="$DATA/Default.b"
SERIAL="ORV01624001234"  # the emulator's default identity

# Export: every field once, stable, UTF-8.
expect_status "export default" 0 export "$default"
cp "$work/stdout" "$work/default.txt"
check "export names each field once" test "$(cut -d= -f1 "$work/default.txt" | sort | uniq -d | wc -l)" -eq 0
check "export is UTF-8 with the page's names" grep -qx 'Sequenzen: Türalarm=Sequenz 1' "$work/default.txt"
expect_status "export -o" 0 export "$default" -o "$work/default-o.txt"
check "export -o writes what export prints" cmp -s "$work/default.txt" "$work/default-o.txt"

# Set: a configuration B of several fields (a name holding "=" among them), then its export
# turns the default into B.
expect_status "set builds B" 0 set "$default" -o "$work/b.Orvo" \
  "Ruftypen: Telefonnummer A=+41791234567" "Ruftypen: Weiter A=ja" "Ruftypen: Protokoll B=2" \
  "Parameter: Identifikation=Haus 12" "Parameter: Passivalarmintervall (0=deaktiviert)=90, Minuten" \
  "Alarmquellen: Funkpos. 1=ab12" "GPRS/GPS: DNS1=10.0.0.1" "Alarmquellen: Alarmfenster Funkpos. 2 Auf=08:00"
check "set says nothing on success" test ! -s "$work/stderr"
expect_status "export B" 0 export "$work/b.Orvo" -o "$work/b.txt"
check "B's radio code arrives in capitals" grep -qx 'Alarmquellen: Funkpos. 1=AB12' "$work/b.txt"
check "B's passive alarm" grep -qx 'Parameter: Passivalarmintervall (0=deaktiviert)=90, Minuten' "$work/b.txt"
expect_status "diff default B" 1 diff "$default" "$work/b.Orvo"
check "diff names exactly the fields set" test "$(wc -l < "$work/stdout")" -eq 8
expect_status "set --from B" 0 set "$default" --from "$work/b.txt" -o "$work/b2.Orvo"
expect_status "export of the set" 0 export "$work/b2.Orvo" -o "$work/b2.txt"
check "export -> set -> export is identical" cmp -s "$work/b.txt" "$work/b2.txt"
check "and so is the file" cmp -s "$work/b.Orvo" "$work/b2.Orvo"

# Refusals: nothing written, exit 2 naming the field and the editor's message.
expect_status "a refused value" 2 set "$default" -o "$work/refused.Orvo" "Parameter: Identifikation=A" \
  "Totmann: Ansprechwinkel (Grad)=91"
check "nothing written for a refused value" test ! -e "$work/refused.Orvo"
check "the refusal names the field and the message" \
  grep -q 'Totmann: Ansprechwinkel (Grad): Eingegebener Wert muss zwischen 0 und 90 liegen.' "$work/stderr"
expect_status "an unknown field" 2 set "$default" -o "$work/refused.Orvo" "Ruftypen: Faxnummer A=1"
check "nothing written for an unknown field" test ! -e "$work/refused.Orvo"
printf 'Parameter: Identifikation=X\nkein Feld\n' > "$work/bad.txt"
expect_status "a line that is no field" 2 set "$default" --from "$work/bad.txt" -o "$work/refused.Orvo"
check "the line is named" grep -q 'bad.txt:2' "$work/stderr"
# An output that cannot be written: the system's reason, for both commands.
for command in export set; do
  expect_status "$command to a missing folder" 73 $command "$default" -o "$work/missing/out"
  check "$command names why it cannot write" \
    grep -qx "orvo $command: $work/missing/out: cannot be written (No such file or directory)" "$work/stderr"
done
expect_status "set without -o" 64 set "$default" "Parameter: Identifikation=X"
expect_status "--row without --table" 64 set "$default" -o "$work/x.Orvo" --row 1

# Tables: ";" or "," from the header, quoted fields, rows by number.
printf 'Parameter: Identifikation,Ruftypen: Telefonnummer A,Parameter: PIN code\n"Haus 1, Zi. 2",0441111111,1111\nHaus 2,0442222222,2222\nHaus 3,0443333333,33\n' \
  > "$work/units.csv"
expect_status "set --table --row 1" 0 set "$default" --table "$work/units.csv" --row 1 -o "$work/row1.Orvo"
expect_status "export row 1" 0 export "$work/row1.Orvo"
check "row 1's quoted field" grep -qx 'Parameter: Identifikation=Haus 1, Zi. 2' "$work/stdout"
check "row 1's number" grep -qx 'Ruftypen: Telefonnummer A=0441111111' "$work/stdout"
expect_status "a row a check refuses" 2 set "$default" --table "$work/units.csv" --row 3 -o "$work/row3.Orvo"
check "the row and field are named" grep -q 'Zeile 3: Parameter: PIN code: Der Pin code muss 4 Zeichen lang sein.' "$work/stderr"
check "nothing written for row 3" test ! -e "$work/row3.Orvo"
expect_status "a row past the end" 2 set "$default" --table "$work/units.csv" --row 4 -o "$work/row4.Orvo"
# A header that names no field is refused as set refuses the name (2), an unreadable table is 66.
printf 'Parameter: Identität\nX\n' > "$work/unknown.csv"
expect_status "a column that names no field" 2 set "$default" --table "$work/unknown.csv" --row 1 -o "$work/x.Orvo"
check "the column is named" grep -q "Das Feld 'Parameter: Identität' gibt es nicht." "$work/stderr"
expect_status "a missing table" 66 set "$default" --table "$work/none.csv" --row 1 -o "$work/x.Orvo"
check "the system's reason is named" grep -q "Die Datei kann nicht gelesen werden: " "$work/stderr"
# As German spreadsheets save it: Windows-1252 with ";" and CRLF, and "Unicode-Text" (UTF-16
# with its mark, tabs); both give the same file as the UTF-8 table.
printf 'Ruftypen: Anzeigetext A;Ruftypen: Telefonnummer A\nFrau M\xfcller;0441111111\n' > "$work/ansi.csv"
printf 'Ruftypen: Anzeigetext A;Ruftypen: Telefonnummer A\nFrau Müller;0441111111\n' > "$work/utf8.csv"
printf 'Ruftypen: Anzeigetext A;Ruftypen: Telefonnummer A\r\nFrau M\xfcller;0441111111\r\n' > "$work/ansi-crlf.csv"
{ printf '\xff\xfe'; printf 'Ruftypen: Anzeigetext A\tRuftypen: Telefonnummer A\r\nFrau Müller\t0441111111\r\n' | iconv -f UTF-8 -t UTF-16LE; } > "$work/unicode.csv"
expect_status "the UTF-8 table" 0 set "$default" --table "$work/utf8.csv" --row 1 -o "$work/utf8.Orvo"
expect_status "export of the UTF-8 table's file" 0 export "$work/utf8.Orvo"
check "the umlaut arrives" grep -qx 'Ruftypen: Anzeigetext A=Frau Müller' "$work/stdout"
for table in ansi ansi-crlf unicode; do
  expect_status "the $table table" 0 set "$default" --table "$work/$table.csv" --row 1 -o "$work/$table.Orvo"
  check "the $table table gives what the UTF-8 table gives" cmp -s "$work/utf8.Orvo" "$work/$table.Orvo"
done
# Never changed silently: a quote inside a field is kept, a NUL or a line break is refused.
printf 'Parameter: Identifikation\nFrau "Hu"ber\n' > "$work/quote.csv"
expect_status "a quote inside a field" 0 set "$default" --table "$work/quote.csv" --row 1 -o "$work/quote.Orvo"
expect_status "export of the quote" 0 export "$work/quote.Orvo"
check "the quotes are kept" grep -qx 'Parameter: Identifikation=Frau "Hu"ber' "$work/stdout"
printf 'Parameter: PIN code;Parameter: Identifikation\n1234;Frau\000Huber\n' > "$work/nul.csv"
expect_status "a NUL in a field" 2 set "$default" --table "$work/nul.csv" --row 1 -o "$work/nul.Orvo"
check "the row and column are named" grep -q "Zeile 1: Parameter: Identifikation: Das Feld ist einzeilig" "$work/stderr"
expect_status "a line break given to set" 2 set "$default" -o "$work/break.Orvo" "Parameter: Identifikation=a
b"
check "nothing written for a line break" test ! -e "$work/break.Orvo"

# write BASE --table --row N: the unit gets BASE with the row, compared field by field; a row
# bound to another unit is refused before anything is sent.
expect_status "the expected configuration" 0 set "$default" --table "$work/units.csv" --row 2 -o "$work/row2.Orvo"
start_sim --save "$work/unit.bin"
unit write "$default" --table "$work/units.csv" --row 2 --yes --write-pin --no-clock --no-reboot \
  --log "$work/log.csv" > "$work/write.out" 2> "$work/write.err"
rc=$?
check "write --table --row succeeds: $(cat "$work/write.err")" test "$rc" -eq 0
unit diff "$work/row2.Orvo" --unit > "$work/diff.out" 2>&1
rc=$?
check "the unit holds BASE with row 2: $(cat "$work/diff.out")" test "$rc" -eq 0
unit diff "$default" --unit > /dev/null 2>&1
rc=$?
check "which is not BASE alone" test "$rc" -eq 1
check "the log names the row as the window does" grep -q "$SERIAL;Default.b mit Tabelle units.csv Zeile 2;geschrieben und überprüft" "$work/log.csv"
printf 'Seriennummer;Parameter: Identifikation\nORV0000;Fremd\n%s;Eigen\n' "$SERIAL" > "$work/bound.csv"
unit write "$default" --table "$work/bound.csv" --row 1 --yes --no-clock --no-reboot > /dev/null 2> "$work/bound.err"
rc=$?
check "a row of another unit is refused" test "$rc" -eq 2
check "it says whose row it is" grep -q "Zeile 1 ist für den ORVO mit der Seriennummer ORV0000 bestimmt" "$work/bound.err"
unit diff "$work/row2.Orvo" --unit > /dev/null 2>&1
rc=$?
check "and nothing was sent" test "$rc" -eq 0
unit write "$default" --table "$work/bound.csv" --row 2 --yes --no-clock --no-reboot > /dev/null 2>&1
rc=$?
check "the unit's own row is written" test "$rc" -eq 0
stop_sim

finish text_fields
