#!/bin/bash
# Plays the levels through the window to their wins, as a player would: every level's proof
# (tests/system/levels/*.sh) and the proof of levels 1 and 2 (tests/system/win_first_level.sh,
# in full screen, then again in a 4:3 window), each with PLAY_TO_WIN=1 under a private Xvfb
# server with a 16:9 screen of 1366 x 768 (the 4:3 window's on a screen of its own), one after
# another. Prints a table: per level won or failed, the game
# seconds of the win, its stars, the level's gold and silver times, and the wall time of
# its proof. Each proof's output and screenshots stay in the build folder
# ("play-levels/NAME.log", the proof's own screenshot folder).
# It builds first what the proofs need: in a RelWithDebInfo build of its own (build-levels
# beside the sources), or in the build folder given. The build and the games keep to the
# cores PLAY_CPUS (2-7), the build to PLAY_JOBS jobs (3). Names after the build folder play only
# those proofs (e.g. "win_first_level level3"), so that two runs can share the machine.
#   scripts/play-levels.sh [BUILD_FOLDER [PROOF...]]
set -u
ROOT=$(cd "$(dirname "$0")/.." && pwd)
PLAY_CPUS=${PLAY_CPUS:-2-7}
if [ -z "${PLAY_PINNED:-}" ]; then
  exec env PLAY_PINNED=1 taskset -c "$PLAY_CPUS" bash "$0" "$@"
fi
if [ $# -ge 1 ]; then
  BUILD=$(cd "$1" && pwd) || exit 1
else
  BUILD="$ROOT/build-levels"
  cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRUK_SANITIZE=OFF > /dev/null || exit 1
fi
OUT="$BUILD/play-levels"
mkdir -p "$OUT"
cmake --build "$BUILD" -j"${PLAY_JOBS:-3}" --target plumvale data_packs x11_close window_box pixels > "$OUT/build.log" 2>&1 ||
  { tail -30 "$OUT/build.log"; exit 1; }

CONFIG="$ROOT/data/game/GameConfig.xml"
# level_times N: level N's gold and silver times in seconds, as "gold silver".
level_times() {
  grep -o '<Level t1="[0-9]*" t2="[0-9]*"' "$CONFIG" | sed -n "$1p" | sed 's/.*t1="\([0-9]*\)" t2="\([0-9]*\)"/\1 \2/'
}

# play NAME SCRIPT LEVELS [VAR=VALUE...]: runs the proof SCRIPT to the wins of LEVELS ("1 2")
# and adds a row per level to ROWS.
ROWS=()
shift $(($# > 0 ? 1 : 0))
CHOSEN=" $* "
play() {
  local name=$1 script=$2 levels=$3 start status wall level won seconds stars gold silver
  shift 3
  [ "$CHOSEN" = "  " ] || [[ "$CHOSEN" == *" $name "* ]] || return 0
  echo "playing $name ..." >&2
  start=$SECONDS
  (cd "$BUILD" && env PLAY_TO_WIN=1 RUK_XVFB_SCREEN=1366x768 ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}" "$@" \
    "$ROOT/tests/support/xvfb-run.sh" bash "$script" "$BUILD") > "$OUT/$name.log" 2>&1
  status=$?
  wall=$((SECONDS - start))
  for level in $levels; do
    won=$(grep -E "^level $level won in " "$OUT/$name.log" | tail -n 1)
    read -r gold silver <<< "$(level_times "$level")"
    if [ -n "$won" ]; then
      # "level N won in S s of game time (gold G s, silver V s) with K stars"
      read -r seconds stars <<< "$(awk '{ print $5, $(NF - 1) }' <<< "$won")"
      ROWS+=("$(printf '%5d  %-6s %6s %5s %6s %6s %8d  %s' "$level" won "$seconds" "$stars" "$gold" "$silver" "$wall" "$name")")
    else
      ROWS+=("$(printf '%5d  %-6s %6s %5s %6s %6s %8d  %s (status %d)' "$level" failed - - "$gold" "$silver" "$wall" "$name" "$status")")
    fi
  done
}

play win_first_level "$ROOT/tests/system/win_first_level.sh" "1 2" RUK_WINDOW_MANAGER=1
play win_first_level_4x3 "$ROOT/tests/system/win_first_level.sh" "1 2" RUK_XVFB_SCREEN=1280x1024
for script in "$ROOT"/tests/system/levels/*.sh; do
  name=$(basename "$script" .sh)
  play "$name" "$script" "${name#level}"
done

printf '%5s  %-6s %6s %5s %6s %6s %8s  %s\n' level result game-s stars gold silver wall-s proof
printf '%s\n' "${ROWS[@]}" | sort -n
