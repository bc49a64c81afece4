#!/usr/bin/env bash
# Runs the table of hostile inputs against the program built with AddressSanitizer and
# UBSan. Both come from the fuzz build, whose libraries carry the sanitizers already, so
# only the program and the table's own files are compiled here. A sanitizer report (memory
# error, undefined behaviour, leak) ends the program with an abort, which fails its case.
# Usage: tools/hostile-sanitized.sh [extra GoogleTest arguments]
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${FUZZ_BUILD_DIR:-$ROOT/build-fuzz}"

CC=clang CXX=clang++ cmake -S "$ROOT" -B "$BUILD" -DTALLYVANE_FUZZ=ON -DTALLYVANE_TESTS=OFF \
  -DTALLYVANE_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j"${FUZZ_JOBS:-$(nproc)}" --target tallyvane hostile_tests

export QT_QPA_PLATFORM=offscreen
# The same rules for the table's own process; the table gives the program its options.
export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="halt_on_error=1:abort_on_error=1:print_stacktrace=1"
"$BUILD/bin/hostile_tests" "$@"
