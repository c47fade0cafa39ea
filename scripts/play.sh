#!/usr/bin/env bash
# Installs what is missing, builds the release game and opens the window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target kitchora
exec ./build/release/src/frontend/kitchora "$@"
