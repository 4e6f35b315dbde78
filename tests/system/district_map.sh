# A player who has won level 1 with gold: Start opens the district map on the first
# district, where level 1 wears its gold look, level 2 is open and level 3 still closed; a
# drag that starts on level 2 turns the page and starts nothing; a click on level 2 leads through the loading screen into level 2, which comes onto the
# screen. Nothing is logged as an error on the way.
source "$(dirname "$0")/lib/common.sh"

LOG="$WORK/player/ruk.log"
# The rims of the first three level buttons on the first district's page.
LEVEL1_RIM="222 300"
LEVEL2="512 320"
LEVEL2_RIM="472 320"
LEVEL3_RIM="722 300"

# A new player, then the game closes.
new_player_left "$LOG" Nell

# The player's profile as a won level 1 leaves it.
won='<prop Name="LR1" Val="4" Type="Int"/><prop Name="LR2" Val="1" Type="Int"/>'
won+='<prop Name="DR0" Val="3" Type="Int"/><prop Name="MaxFinishedLvl" Val="1" Type="Int"/>'
won+='<prop Name="Counter" Val="1" Type="Int"/>'
add_to_profiles "$won"

returning_player_plays "$LOG" Nell
wait_for_text "$LOG" "cMainMenu: district map requested (level -1)"
point_at 1000 700
sleep 1.5
shot map

read -r r g b <<< "$(rgb "$WORK/map.png" $LEVEL1_RIM)"
[ "$r" -gt 200 ] && [ "$g" -gt 140 ] && [ "$b" -lt 150 ] || fail "level 1 is not gold ($r $g $b)"
read -r r g b <<< "$(rgb "$WORK/map.png" $LEVEL2_RIM)"
[ $((g - r)) -gt 30 ] && [ $((g - b)) -gt 30 ] || fail "level 2 is not open ($r $g $b)"
read -r r g b <<< "$(rgb "$WORK/map.png" $LEVEL3_RIM)"
[ $((r - b)) -lt 40 ] && [ $((g - b)) -lt 40 ] && [ $((b - g)) -lt 40 ] || fail "level 3 is not closed ($r $g $b)"

# shellcheck disable=SC2086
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

click_at $LEVEL2
wait_for_text "$LOG" "cMainMenu: level 2 of district 0 starts"
enter_level "$LOG" 2
skip_comic "$LOG"
point_at 1000 20
sleep 1.5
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
