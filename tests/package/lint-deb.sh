#!/usr/bin/env bash
# Runs Debian's own checker on the package that check-deb.sh built (BUILD_DIR/package-check/):
# no error and no warning with lintian's default profile, and none of its notes on missing
# hardening or on sections a package should strip. Exits 77 (skipped) where lintian is missing.
# Usage: lint-deb.sh BUILD_DIR
set -euo pipefail
build="$1"
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v lintian >/dev/null || { echo "lintian is not installed: the package is not linted"; exit 77; }

debs=("$build"/package-check/orvo-programmer_*.deb)
[ -f "${debs[0]}" ] || fail "no package in $build/package-check (check-deb.sh builds it)"
report="$(lintian --display-info --fail-on error,warning "${debs[0]}" 2>&1)" ||
  fail "lintian finds errors or warnings in $(basename "${debs[0]}"):"$'\n'"$report"
notes="$(grep -E '^I: [^ ]+: (hardening-no-|binary-has-unneeded-section)' <<<"$report" || true)"
[ -z "$notes" ] || fail "the binaries lack hardening or carry sections to strip:"$'\n'"$notes"
[ -z "$report" ] || echo "$report"
echo "lintian ok: $(basename "${debs[0]}")"
