#!/bin/bash
# Measures, under a private Xvfb server, how long the game takes from launch to its first
# shown frame and how much CPU it uses idle in the main menu. Figures only: it checks
# nothing. Run it on a quiet machine for comparable numbers.
#   scripts/measure-performance.sh BUILD_DIR [LAUNCHES] [IDLE_SECONDS]
set -u
if [ -z "${DISPLAY_OWNED:-}" ]; then
  exec env DISPLAY_OWNED=1 "$(dirname "$0")/../tests/support/xvfb-run.sh" bash "$0" "$@"
fi
BUILD=$(cd "${1:?build folder}" && pwd)
LAUNCHES=${2:-5}
IDLE_SECONDS=${3:-10}
# The whole-program tests' steps: start_game, skip_logos, create_player, fail.
source "$(dirname "$0")/../tests/system/lib/common.sh" "$BUILD"

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Launch to first frame: from the moment the game is started until its log reports the
# first frame (polled every 5 ms), and the game's own figure from that line.
echo "launch to first shown frame (ms): outside, as logged"
for run in $(seq "$LAUNCHES"); do
  start=$(now_ms)
  start_game "launch$run"
  log="$WORK/launch$run/ruk.log"
  until grep -q "first frame shown after launch" "$log" 2>/dev/null; do
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before its first frame"
    sleep 0.005
  done
  outside=$(($(now_ms) - start))
  inside=$(grep -o "first frame shown after launch [0-9]* ms" "$log" | grep -o "[0-9]* ms")
  echo "  run $run: $outside ms, $inside"
  grep "Start-up:" "$log" | sed 's/^[0-9:]* *//; s/^/      /'
  kill "$GAME_PID"; wait "$GAME_PID" 2>/dev/null
done

# CPU idle in the main menu: user and system time of the process and of its main thread
# over the period, from /proc, as a share of one core.
ticks() { awk '{ print $14 + $15 }' "$1"; }
start_game idle
log="$WORK/idle/ruk.log"
wait_for_text "$log" "-*- Initialize main loop -*-"
skip_logos "$log"
create_player "$log" Idle
sleep 2
hz=$(getconf CLK_TCK)
process_before=$(ticks "/proc/$GAME_PID/stat")
main_before=$(ticks "/proc/$GAME_PID/task/$GAME_PID/stat")
sleep "$IDLE_SECONDS"
process_after=$(ticks "/proc/$GAME_PID/stat")
main_after=$(ticks "/proc/$GAME_PID/task/$GAME_PID/stat")
echo "idle in the main menu over ${IDLE_SECONDS} s, share of one core:"
echo "  process: $(((process_after - process_before) * 100 / hz / IDLE_SECONDS))%"
echo "  main thread: $(((main_after - main_before) * 100 / hz / IDLE_SECONDS))%"
kill "$GAME_PID"; wait "$GAME_PID" 2>/dev/null
