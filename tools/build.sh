#!/usr/bin/env bash
# Configures and builds into ./build (Release), using every core. Under CI a warning in the
# project's own code stops the build.
set -euo pipefail
cd "$(dirname "$0")/.."
werror=()
[ -n "${CI:-}" ] && werror=(-DTALLYVANE_WERROR=ON)
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release "${werror[@]}" "$@" >/dev/null
cmake --build build -j"$(nproc)"
