#!/usr/bin/env bash
# Builds everything and runs the whole test suite without a display.
set -euo pipefail
cd "$(dirname "$0")/.."
# Warnings are fatal here, and so in CI.
PUBL_WERROR=ON bash scripts/build.sh
export QT_QPA_PLATFORM=offscreen
cd build
ctest --output-on-failure -j"$(nproc)"
