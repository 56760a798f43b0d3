#!/usr/bin/env bash
# Builds everything and runs the whole test suite without a display.
set -euo pipefail
cd "$(dirname "$0")/.."
# Warnings are fatal here, and so in CI.
PUBL_WERROR=ON bash scripts/build.sh
export QT_QPA_PLATFORM=offscreen
# The tests that need a server find it by the PUBL_PG_* settings; it goes at
# the end whatever the tests did.
ENSAIO="$PWD/scripts/servidor-ensaio.sh"
PUBL_PG_PASTA=""
trap '[ -z "$PUBL_PG_PASTA" ] || bash "$ENSAIO" para "$PUBL_PG_PASTA"' EXIT
# A server that does not start stops the run here, rather than skip its tests.
ajustes=$(bash "$ENSAIO" inicia)
eval "$ajustes"
cd build
ctest --output-on-failure -j"$(nproc)"
