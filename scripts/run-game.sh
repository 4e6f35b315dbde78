#!/bin/bash
# Installs what is missing, builds the game and runs it (under Xvfb when there is no display).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRUK_BUILD_TESTS=OFF
cmake --build build -j"$(nproc)"
cd build
if [ -n "${DISPLAY:-}" ]; then
  exec ./plumvale "$@"
fi
echo "No display: running the game under Xvfb (nothing is shown on screen)."
exec ../tests/support/xvfb-run.sh ./plumvale "$@"
