#!/usr/bin/env bash
# orvo with file names that are not UTF-8, outputs on a full disk and a programming log whose
# folder cannot be made: refused with the right status and the system's reason, nothing
# written or damaged.
set -u
ORVO="${ORVO:?path of orvo}"
DATA="${ORVO_DATA:?path of the data folder}"
source "$(dirname "$0")/lib/checks.bash"

default="$DATA/Default.b"
mkdir "$work/out"

# A name in another encoding (Latin-1 "é") is refused before anything is written; two such
# names must never end up as one file.
expect_status "output name not UTF-8" 64 convert "$default" -o "$work/out/cfg-"$'\xe9'".Orvo"
check "names the argument with its byte" grep -qF 'cfg-\xE9.Orvo' "$work/stderr"
expect_status "second output name not UTF-8" 64 convert "$default" -o "$work/out/cfg-"$'\xe8'".Orvo"
check "nothing written for such names" test -z "$(ls -A "$work/out")"
cp "$default" "$work/in-"$'\xe9'".Orvo"
expect_status "input name not UTF-8" 64 check "$work/in-"$'\xe9'".Orvo"
expect_status "UTF-8 names are fine" 0 convert "$default" -o "$work/out/Pflegeheim Süd.Orvo"
check "UTF-8 name written as given" cmp -s "$default" "$work/out/Pflegeheim Süd.Orvo"

# A full disk (here a file-size limit of 1 KiB): the previous file stays whole, no temporary
# file is left, and the reason is the system's.
printf 'previous' > "$work/out/full.Orvo"
( ulimit -f 1; "$ORVO" convert "$default" -o "$work/out/full.Orvo" ) >"$work/stdout" 2>"$work/stderr"
check "full disk: output failed" test $? -eq 73
check "full disk: the system's reason" grep -q 'File too large' "$work/stderr"
check "full disk: previous file whole" test "$(cat "$work/out/full.Orvo")" = previous
check "full disk: no temporary file left" test -z "$(ls -A "$work/out" | grep -vx -e full.Orvo -e 'Pflegeheim Süd.Orvo')"

# The programming log's folder is made with its parents; one that cannot be made ends the
# command before a unit is looked for.
printf 'x' > "$work/plain-file"
expect_status "log folder cannot be made" 73 --port "$work/no-unit" write "$default" --yes \
  --log "$work/plain-file/logs/Schreibprotokoll.csv"
check "log folder named" grep -q "plain-file/logs" "$work/stderr"
check "log folder: nothing sent" grep -q 'nothing was sent' "$work/stderr"
expect_status "log folder made, no unit" 1 --port "$work/no-unit" write "$default" --yes \
  --log "$work/new/logs/Schreibprotokoll.csv"
check "log folder made with its parents" test -d "$work/new/logs"
check "the attempt is logged" grep -q 'Fehler 1' "$work/new/logs/Schreibprotokoll.csv"

finish files_and_folders
