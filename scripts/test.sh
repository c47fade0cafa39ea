#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: with the sanitizers (debug) and as
# shipped (release), since some faults show in only one of them. Warnings fail the build.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs="$(nproc)"
for preset in debug release; do
  cmake --preset "$preset" -DKITCHORA_WERROR=ON
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done
