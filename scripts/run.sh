#!/usr/bin/env bash
# Installs what is missing, builds, and starts the programmer (arguments go to it: an optional
# configuration directory, --demo, --trace).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${ORVO_BUILD_DIR:-$root/build}"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
exec "$build/orvo-programmer" "$@"
