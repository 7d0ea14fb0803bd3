#!/usr/bin/env bash
# The command line as a new user meets it: every command answers --help with its own usage,
# --version, and one wording for a file that is missing, a folder or not a configuration.
set -u
ORVO="${ORVO:?path of orvo}"
DATA="${ORVO_DATA:?path of the data folder}"
source "$(dirname "$0")/lib/checks.bash"

run() {  # arguments; sets rc, and the outputs in $work/stdout and $work/stderr
  "$ORVO" "$@" >"$work/stdout" 2>"$work/stderr"; rc=$?
}

run --version
check "--version succeeds (got $rc)" test "$rc" -eq 0
check "--version names the program" grep -Eqx 'orvo [0-9]+(\.[0-9]+)+' "$work/stdout"

# orvo alone, without its commands module (a damaged installation): --version still answers,
# every other call says what is missing and where it looked, and runs nothing.
mkdir "$work/alone"
cp "$ORVO" "$work/alone/orvo"
"$work/alone/orvo" --version >"$work/stdout" 2>"$work/stderr"; rc=$?
check "--version without the module (got $rc)" grep -Eqx 'orvo [0-9]+(\.[0-9]+)+' "$work/stdout"
"$work/alone/orvo" check "$DATA/Default.b" >"$work/stdout" 2>"$work/stderr"; rc=$?
check "a missing module is status 70 (got $rc)" test "$rc" -eq 70
check "a missing module is named with both places" \
  grep -qF "orvo: its commands (orvo-commands.so) are neither in $work/lib/orvo-programmer nor in $work/alone; reinstall the package" "$work/stderr"
check "nothing ran without the module" test ! -s "$work/stdout"

# Every command listed by --help answers --help with its own usage and status 0, before it
# looks at any other argument or at a unit.
run --help
commands="$(sed -n '/^Commands:/,/^$/p' "$work/stdout" | awk 'NF && /^  [a-z]/ {print $1}')"
check "--help lists the commands" test "$(wc -w <<<"$commands")" -ge 12
for command in $commands; do
  run "$command" --help
  check "$command --help succeeds (got $rc)" test "$rc" -eq 0
  check "$command --help shows its usage" grep -q "^Usage: orvo .* $command" "$work/stdout"
  check "$command --help says nothing on stderr" test ! -s "$work/stderr"
done
run contrast 99 -h
check "-h wins over a wrong value" test "$rc" -eq 0

# One wording per kind of bad input file, the same in every command that reads one.
printf 'not a configuration\n' >"$work/notes.txt"
mkdir "$work/folder"
: >"$work/empty.Orvo"
while IFS='|' read -r status text file; do
  for command in "dump" "check" "convert -o $work/out" "image -o $work/out"; do
    read -r name rest <<<"$command"
    # shellcheck disable=SC2086
    run $name "$file" $rest
    check "$name $file: status $rc, expected $status" test "$rc" -eq "$status"
    check "$name $file: says '$text'" grep -qxF "orvo $name: $file: $text" "$work/stderr"
  done
done <<EOF_CASES
66|no such file|$work/missing.Orvo
66|is a directory, not a file|$work/folder
66|is empty or cannot be read|$work/empty.Orvo
2|not an ORVO configuration file (it does not start with "OV")|$work/notes.txt
EOF_CASES
check "nothing was written for a bad input" test ! -e "$work/out"

run write --raw "$work/missing.bin"
check "write --raw of a missing file: same wording" grep -qxF "orvo write: $work/missing.bin: no such file" "$work/stderr"
run write --raw "$DATA/Default.b"
size="$(stat -c %s "$DATA/Default.b")"
check "write --raw names the file's real size" grep -q "it has $size bytes, an image has 1700" "$work/stderr"
check "write --raw of a wrong size is refused (got $rc)" test "$rc" -eq 66

# The desktop program's own command line.
programmer="$(dirname "$ORVO")/orvo-programmer"
# As over SSH: no display and no platform chosen; --help and --version need none.
unset QT_QPA_PLATFORM
gui() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR ${QT_QPA_PLATFORM:+QT_QPA_PLATFORM=$QT_QPA_PLATFORM} timeout 20 "$programmer" "$@" >"$work/stdout" 2>"$work/stderr"
  rc=$?
}
gui --version
check "orvo-programmer --version without a display (got $rc)" test "$rc" -eq 0
check "orvo-programmer --version (got $rc)" grep -Eqx 'orvo-programmer [0-9]+(\.[0-9]+)+' "$work/stdout"
gui --help
check "orvo-programmer --help (got $rc)" test "$rc" -eq 0
check "orvo-programmer --help names --demo" grep -q -- '--demo' "$work/stdout"
gui
check "without a display the programmer says so: status 69, no abort (got $rc)" test "$rc" -eq 69
check "the missing display is named" grep -q "there is no display" "$work/stderr"
QT_QPA_PLATFORM=offscreen gui --no-such-option
check "an unknown option is a usage error, not a folder (got $rc)" test "$rc" -eq 64
check "the unknown option is named" grep -q "no-such-option" "$work/stderr"

finish cli_usage
