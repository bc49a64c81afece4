#!/bin/bash
# Converts every PDF under tests/ (and a generated 200-page statement) with two builds of the
# program, through both PDF libraries, and reports each QBO, message or exit code that differs.
# Server times and clock-made FITIDs are masked.
#   tools/compare-pdfs.sh [-j JOBS] OLD_PROGRAM NEW_PROGRAM [extra.pdf ...]
# Exit code 0 when every conversion matched.
set -u
jobs=1
if [ "${1:-}" = -j ]; then
  jobs=${2:?jobs}
  shift 2
fi
old=${1:?old program}
new=${2:?new program}
shift 2
here=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d /tmp/tallyvane-compare-pdfs.XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home"
for lib in Foxit PDFium; do
  mkdir -p "$work/cfg-$lib/Quillmark"
  printf '[main]\npdflib=%s\n' "$lib" >"$work/cfg-$lib/Quillmark/Tallyvane.ini"
done
big="$work/ruled-200.pdf"
/usr/bin/python3 "$here/tests/pdf/tables/data/make_statements.py" --ruled-pages 200 "$big"

# One conversion pair; prints nothing when both builds agree, else the difference. Each pair
# works in its own folder so that pairs can run side by side.
compare_one() {  # index library pdf
  local dir="$work/run-$1" lib=$2 f=$3 tag prog
  mkdir -p "$dir"
  for tag in old new; do
    prog=$old
    [ "$tag" = new ] && prog=$new
    HOME="$work/home" XDG_CONFIG_HOME="$work/cfg-$lib" QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 \
      "$prog" "$f" "$dir/$tag.qbo" >"$dir/$tag.out" 2>&1
    echo "exit $?" >>"$dir/$tag.out"
    sed -E 's/^<DTSERVER>[^\r]*/<DTSERVER>-/; s/^<FITID>R[0-9]{14,}(\r?)$/<FITID>R-\1/' \
      "$dir/$tag.qbo" >"$dir/$tag.masked" 2>/dev/null
    cat "$dir/$tag.out" >>"$dir/$tag.masked"
  done
  if ! cmp -s "$dir/old.masked" "$dir/new.masked"; then
    echo "DIFFERS ($lib): ${f#$here/}"
    diff "$dir/old.masked" "$dir/new.masked" | head -20
  fi
  rm -rf "$dir"
}
export -f compare_one
export old new work here

{ find "$here/tests" -name '*.pdf' | sort; echo "$big"; printf '%s\n' "$@"; } | grep -v '^$' |
  awk '{ print NR * 2 - 1 "\tFoxit\t" $0; print NR * 2 "\tPDFium\t" $0 }' >"$work/list"
count=$(wc -l <"$work/list")
# Output of each pair is gathered whole, so that parallel pairs never interleave their lines.
tr '\n' '\0' <"$work/list" |
  xargs -0 -P "$jobs" -I{} bash -c 'IFS=$'"'"'\t'"'"' read -r i lib f <<<"$1"; out=$(compare_one "$i" "$lib" "$f"); [ -n "$out" ] && printf "%s\n" "$out" >"$work/report-$i"; true' _ {}
differ=0
for r in $(ls "$work" | grep '^report-' | sort -t- -k2 -n); do
  cat "$work/$r"
  differ=$((differ + 1))
done
echo "$count conversions, $differ differ"
[ "$differ" -eq 0 ]
