#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: with the sanitizers (debug) and as
# shipped (release), since some faults show in only one of them. Warnings fail the build.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs="$(nproc)"
bash scripts/check_format.sh
# Game code must build without the window library, so an SDL include outside src/frontend fails here.
cmake -S . -B build/nowindow -G Ninja -DCMAKE_BUILD_TYPE=Release -DKITCHORA_FRONTEND=OFF \
  -DKITCHORA_TESTS=OFF -DKITCHORA_BENCH=OFF -DKITCHORA_WERROR=ON
cmake --build build/nowindow -j "$jobs"
for preset in debug release; do
  cmake --preset "$preset" -DKITCHORA_WERROR=ON
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done
