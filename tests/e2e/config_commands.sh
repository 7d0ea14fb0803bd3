#!/usr/bin/env bash
# orvo check, convert and image on the shipped default configuration and on files made from it:
# the round trip, the judgements, the refusals, and the value lists of --app-dir.
set -u
ORVO="${ORVO:?path of orvo}"
DATA="${ORVO_DATA:?path of the data folder}"
source "$(dirname "$0")/lib/checks.bash"

# Writes one byte (given as two hex digits) at an offset of a file.
patch_byte() {  # file, offset, hex
  printf "\\x$3" | dd of="$1" bs=1 seek="$2" conv=notrunc status=none
}

default="$DATA/Default.b"

# The shipped default: complete, and converting it changes no byte.
expect_status "check default" 0 check "$default"
check "check prints complete" grep -qx complete "$work/stdout"
expect_status "convert default" 0 convert "$default" -o "$work/default.Orvo"
check "convert reproduces the default" cmp -s "$default" "$work/default.Orvo"
check "no warning for the default" test ! -s "$work/stderr"

# The device image: 1700 bytes, equal to the image the records of the stream make.
expect_status "image default" 0 image "$default" -o "$work/default.img"
check "image has 1700 bytes" test "$(stat -c %s "$work/default.img")" -eq 1700
image_hex="$(od -An -v -tx1 "$work/default.img" | tr -d ' \n')"
dump_hex="$("$ORVO" dump --json "$default" | sed -n 's/.*"image": "\([0-9a-f]*\)"}$/\1/p')"
check "image agrees with the records" test "$image_hex" = "$dump_hex"

# Judgements: a cut file is incomplete, a version 6 file unknown; neither is converted.
head -c 1000 "$default" > "$work/cut.Orvo"
expect_status "check cut file" 2 check "$work/cut.Orvo"
check "cut file is incomplete" grep -qx incomplete "$work/stdout"
expect_status "convert cut file" 2 convert "$work/cut.Orvo" -o "$work/cut.out"
check "nothing written for a cut file" test ! -e "$work/cut.out"
cp "$default" "$work/v6.Orvo"
patch_byte "$work/v6.Orvo" 8 06
expect_status "check version 6" 2 check "$work/v6.Orvo"
check "version 6 is unknown" grep -qx unknown-version "$work/stdout"
expect_status "image of version 6" 2 image "$work/v6.Orvo" -o "$work/v6.img"
check "nothing written for version 6" test ! -e "$work/v6.img"

# A stored centre point that does not normalise: nobody changed it, so a file keeps it as stored.
cp "$default" "$work/centre.Orvo"
record="$(grep -obUaP '\x1c\x00\x22\x06\x00' "$work/centre.Orvo" | head -n1 | cut -d: -f1)"
check "centre point record found" test -n "$record"
printf '91,8' | dd of="$work/centre.Orvo" bs=1 seek=$((record + 5)) conv=notrunc status=none
expect_status "check bad centre point" 0 check "$work/centre.Orvo"
expect_status "convert bad centre point" 0 convert "$work/centre.Orvo" -o "$work/centre.out"
check "names the kept value as out of range" grep -q 'Mittelpunkt des Bereiches: "91,8" (ungültig' "$work/stderr"
check "the centre point is kept as stored" cmp -s "$work/centre.Orvo" "$work/centre.out"

# Refusals: usage, missing input, unwritable output, missing value lists.
expect_status "convert without -o" 64 convert "$default"
expect_status "check without file" 64 check
expect_status "missing input" 66 check "$work/missing.Orvo"
expect_status "unwritable output" 73 convert "$default" -o "$work/no/such/dir/out.Orvo"
expect_status "app dir without Values.ini" 66 --app-dir "$work" check "$default"

# The value lists of --app-dir are used; lists that lack a list are refused.
mkdir -p "$work/app"
cp "$DATA/Values.i" "$work/app/Values.ini"
expect_status "convert with app dir" 0 --app-dir "$work/app" convert "$default" -o "$work/app.Orvo"
check "same lists give the same file" cmp -s "$default" "$work/app.Orvo"
sed 's/^\[Sequence\]/[Unused]/' "$DATA/Values.i" > "$work/app/Values.ini"
expect_status "convert without sequence list" 66 --app-dir "$work/app" convert "$default" -o "$work/nolist.Orvo"
check "nothing written without the sequence list" test ! -e "$work/nolist.Orvo"
check "names the missing list" grep -q 'the value list \[Sequence\] is missing or has no entry' "$work/stderr"

finish "config commands"
