# A new player's Start opens level 1: the level loads step by step behind the main menu's
# fade and comes onto the screen with its background, water, plots and road tiles, and
# nothing is logged as an error or a warning on the way.
source "$(dirname "$0")/lib/common.sh"

start_game player
LOG="$WORK/player/ruk.log"
wait_for_text "$LOG" "-*- Initialize main loop -*-"
skip_logos "$LOG"
create_player "$LOG" Nell
point_at 1000 20
wait_settled 512 330 200 60
shot menu
press_play "$LOG" "cMainMenu: level 1 of district 0 starts"
enter_level "$LOG" 1
skip_comic "$LOG"
point_at 1000 20
# The level's first tip starts it: once its plate stands still the level has come in.
wait_for_tip_plate "$LOG" 0 330 200
shot level1

# cell_at X Y: the window pixel of the centre of level cell (X, Y) on the level's grid.
cell_at() { echo "$((512 + 32 * $1 - 32 * $2)) $((90 + 16 * $1 + 16 * $2))"; }
# The road's tiles along its lanes: grey.
for x in 7 10 13; do
  read -r r g b <<< "$(rgb "$WORK/level1.png" $(cell_at "$x" 9))"
  [ "$r" -lt 140 ] && [ $((r - b)) -lt 20 ] && [ $((b - r)) -lt 20 ] && [ $((g - b)) -lt 20 ] ||
    fail "no road at cell $x 9 ($r $g $b)"
done
# The water under the level's platform: blue.
read -r r g b <<< "$(rgb "$WORK/level1.png" $(cell_at 8 6))"
[ $((b - r)) -gt 60 ] || fail "no water at cell 8 6 ($r $g $b)"
# The background, the plots with their fences and the first tutorial tip as they should be;
# the tip starts the level, so the clock runs, and its arrow bobs.
match_reference level1 190,15,275,95 100,140,180,190

grep -F "Error:" "$LOG" && fail "an error was logged"
# A machine without a sound card runs without sound; nothing else may warn.
grep -F "Warning:" "$LOG" | grep -vF "Sound system not initialized" && fail "a warning was logged"
close_game "$LOG"
wait_for_exit "$GAME_PID"
[ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS"
grep -F "Error:" "$LOG" && fail "an error was logged on the way out"
echo "first_level: ok"
