#!/bin/bash
# Converts every PDF under tests/ (and a generated 200-page statement) with two builds of the
# program, through both PDF libraries, and reports each QBO, message or exit code that differs.
# Server times and clock-made FITIDs are masked.
#   tools/compare-pdfs.sh OLD_PROGRAM NEW_PROGRAM [extra.pdf ...]
# Exit code 0 when every conversion matched.
set -u
old=${1:?old program}
new=${2:?new program}
shift 2
here=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d /tmp/tallyvane-compare-pdfs.XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home"
big="$work/ruled-200.pdf"
/usr/bin/python3 "$here/tests/pdf/tables/data/make_statements.py" --ruled-pages 200 "$big"
mapfile -t files < <(find "$here/tests" -name '*.pdf' | sort)
files+=("$big" "$@")
mask() { sed -E 's/^<DTSERVER>[^\r]*/<DTSERVER>-/; s/^<FITID>R[0-9]{14,}(\r?)$/<FITID>R-\1/' "$1" 2>/dev/null; }
run() {  # program library pdf tag
  local cfg="$work/cfg-$4"
  mkdir -p "$cfg/Quillmark"
  printf '[main]\npdflib=%s\n' "$2" >"$cfg/Quillmark/Tallyvane.ini"
  rm -f "$work/$4.qbo"
  HOME="$work/home" XDG_CONFIG_HOME="$cfg" QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 \
    "$1" "$3" "$work/$4.qbo" >"$work/$4.out" 2>&1
  echo "exit $?" >>"$work/$4.out"
}
differ=0
count=0
for f in "${files[@]}"; do
  for lib in Foxit PDFium; do
    run "$old" "$lib" "$f" old
    run "$new" "$lib" "$f" new
    count=$((count + 1))
    if ! cmp -s <(mask "$work/old.qbo") <(mask "$work/new.qbo") || ! cmp -s "$work/old.out" "$work/new.out"; then
      differ=$((differ + 1))
      echo "DIFFERS ($lib): ${f#$here/}"
      diff <(mask "$work/old.qbo"; cat "$work/old.out") <(mask "$work/new.qbo"; cat "$work/new.out") | head -20
    fi
  done
done
echo "$count conversions, $differ differ"
[ "$differ" -eq 0 ]
