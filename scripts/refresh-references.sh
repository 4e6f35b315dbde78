#!/bin/bash
# Takes the reference images of the screenshot tests again after a deliberate change of
# the look: runs those tests with RUK_REFRESH_REFERENCES=1, which makes each screenshot
# the new reference (tests/system/reference). Look at the pictures, then commit them.
#   scripts/refresh-references.sh [BUILD_FOLDER]   (default build-test)
set -euo pipefail
BUILD=$(cd "${1:-build-test}" && pwd)
cmake --build "$BUILD" --target plumvale ruk_window_tests x11_close data_packs
cd "$BUILD"
RUK_REFRESH_REFERENCES=1 ASAN_OPTIONS=detect_leaks=0 \
  ctest -R 'system\.start_screen_menu$|SelectProfile\.LooksLikeItsReferenceImage$' --output-on-failure
git -C "$(dirname "$0")/.." status --short tests/system/reference
