#!/bin/bash
# match-reference.sh SHOT NAME [FAILURES [X0,Y0,X1,Y1 ...]]: compares the screenshot SHOT
# with the committed reference image reference/NAME.png beside this folder, leaving out
# the given rectangles (things that move on their own). Pixels whose colour differs by
# more than the fuzz count as different; more than the allowed number of them fails,
# and the shot and a picture of the differences are left in FAILURES (when not empty)
# as NAME.png and NAME-diff.png.
# With RUK_REFRESH_REFERENCES=1 the shot becomes the new reference instead
# (scripts/refresh-references.sh).
set -u
SHOT=$1
NAME=$2
FAILURES=${3:-}
shift $(( $# < 3 ? $# : 3 ))
# ImageMagick drawing of the left-out rectangles, painted black on both pictures.
masks=()
for box in "$@"; do
  [[ "$box" =~ ^[0-9]+,[0-9]+,[0-9]+,[0-9]+$ ]] || { echo "bad rectangle '$box'" >&2; exit 1; }
  masks+=(-draw "rectangle ${box}")
done
REFERENCE="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/reference/$NAME.png"
# llvmpipe draws the same frame the same way; the fuzz absorbs rounding in blending,
# the pixel allowance a blinking text cursor.
FUZZ=${RUK_REFERENCE_FUZZ:-6%}
ALLOWED=${RUK_REFERENCE_PIXELS:-600}

if [ "${RUK_REFRESH_REFERENCES:-0}" = 1 ]; then
  mkdir -p "$(dirname "$REFERENCE")"
  convert "$SHOT" -strip "PNG24:$REFERENCE" || { echo "can't write $REFERENCE" >&2; exit 1; }
  echo "reference $NAME refreshed"
  exit 0
fi
[ -f "$REFERENCE" ] || { echo "no reference image $REFERENCE (scripts/refresh-references.sh makes it)" >&2; exit 1; }
size_shot=$(identify -format "%wx%h" "$SHOT") || exit 1
size_reference=$(identify -format "%wx%h" "$REFERENCE") || exit 1
if [ "$size_shot" != "$size_reference" ]; then
  echo "$NAME: the screenshot is $size_shot, the reference $size_reference" >&2
  exit 1
fi
diff_image=$(mktemp --suffix=.png)
shot_masked=$(mktemp --suffix=.png)
reference_masked=$(mktemp --suffix=.png)
trap 'rm -f "$diff_image" "$shot_masked" "$reference_masked"' EXIT
convert "$SHOT" -fill black "${masks[@]}" "$shot_masked" || exit 1
convert "$REFERENCE" -fill black "${masks[@]}" "$reference_masked" || exit 1
# compare prints the count on stderr and exits 1 when the pictures differ at all.
different=$(compare -metric AE -fuzz "$FUZZ" "$shot_masked" "$reference_masked" "$diff_image" 2>&1 >/dev/null)
different=${different%% *}
if ! [[ "$different" =~ ^[0-9]+$ ]]; then
  echo "$NAME: compare failed: $different" >&2
  exit 1
fi
if [ "$different" -gt "$ALLOWED" ]; then
  echo "$NAME: $different pixels differ from the reference (at most $ALLOWED allowed, fuzz $FUZZ)" >&2
  if [ -n "$FAILURES" ]; then
    mkdir -p "$FAILURES"
    cp "$SHOT" "$FAILURES/$NAME.png"
    cp "$diff_image" "$FAILURES/$NAME-diff.png"
    echo "$NAME: the screenshot and the differences are in $FAILURES" >&2
  fi
  exit 1
fi
exit 0
