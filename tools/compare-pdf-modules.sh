#!/bin/bash
# Holds every answer of two builds' PDF modules against each other: characters, boxes, runs,
# the text in each run, the character at points, blocks and their corners, for every PDF
# under tests/ and the two benchmark statements. Exit code 0 when every answer matched.
#   tools/compare-pdf-modules.sh OLD_BIN_FOLDER NEW_BIN_FOLDER [extra.pdf ...]
set -u
old=${1:?old module folder}
new=${2:?new module folder}
shift 2
here=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d /tmp/tallyvane-compare-modules.XXXXXX)
trap 'rm -rf "$work"' EXIT
g++ -O2 -std=c++20 -I"$here" "$here/tools/pdf-module-answers.cpp" -o "$work/answers" -ldl || exit 2
/usr/bin/python3 "$here/tests/pdf/tables/data/make_statements.py" --ruled-pages 200 "$work/ruled-200.pdf"
/usr/bin/python3 "$here/bench/make_statements.py" pdf-two-line 1090 "$work/two-line-30.pdf" >/dev/null
find "$here/tests" -name '*.pdf' | sort >"$work/files"
printf '%s\n' "$work/ruled-200.pdf" "$work/two-line-30.pdf" "$@" >>"$work/files"
differ=0
while read -r f; do
  "$work/answers" "$old" "$f" >"$work/old.txt" 2>/dev/null
  "$work/answers" "$new" "$f" >"$work/new.txt" 2>/dev/null
  if ! cmp -s "$work/old.txt" "$work/new.txt"; then
    differ=$((differ + 1))
    echo "DIFFERS: ${f#$here/}"
    diff "$work/old.txt" "$work/new.txt" | head -10
  fi
done <"$work/files"
echo "$(wc -l <"$work/files") files, $differ differ"
[ "$differ" -eq 0 ]
