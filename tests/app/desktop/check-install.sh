#!/usr/bin/env bash
# The desktop entry passes desktop-file-validate and names every statement type the program
# opens; `cmake --install` puts the program, its window, network and PDF modules beside it, a link on the
# command path, the entry, the MIME types and the icon where the freedesktop rules say.
#   check-install.sh SOURCE-FOLDER BUILD-FOLDER
set -euo pipefail
src=$1
build=$2
fail() { echo "check-install: $*" >&2; exit 1; }
command -v desktop-file-validate >/dev/null || fail "desktop-file-validate is missing (tools/setup.sh installs desktop-file-utils)"

entry="$src/resources/desktop/tallyvane.desktop"
desktop-file-validate "$entry" || fail "the desktop entry is not valid"
# One statement type per row: extension and MIME type.
while read -r ext type; do
  grep -q "^MimeType=.*\\b${type//./\\.};" "$entry" || fail "the entry does not open .$ext ($type)"
done <<'TYPES'
csv text/csv
xls application/vnd.ms-excel
xlsx application/vnd.openxmlformats-officedocument.spreadsheetml.sheet
pdf application/pdf
ofx application/x-ofx
qfx application/vnd.intu.qfx
qbo application/vnd.intu.qbo
qif application/x-qw
TYPES
# A file manager hands one file: two would make a command line that converts.
grep -q '^Exec=tallyvane %f$' "$entry" || fail "the entry must start the program with one file"

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install failed"
libdir=$(cd "$prefix" && ls -d lib*/tallyvane lib/*/tallyvane 2>/dev/null | head -1)
[ -n "$libdir" ] || fail "no program folder under $prefix/lib"
for f in tallyvane libtallyvane_window.so libtallyvane_http.so libtallyvane_recalc.so libtallyvane_pdfchar.so libtallyvane_pdfblock.so; do
  [ -f "$prefix/$libdir/$f" ] || fail "$libdir/$f is not installed"
done
[ -x "$prefix/$libdir/tallyvane" ] || fail "the program is not executable"
[ -L "$prefix/bin/tallyvane" ] || fail "bin/tallyvane is not a link"
[ "$(readlink -f "$prefix/bin/tallyvane")" = "$(readlink -f "$prefix/$libdir/tallyvane")" ] ||
  fail "bin/tallyvane does not lead to the program"
case "$(readlink "$prefix/bin/tallyvane")" in /*) fail "the link is absolute" ;; esac
desktop-file-validate "$prefix/share/applications/tallyvane.desktop" || fail "the installed entry is not valid"
python3 -c 'import sys, xml.dom.minidom; xml.dom.minidom.parse(sys.argv[1])' \
  "$prefix/share/mime/packages/tallyvane.xml" || fail "the MIME package is not well-formed"
[ -f "$prefix/share/icons/hicolor/scalable/apps/tallyvane.svg" ] || fail "the scalable icon is missing"
for size in 16 24 32 48 64 128 256; do
  png="$prefix/share/icons/hicolor/${size}x${size}/apps/tallyvane.png"
  [ -f "$png" ] || fail "the ${size}px icon is missing"
  # The PNG's header says its size.
  dims=$(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print("%dx%d" % struct.unpack(">II", d[16:24]))' "$png")
  [ "$dims" = "${size}x${size}" ] || fail "the ${size}px icon is $dims"
done
echo "check-install: the desktop entry and the installed tree are in order"
