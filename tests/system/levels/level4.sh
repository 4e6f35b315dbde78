# A player who has won levels 1 to 3 starts level 4 on a 16:9 screen of 1366 x 768 with a
# window manager, where the game runs in full screen: Play, level 4's button on the map
# and the loading screen's Continue bring the level, whose storm comic runs to its end.
# The first tip asks for a click on the damaged house and points its arrow at it; a click
# where the arrow points is taken (the tip is done) and the repair tip follows. Each step's
# screenshot and the log are kept in the build folder's "level4".
# The positions below are points of the UI's 1024 x 768 screen, placed with ui_xy.
# shellcheck disable=SC2046,SC2086
source "$(dirname "$0")/../lib/common.sh"
LOG="$WORK/player/ruk.log"
PROFILE="$WORK/player/profiles/00000001.xml"
SHOTS="$BUILD_DIR/level4"
PLAY_BUTTON="512 330"
LEVEL4_BUTTON="262 490"
CONTINUE_BUTTON="512 730"

keep_shots "$SHOTS"

# tip_done N: the profile keeps tip N done.
tip_done() { grep -qF "<prop Name=\"tut_$1\" Val=\"1\"" "$PROFILE" 2>/dev/null; }

# arrow_aim NAME: where the tip's arrow in screenshot NAME points, as "x y" in window
# pixels: the arrow points down, so a little below the foot of its honey body, in the
# middle of it. The HUD's coins are of the same honey: the arrow is the column of the
# screen, below the top panels, that holds most of it. Nothing is printed while no arrow
# shows.
arrow_aim() {
  convert "$WORK/$1.png" -depth 8 txt:- | awk -F'[(),: ]+' -v top="$(ui_xy 0 110 | cut -d' ' -f2)" '
    NR > 1 && $2 > top && $3 >= 235 && $4 >= 185 && $4 <= 225 && $5 >= 60 && $5 <= 140 && $3 - $5 > 110 {
      x[n] = $1; y[n] = $2; column[int($1 / 20)]++; n++ }
    END {
      for (c in column) if (column[c] > column[best] || best == "") best = c
      if (column[best] < 100) exit
      for (i = 0; i < n; i++)
        if (x[i] >= best * 20 - 20 && x[i] < best * 20 + 40) { sum += x[i]; count++; if (y[i] > foot) foot = y[i] }
      printf "%d %d\n", sum / count, foot + 20 }'
}
# arrow_shows NAME: an arrow is in screenshot NAME; its aim goes into AIM.
arrow_shows() {
  AIM=$(arrow_aim "$1")
  [ -n "$AIM" ]
}

# The player's first start makes her profile; then the game closes.
start_window_manager
start_game player
wait_for_text "$LOG" "-*- Initialize main loop -*-"
skip_logos "$LOG"
create_player "$LOG" Nell
wait_settled $(ui_xy 512 300) 300 200
ask_to_close "$LOG"
ui_click $YES_BUTTON
wait_for_exit "$GAME_PID"
[ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS"

# The profile as winning levels 1 to 3 with gold leaves it: the levels' results, the
# district's repute, the comic of level 1 and the tips of the three levels done.
won=''
for level in 1 2 3; do won+="<prop Name=\"LR$level\" Val=\"4\" Type=\"Int\"/>"; done
won+='<prop Name="LR4" Val="1" Type="Int"/><prop Name="DR0" Val="9" Type="Int"/>'
won+='<prop Name="MaxFinishedLvl" Val="3" Type="Int"/><prop Name="MaxLaunchedLvl" Val="3" Type="Int"/>'
won+='<prop Name="Counter" Val="3" Type="Int"/><prop Name="comics1" Val="1" Type="Int"/>'
for tip in 0 1 2 3 4 6 7 8 9 10 11 12 13 28 29 30; do won+="<prop Name=\"tut_$tip\" Val=\"1\" Type=\"Int\"/>"; done
add_to_profiles "$won"

# Play, level 4 on the map and Continue on its loading screen.
mv "$LOG" "$WORK/first_run.log"
start_game player
wait_for_text "$LOG" "-*- Initialize main loop -*-"
skip_logos "$LOG"
wait_for_text "$LOG" "userNameChanged(): player Nell"
wait_settled $(ui_xy $PLAY_BUTTON) 200 60
click_until $(ui_xy $PLAY_BUTTON) 10 grep -qF "cMainMenu: district map requested" "$LOG"
wait_settled $(ui_xy $LEVEL4_BUTTON) 100 100
shot 01-map
click_until $(ui_xy $LEVEL4_BUTTON) 10 grep -qF "cMainMenu: level 4 of district 0 starts" "$LOG"
wait_for_text "$LOG" "cPreloader: level 4 is ready" "$LEVEL_LOAD_LIMIT"
wait_settled $(ui_xy $CONTINUE_BUTTON) 200 50
click_until $(ui_xy $CONTINUE_BUTTON) 10 grep -qF "cGame: level 4 of district 0 is loaded" "$LOG"

# The storm comic runs to its end; the first tip follows with its arrow.
wait_for_text "$LOG" "cComics: comic 2 starts" 60
wait_for_text "$LOG" "cComics: comic 2 ends" 120
wait_for_text "$LOG" "cTutorialManager: tip 14 shows" 60
point_at $(ui_xy 1000 20)
eventually 20 shot_shows 02-tip-14 arrow_shows || fail "no arrow shows with the first tip"

# A click where the arrow points; a player whose click did nothing clicks again.
for _ in 1 2 3; do
  click_at $AIM
  eventually 5 tip_done 14 && break
  shot 03-click-not-taken
  arrow_shows 03-click-not-taken || fail "the arrow went without the click being taken"
done
tip_done 14 || fail "nothing on the screen took the click at $AIM, where the tip's arrow points"
wait_for_text "$LOG" "cTutorialManager: tip 15 shows" 20
point_at $(ui_xy 1000 20)
sleep 1
shot 04-tip-15
grep -F "Error:" "$LOG" && fail "an error was logged"
echo "level4: ok"
