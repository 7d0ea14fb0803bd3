#!/usr/bin/env bash
# Installs the Debian 12 packages the build and the tests need, when any is missing; with
# --tests also the PostgreSQL server the history's tests start (a desk that only runs the
# programmer gets no database server of its own).
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-serialport-dev libhidapi-dev libsodium-dev
  libgtest-dev tzdata xvfb xauth poppler-utils fonts-dejavu-extra
  dpkg-dev file desktop-file-utils qt6-translations-l10n groff-base lintian mandoc
  shared-mime-info libglib2.0-bin
  libqt6sql6-sqlite libqt6sql6-psql
)
[ "${1:-}" = "--tests" ] && packages+=(postgresql)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
