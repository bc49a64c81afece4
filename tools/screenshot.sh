#!/usr/bin/env bash
# Takes screenshots of the built program's main window under a virtual X display, so anyone
# can look at the window as a user sees it. Needs the Debian packages xvfb and imagemagick.
#
#   tools/screenshot.sh [output-folder] [language]
#
# For each screen size (1024x768, 1280x800 and 1920x1080) it shows the window with the sample
# statement and with a made-up statement of 5,000 rows, and writes one PNG per case. The
# settings of these runs live in a folder of their own; the user's own are not touched.
# With a language code (de, ru, pl...) the window starts in that language and the file
# names carry the code.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program="$root/build/bin/tallyvane"
out=${1:-"$root/out/screenshots"}
language=${2:-}
if [ ! -x "$program" ]; then
  echo "screenshot: $program is missing; build the project first" >&2
  exit 1
fi
for tool in xvfb-run import; do
  command -v "$tool" >/dev/null || { echo "screenshot: $tool is missing (apt-get install xvfb imagemagick)" >&2; exit 1; }
done
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A statement of 5,000 rows over three years, with long payees and memos.
big="$work/big-statement.csv"
awk 'BEGIN {
  srand(7);
  print "Date,Description,Memo,Amount,Balance";
  split("CORNER COFFEE ROASTERS|CITY WATER UTILITY|PAYROLL ACME WIDGETS LIMITED|NORTHERN HARDWARE AND GARDEN SUPPLY|ONLINE TRANSFER TO SAVINGS ACCOUNT ENDING 4411|GROCERY MARKET #221", payee, "|");
  balance = 10000;
  for (i = 0; i < 5000; i++) {
    m = 1 + int(i / 140) % 12; d = 1 + i % 28; y = 2023 + int(i / 1700);
    amount = (i % 7 == 0) ? 1820.00 : -(1 + (i * 37) % 250 + (i % 100) / 100);
    balance += amount;
    printf "%02d/%02d/%04d,%s,Card purchase reference %06d at terminal %d,%.2f,%.2f\n", m, d, y, payee[1 + i % 6], i, i % 13, amount, balance;
  }
}' >"$big"

shoot() {  # size name [statement]
  local size=$1 name=$2 file=${3:-}
  local config="$work/config-$name-$size"
  mkdir -p "$config/Quillmark"
  # Not a first run, so the tips window stays closed; the window size is the program's own.
  printf '[main]\ninstalled=46000\n' >"$config/Quillmark/Tallyvane.ini"
  [ -n "$language" ] && printf 'language=%s\n' "$language" >>"$config/Quillmark/Tallyvane.ini"
  [ -n "$language" ] && name="$name-$language"
  local args=()
  [ -n "$file" ] && args=("$file")
  XDG_CONFIG_HOME="$config" xvfb-run -a -s "-screen 0 ${size}x24" bash -c '
    "$1" "${@:3}" & pid=$!
    sleep 6
    import -window root "$2"
    kill "$pid"; wait "$pid" 2>/dev/null || true' _ "$program" "$out/$name-$size.png" "${args[@]}"
  echo "$out/$name-$size.png"
}

for size in 1024x768 1280x800 1920x1080; do
  shoot "$size" sample "$root/samples/sample-statement.csv"
  shoot "$size" big "$big"
done
