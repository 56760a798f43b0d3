#!/usr/bin/env bash
# Installs every Debian package that the build, the program and the tests need.
# Does nothing when they are all present.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6svg6
  qt6-charts-dev libqt6opengl6-dev libgl-dev libegl-dev libglx-dev libvulkan-dev
  qt6-qpa-plugins qt6-translations-l10n
  libsqlite3-dev libcurl4-openssl-dev libxlsxwriter-dev libicu-dev
  postgresql libpq-dev libqt6sql6-psql
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  fonts-liberation2 poppler-utils unzip xvfb xauth
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
