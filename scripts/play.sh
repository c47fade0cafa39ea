#!/usr/bin/env bash
# Installs what is missing, builds the release game and the headless driver, and opens the window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target kitchora kitchora_headless
exec ./build/release/src/frontend/kitchora "$@"
