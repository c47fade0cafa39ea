#!/usr/bin/env bash
# Fails listing every C++ source that the repository's .clang-format would change.
set -euo pipefail
cd "$(dirname "$0")/.."
count="$(git ls-files '*.cpp' '*.h' | wc -l)"
bad="$(git ls-files -z '*.cpp' '*.h' | xargs -0 -n 40 -P "$(nproc)" clang-format --dry-run 2>&1 |
  sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' | sort -u)"
if [ -n "$bad" ]; then
  echo "Not formatted (run clang-format -i on them):"
  echo "$bad" | sed 's/^/  /'
  exit 1
fi
echo "Format: $count sources clean"
