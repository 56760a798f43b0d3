#!/usr/bin/env bash
# Configures and builds the program, the tests and the benchmarks in build/;
# with targets named (bash scripts/build.sh publ_servidor), only those.
# Warnings stop the build when PUBL_WERROR=ON is in the environment, as the
# tests' script sets it: a user's own compiler may warn of more. Without
# PUBL_WERROR the build keeps the setting it was configured with (off in a new
# one), so that starting the program after the tests compiles nothing that has
# not changed, and the tests again after it nothing either.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
opcoes=(-DCMAKE_BUILD_TYPE=Release)
[ -z "${PUBL_WERROR:-}" ] || opcoes+=(-DPUBL_WERROR="$PUBL_WERROR")
cmake -S . -B build -G Ninja "${opcoes[@]}" >/dev/null
alvos=()
[ $# -eq 0 ] || alvos=(--target "$@")
cmake --build build "${alvos[@]}" -- -j"$(nproc)"
