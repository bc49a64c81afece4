#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the benchmarks need.
# Runs unattended (no prompts); as root, or through sudo when that is available.
set -euo pipefail

packages=(
  cmake g++ make pkg-config git
  qt6-base-dev libgl-dev qt6-translations-l10n
  zlib1g-dev libsodium-dev openssl nettle-dev libicu-dev libmimalloc-dev
  libpoppler-cpp-dev libpoppler-private-dev
  libmupdf-dev libmujs-dev libgumbo-dev libopenjp2-7-dev libjbig2dec0-dev libjpeg-dev libharfbuzz-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  python3 python3-ofxparse opensp libofx7 ofx
  libxlsxwriter-dev python3-openpyxl python3-xlrd
  poppler-utils qpdf python3-reportlab fonts-dejavu-core icu-devtools unzip mupdf-tools
  xlsx2csv catdoc python3-xlrd python3-pandas
  libixion-dev libboost-dev gnumeric
  clang libclang-rt-14-dev
  desktop-file-utils librsvg2-bin
)

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then as_root=(sudo); else echo "setup: run as root" >&2; exit 1; fi
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
fi
