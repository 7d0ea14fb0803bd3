#!/usr/bin/env bash
# orvo dump on small hand-made configuration files: decoding, JSON, and every refusal.
set -u
ORVO="${ORVO:?path of orvo}"
source "$(dirname "$0")/lib/checks.bash"

# Version record, transmitter code of position 3, call text A, server IP, an unknown id, end.
printf 'OV\x06\x00\x01\x00\x00\x21\x05\x00''\x05\x00\x01\x01\x03\xab\x12''\x07\x00\x02\x03\x01Hal\x00''\x07\x00\x05\x06\x00\x05\x00\x00\x0a''\x04\x00\x11\x47\x00\x01''\x04\x00\xff\xff\x00\x00' > "$work/good.Orvo"

out="$("$ORVO" dump "$work/good.Orvo")"; rc=$?
check "text dump succeeds" test "$rc" -eq 0
check "version shown" grep -q '^format version 5$' <<<"$out"
check "transmitter code decoded and named" grep -q '^0x0101 \[  3\] ab 12  = "12AB"  (Alarmquellen: Funkpos. 3)$' <<<"$out"
check "call text named by page and label" grep -q '^0x0302 \[  1\] .*(Ruftypen: Anzeigetext A)$' <<<"$out"
check "IP address decoded" grep -q '= "10.0.0.5"' <<<"$out"
check "unknown id shown raw" grep -q '^0x4711 \[  0\] 01$' <<<"$out"

json="$("$ORVO" dump "$work/good.Orvo" --json)"; rc=$?
check "json dump succeeds" test "$rc" -eq 0
check "json version" grep -q '^{"version": 5, "records": \[' <<<"$json"
check "json record" grep -qF '{"id": "0x0101", "index": 3, "data": "ab12", "value": "12AB", "name": "Alarmquellen: Funkpos. 3"}' <<<"$json"
check "json unknown kind is null" grep -qF '{"id": "0x4711", "index": 0, "data": "01", "value": null, "name": null}' <<<"$json"
# Image: 1700 bytes; element 3 of the transmitter codes sits at offset 16.
image="$(sed -n 's/.*"image": "\([0-9a-f]*\)"}$/\1/p' <<<"$json")"
check "image has 3400 hex digits" test "${#image}" -eq 3400
check "code copied to offset 16" test "${image:32:4}" = "ab12"
check "call text copied to offset 167" test "${image:334:8}" = "48616c00"

# No version record: version is null.
printf 'OV\x04\x00\x03\x02\x00\x05' > "$work/noversion.Orvo"
check "missing version is null" grep -q '^{"version": null' <<<"$("$ORVO" dump "$work/noversion.Orvo" --json)"

expect_refusal() {  # description, expected status, arguments: the status and a reason on stderr
  local what="$1" expected="$2"; shift 2
  local err; err="$("$ORVO" "$@" 2>&1 >/dev/null)"; local rc=$?
  check "$what: status $expected (got $rc)" test "$rc" -eq "$expected"
  check "$what: says why" test -n "$err"
}
head -c 40 "$work/good.Orvo" > "$work/cut.Orvo"
printf 'PK\x03\x04zip' > "$work/foreign.Orvo"
: > "$work/empty.Orvo"
expect_refusal "damaged stream" 2 dump "$work/cut.Orvo"
expect_refusal "damaged stream as json" 2 dump "$work/cut.Orvo" --json
check "damaged json prints nothing" test -z "$("$ORVO" dump "$work/cut.Orvo" --json 2>/dev/null)"
expect_refusal "foreign file" 2 dump "$work/foreign.Orvo"
expect_refusal "missing file" 66 dump "$work/none.Orvo"
expect_refusal "empty file" 66 dump "$work/empty.Orvo"
expect_refusal "a folder" 66 dump "$work"
expect_refusal "no file given" 64 dump
expect_refusal "unknown option" 64 dump --jsn "$work/good.Orvo"
expect_refusal "unknown command" 64 dumpp "$work/good.Orvo"

finish dump
