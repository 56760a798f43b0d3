#!/usr/bin/env bash
# Configures and builds the program, the tests and the benchmarks in build/;
# with targets named (bash scripts/build.sh publ_servidor), only those.
# Warnings stop the build only when PUBL_WERROR=ON is in the environment, as
# the tests' script sets it: a user's own compiler may warn of more.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DPUBL_WERROR="${PUBL_WERROR:-OFF}" >/dev/null
alvos=()
[ $# -eq 0 ] || alvos=(--target "$@")
cmake --build build "${alvos[@]}" -- -j"$(nproc)"
