#!/bin/bash
# Builds the fuzz targets with clang and runs each for N seconds (default 60) on its seed
# corpus; exits non-zero when a target finds a crash. Usage: fuzz/run.sh [seconds]
set -euo pipefail
SECONDS_PER_TARGET="${1:-60}"
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${FUZZ_BUILD_DIR:-$ROOT/build-fuzz}"
TARGETS=(fuzz_zip fuzz_xml fuzz_ole2 fuzz_openxml fuzz_ofx fuzz_qif fuzz_updatezip fuzz_xlsx fuzz_xls fuzz_pdftables fuzz_pdf fuzz_quiet)

CC=clang CXX=clang++ cmake -S "$ROOT" -B "$BUILD" -DTALLYVANE_FUZZ=ON -DTALLYVANE_TESTS=OFF \
  -DTALLYVANE_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j"${FUZZ_JOBS:-4}" --target "${TARGETS[@]}"

# Undefined behaviour ends a run as a crash does, so it is found and kept as an artifact.
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
status=0
for target in "${TARGETS[@]}"; do
  # New inputs go to a scratch folder, so a run never changes the committed seeds.
  work="$(mktemp -d)"
  echo "== $target: ${SECONDS_PER_TARGET}s"
  if ! "$BUILD/bin/$target" -max_total_time="$SECONDS_PER_TARGET" -rss_limit_mb=2048 -timeout=20 \
      -max_len=1048576 ${FUZZ_SEED:+-seed=$FUZZ_SEED} -artifact_prefix="$BUILD/$target-" "$work" "$ROOT/fuzz/corpus/$target" \
      2>"$BUILD/$target.log"; then
    echo "$target failed; see $BUILD/$target.log and $BUILD/$target-*"
    tail -40 "$BUILD/$target.log"
    status=1
  else
    tail -2 "$BUILD/$target.log"
  fi
  rm -rf "$work"
done
exit $status
