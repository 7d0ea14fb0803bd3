#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test suite; the history's tests get throwaway
# PostgreSQL servers (scripts/postgres-for-tests.sh), stopped again at the end.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${ORVO_BUILD_DIR:-$root/build}"
"$root/scripts/install-deps.sh" --tests
"$root/scripts/build.sh"
source "$root/scripts/postgres-for-tests.sh"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" --timeout 300
