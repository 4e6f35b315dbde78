# A player who has won level 1 with gold: Start opens the district map under the resting
# pointer, on level 2's button, whose tip shows and goes once the pointer leaves the button. On
# the first district, where level 1 wears its gold look with its stars, level 2 is open and level 3
# still closed; the repute hint "?" tells what repute is. On the second district the
# locked level 7 opens the unlock dialog, and once it is closed the level no longer looks
# pressed. Back on the first district a drag that starts on level 2 turns the page and
# starts nothing; a click on level 2 leads through the loading screen into level 2, which
# comes onto the screen. Nothing is logged as an error on the way.
source "$(dirname "$0")/lib/common.sh"

LOG="$WORK/player/ruk.log"
# The rims of the first three level buttons on the first district's page.
LEVEL1_RIM="222 300"
LEVEL2="512 320"
LEVEL2_RIM="472 320"
LEVEL3_RIM="722 300"
# The middle star over level 1's medal.
LEVEL1_STAR="261 261"
REPUTE_HINT="960 36"
# A box of 150 × 14 pixels inside level 2's tip.
LEVEL2_TIP="150x14+550+342"
RIGHT_ARROW="980 400"
LEFT_ARROW="44 400"
LEVEL7="262 300"
# A bare part of level 7's face, and the unlock dialog's Close.
LEVEL7_FACE="240 320"
UNLOCK_CLOSE="602 538"

# A new player, then the game closes.
new_player_left "$LOG" Nell

# The player's profile as a won level 1 leaves it.
won='<prop Name="LR1" Val="4" Type="Int"/><prop Name="LR2" Val="1" Type="Int"/>'
won+='<prop Name="DR0" Val="3" Type="Int"/><prop Name="MaxFinishedLvl" Val="1" Type="Int"/>'
won+='<prop Name="Counter" Val="1" Type="Int"/>'
# Level 7 opened ahead of its lock: it needs more stars than the player has.
won+='<prop Name="LR7" Val="1" Type="Int"/>'
add_to_profiles "$won"

# plate_pixels NAME: the pixels of a tip's light plate in the box of level 2's tip (right
# of the button, over the meadow) in screenshot NAME; the plate fills the box.
plate_pixels() {
  "$TOOLS/pixels" "$WORK/$1.png" --crop "$LEVEL2_TIP" |
    awk -F'[(),]' 'NR > 1 && $3 > 235 && $4 > 220 && $5 > 180 { n++ } END { print n + 0 }'
}
level2_tip_shown() { [ "$(plate_pixels "$1")" -ge 1800 ]; }
level2_tip_gone() { [ "$(plate_pixels "$1")" -lt 100 ]; }

# Start was pressed where level 2's button comes: the map opens under the resting pointer,
# level 2's tip shows beside the button, and it goes when the pointer leaves for a bare
# part of the map.
returning_player_plays "$LOG" Nell
eventually 20 shot_shows level2_tip level2_tip_shown || fail "level 2's tip does not show under the pointer"
point_at 1000 20
eventually 10 shot_shows level2_left level2_tip_gone || fail "level 2's tip stays after the pointer left"
point_at 1000 700
wait_settled 512 400 600 300
shot map

read -r r g b <<< "$(rgb "$WORK/map.png" $LEVEL1_RIM)"
[ "$r" -gt 200 ] && [ "$g" -gt 140 ] && [ "$b" -lt 150 ] || fail "level 1 is not gold ($r $g $b)"
read -r r g b <<< "$(rgb "$WORK/map.png" $LEVEL2_RIM)"
[ $((g - r)) -gt 30 ] && [ $((g - b)) -gt 30 ] || fail "level 2 is not open ($r $g $b)"
read -r r g b <<< "$(rgb "$WORK/map.png" $LEVEL3_RIM)"
[ $((r - b)) -lt 40 ] && [ $((g - b)) -lt 40 ] && [ $((b - g)) -lt 40 ] || fail "level 3 is not closed ($r $g $b)"
read -r r g b <<< "$(rgb "$WORK/map.png" $LEVEL1_STAR)"
[ "$r" -gt 200 ] && [ "$g" -gt 140 ] && [ "$b" -lt 100 ] || fail "level 1 shows no star ($r $g $b)"

# The hint's tip under the "?" holds a sentence: dark letters on its light plate.
tip_has_text() {
  local dark
  dark=$(convert "$WORK/$1.png" -crop 150x40+770+65 +repage -colorspace Gray -threshold 40% -format "%[fx:int(w*h*(1-mean))]" info:)
  [ "$dark" -gt 40 ]
}
# shellcheck disable=SC2086
point_at $REPUTE_HINT
eventually 10 shot_shows hint tip_has_text || fail "the repute hint's tip is empty"

# shellcheck disable=SC2086
click_at $RIGHT_ARROW
point_at 1000 700
wait_settled 512 400 600 300
# shellcheck disable=SC2086
click_at $LEVEL7
wait_for_text "$LOG" "cUnlockLevelDlg: level 7 is locked"
wait_settled 512 400 400 300
# shellcheck disable=SC2086
click_at $UNLOCK_CLOSE
point_at 1000 700
wait_settled 262 300 120 120
shot closed
read -r r g b <<< "$(rgb "$WORK/closed.png" $LEVEL7_FACE)"
[ "$b" -gt 220 ] || fail "level 7 still looks pressed after the dialog ($r $g $b)"
# shellcheck disable=SC2086
click_at $LEFT_ARROW
point_at 1000 700
wait_settled 512 400 600 300

# drag_map X Y DX: the left button pressed at window pixels X Y, the pointer moved DX
# along in steps, the button released there.
drag_map() {
  local window step
  window=$(game_window)
  xdotool mousemove --sync --window "$window" "$1" "$2" mousedown 1 || fail "can't press at $1 $2"
  for step in 1 2 3 4 5 6; do
    xdotool mousemove --window "$window" $(($1 + $3 * step / 6)) "$2" || fail "can't move the pointer"
    sleep 0.1
  done
  xdotool mouseup 1 || fail "can't release"
}
not_level2_open() { ! level2_open "$1"; }
# level2_open NAME: level 2's open rim is where the first page puts it.
level2_open() {
  read -r r g b <<< "$(rgb "$WORK/$1.png" $LEVEL2_RIM)"
  [ $((g - r)) -gt 30 ] && [ $((g - b)) -gt 30 ]
}
# A drag that starts on level 2's button is the map's: the page turns, no level starts,
# and a drag back brings the first page again.
drag_map $LEVEL2 -400
eventually 10 shot_shows turned_page not_level2_open || fail "the drag from level 2 did not turn the page"
drag_map 200 320 400
eventually 10 shot_shows first_page level2_open || fail "the drag back did not bring the first page"
grep -qF "cMainMenu: level 2 of district 0 starts" "$LOG" && fail "a drag started level 2"
# The page may still glide into place after the picture first shows it: a player clicks once it rests.
point_at 1000 700
wait_settled 512 400 600 300

# shellcheck disable=SC2086
click_at $LEVEL2
wait_for_text "$LOG" "cMainMenu: level 2 of district 0 starts"
enter_level "$LOG" 2
skip_comic "$LOG"
point_at 1000 20
# The level's first tip starts it: once its plate stands still the level has come in.
wait_for_tip_plate "$LOG" 6 700 260
shot level2
# The level's own background, no longer the map's sky over its meadows.
compare -metric AE -fuzz 10% "$WORK/map.png" "$WORK/level2.png" null: 2> "$WORK/changed.txt"
[ "$(cut -d' ' -f1 < "$WORK/changed.txt")" -gt 100000 ] || fail "level 2 is not on the screen"

grep -F "Error:" "$LOG" && fail "an error was logged"
close_game "$LOG"
wait_for_exit "$GAME_PID"
[ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS"
grep -F "Error:" "$LOG" && fail "an error was logged on the way out"
echo "district_map: ok"
