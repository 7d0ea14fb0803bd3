#!/usr/bin/env bash
# The manual pages say what --help says: every command of orvo, and every option that orvo,
# each of its commands, orvo-sim and orvo-programmer print in their help, is in the page, and
# groff renders each page and mandoc -Tlint reads it without a warning (the date as YYYY-MM-DD).
set -u
ORVO="${ORVO:?path of orvo}"
ORVO_SIM="${ORVO_SIM:?path of orvo-sim}"
DATA="${ORVO_DATA:?path of the data folder}"
source "$(dirname "$0")/lib/checks.bash"

bin="$(dirname "$ORVO")"
# Rendered as plain text on one long line per paragraph: no hyphenation, no bold or underline.
render() {  # page -> $work/page.txt, warnings in $work/groff.err
  groff -man -Tascii -ww -rHY=0 -rLL=400n -P-cbou "$1" >"$work/page.txt" 2>"$work/groff.err"
}
options_of() {  # the options a help text names
  grep -oE -- '(^|[ [(|,])--?[a-zA-Z][a-zA-Z-]*' | sed -E 's/^[ [(|,]//' | sort -u
}
page_names() {  # page, what it documents, the help texts (files)
  local page="$1" what="$2"; shift 2
  render "$page"
  check "$what: groff renders the page without warnings" test ! -s "$work/groff.err"
  cat "$work/groff.err"
  mandoc -Tlint -W warning "$page" >"$work/mandoc.log" 2>&1
  check "$what: mandoc -Tlint finds nothing to warn of" test ! -s "$work/mandoc.log"
  cat "$work/mandoc.log"
  check "$what: dated YYYY-MM-DD" grep -Eq '^\.TH [^ ]+ 1 "[0-9]{4}-[0-9]{2}-[0-9]{2}"' "$page"
  for option in $(cat "$@" | options_of); do
    check "$what: the page names $option" grep -qe "$option\\b" "$work/page.txt"
  done
}

# orvo: the overview, each command's own help, and each command as an entry of COMMANDS.
"$ORVO" --help >"$work/help.orvo"
commands="$(sed -n '/^Commands:/,/^$/p' "$work/help.orvo" | awk 'NF && /^  [a-z]/ {print $1}')"
check "orvo --help lists commands" test -n "$commands"
helps=("$work/help.orvo")
for command in $commands; do
  "$ORVO" "$command" --help >"$work/help.$command"
  helps+=("$work/help.$command")
done
page_names "$bin/man/orvo.1" "orvo(1)" "${helps[@]}"
sed -n '/^COMMANDS/,/^[A-Z]/p' "$work/page.txt" >"$work/commands.txt"
for command in $commands; do
  synopsis="$(sed -n '1s/^Usage: orvo \[--port PATH\] \[--app-dir DIR\] \[-v\] //p' "$work/help.$command")"
  # The entry's tag line: the synopsis, alone or followed by the summary (a short tag).
  check "orvo(1) has the entry '$synopsis'" awk -v tag="       $synopsis" \
    'index($0, tag) == 1 && (length($0) == length(tag) || substr($0, length(tag) + 1, 1) == " ") {found = 1}
     END {exit !found}' "$work/commands.txt"
done
check "orvo(1) has its exit statuses" grep -q "64 wrong usage" "$work/page.txt"

# orvo-sim and the desktop program.
"$ORVO_SIM" --help >"$work/help.sim"
page_names "$bin/man/orvo-sim.1" "orvo-sim(1)" "$work/help.sim"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$bin/orvo-programmer" --help >"$work/help.programmer"
page_names "$bin/man/orvo-programmer.1" "orvo-programmer(1)" "$work/help.programmer"
# Both say that a configuration file given opens in the editor after the password.
for said in "$work/help.programmer" "$work/page.txt"; do
  check "$(basename "$said"): FILE.Orvo opens after the password" \
    grep -q 'FILE.Orvo.*Profi Programmierung\|Profi Programmierung.*the editor' <(tr '\n' ' ' <"$said")
done

finish man_pages
