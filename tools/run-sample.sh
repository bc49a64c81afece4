#!/bin/sh
# Converts the sample statement quietly with the built program and prints where the QBO
# file went. Run from anywhere after the build; the program must be in build/bin.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
program="$root/build/bin/tallyvane"
input="$root/samples/sample-statement.csv"
output="$root/out/sample-statement.qbo"
if [ ! -x "$program" ]; then
  echo "run-sample: $program is missing; build the project first" >&2
  exit 1
fi
mkdir -p "$root/out"
# Settings of this run stay in a folder of its own, so the user's own are not touched.
config="$root/out/.config"
mkdir -p "$config"
if XDG_CONFIG_HOME="$config" "$program" "$input" "$output"; then
  echo "Wrote $output"
else
  echo "run-sample: the conversion failed" >&2
  exit 1
fi
