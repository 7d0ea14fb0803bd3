# Shared by every end-to-end script: a scratch folder removed on exit, and checks that count
# their failures instead of stopping at the first.

work="$(mktemp -d)"
failures=0
cleanup_steps=()
trap 'for step in "${cleanup_steps[@]}"; do eval "$step"; done; rm -rf "$work"' EXIT
# The program's per-user folders (and the backups before each write) stay in the scratch folder.
export ORVO_DATA_ROOT="$work/data-root" ORVO_DOCUMENTS_ROOT="$work/documents-root"

check() {  # description, then a command that must succeed
  local what="$1"; shift
  if ! "$@"; then echo "FAIL: $what"; failures=$((failures + 1)); fi
}

finish() {  # name of the script
  [ "$failures" -eq 0 ] && echo "$1: all checks passed"
  exit $((failures > 0))
}

expect_status() {  # description, expected status, orvo's arguments; leaves its output in $work
  local what="$1" expected="$2"; shift 2
  "$ORVO" "$@" >"$work/stdout" 2>"$work/stderr"
  local rc=$?
  if [ "$rc" -ne "$expected" ]; then
    echo "FAIL: $what: status $rc, expected $expected"; cat "$work/stderr"; failures=$((failures + 1))
  fi
}
