#!/usr/bin/env bash
# Installs the Debian packages the suite needs to build, test and run. Safe to run again.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-dev
  libcurl4-openssl-dev libpcre2-dev libssl-dev zlib1g-dev libbrotli-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev nlohmann-json3-dev
  qt6-base-dev qt6-svg-dev libgl-dev xvfb xauth fonts-wqy-microhei
  python3 python3-jieba python3-lxml python3-readability
  libsqlite3-dev sqlite3 libpq-dev postgresql libxlsxwriter-dev python3-openpyxl
  qt6-charts-dev libqt6opengl6-dev qt6-translations-l10n lintian systemd clang-format
  dpkg-dev file  # the Debian package: dpkg-shlibdeps finds its run-time dependencies
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "setup: installing ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
