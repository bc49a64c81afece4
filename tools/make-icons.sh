#!/usr/bin/env bash
# Renders resources/icons/tallyvane.svg into the PNG sizes the desktop and the window use.
# Needs rsvg-convert (Debian package librsvg2-bin); the PNGs are committed, so a build does not.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
svg="$root/resources/icons/tallyvane.svg"
command -v rsvg-convert >/dev/null || { echo "make-icons: rsvg-convert is missing (apt-get install librsvg2-bin)" >&2; exit 1; }
for size in 16 24 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" -o "$root/resources/icons/tallyvane-$size.png" "$svg"
done
echo "Wrote the icons in $root/resources/icons"
