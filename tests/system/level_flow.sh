# Into and out of a level: a new player's Start shows the loading screen with level 1's
# hint; Continue brings the level with its HUD; Escape opens the in-game menu over the
# dimmed level, where the window's close request asks its question in front of the menu;
# Restart asks (No keeps the menu, Yes loads the level again through a new
# loading screen); Map leaves the level after a yes for the district map, whose Escape
# brings the main menu back; Exit ends the game cleanly.
source "$(dirname "$0")/lib/common.sh"

LOADING_READY="cPreloader: level 1 is ready"
LOADED="cGame: level 1 of district 0 is loaded"
MENU_SHOWN='cUGameMenu: "Level 1" shown'
# The in-game menu's buttons and the main menu's exit, in window pixels.
RESTART_BUTTON="512 368"
MAP_BUTTON="512 542"
CONTINUE_BUTTON="512 730"
EXIT_BUTTON="894 720"


start_game player
LOG="$WORK/player/ruk.log"
wait_for_text "$LOG" "-*- Initialize main loop -*-"
skip_logos "$LOG"
create_player "$LOG" Nell
press_play "$LOG" "cMainMenu: level 1 of district 0 starts"
wait_for_count "$LOG" "$LOADING_READY" 1 "$LEVEL_LOAD_LIMIT"
point_at 1000 20
# The hint's parchment plate and level 1's picture on it; the sun has risen into the sky.
hint_shown() {
  read -r r g b <<< "$(rgb "$WORK/$1.png" 600 640)"
  [ "$r" -gt 220 ] && [ "$g" -gt 200 ] && [ "$b" -gt 160 ] || return 1
  read -r r g b <<< "$(rgb "$WORK/$1.png" 270 600)"
  [ "$r" -lt 220 ] || [ "$b" -lt 150 ]
}
eventually 20 shot_shows loading hint_shown || fail "no hint plate with its picture on the loading screen ($r $g $b)"
grep -qF "$LOADED" "$LOG" && fail "the level came before Continue"

# shellcheck disable=SC2086
wait_settled $CONTINUE_BUTTON 200 50
# shellcheck disable=SC2086
click_at $CONTINUE_BUTTON
wait_for_count "$LOG" "$LOADED" 1 30
skip_comic "$LOG"
point_at 1000 300
# The loading screen has gone: its plate no longer covers the level; the HUD's menu button
# (plum) stands at the top right.
level_shown() {
  [ "$(rgb "$WORK/$1.png" 600 640)" != "$(rgb "$WORK/loading.png" 600 640)" ] || return 1
  read -r r g b <<< "$(rgb "$WORK/$1.png" 930 28)"
  [ "$r" -gt "$g" ] && [ "$b" -gt "$g" ]
}
eventually 20 shot_shows level level_shown || fail "the loading screen is still up or no HUD menu button ($r $g $b)"

open_menu "$LOG" 1
point_at 1000 300
# The level outside the menu's plate is dimmed.
read -r r1 g1 b1 <<< "$(rgb "$WORK/level.png" 150 600)"
dimmed() {
  read -r r2 g2 b2 <<< "$(rgb "$WORK/$1.png" 150 600)"
  [ $((r2 + g2 + b2 + 30)) -lt $((r1 + g1 + b1)) ]
}
eventually 20 shot_shows menu dimmed || fail "the level is not dimmed under the menu"
# shellcheck disable=SC2086
wait_settled $RESTART_BUTTON 200 50

# The window closed over the menu: the exit question stands in front of it (its red No
# button, not the menu's plate), and No gives the darkened menu back.
ask_to_close "$LOG"
shot question_over_menu
read -r r g b <<< "$(rgb "$WORK/question_over_menu.png" $NO_BUTTON)"
[ "$r" -gt $((g + 60)) ] && [ "$r" -gt $((b + 60)) ] || fail "the exit question is not in front of the menu ($r $g $b)"
# shellcheck disable=SC2086
click_at $NO_BUTTON
wait_for_count "$LOG" "onExitDecline(): the game goes on" 1
eventually 20 shot_shows menu_again dimmed || fail "the level is not dimmed under the menu after No"
# shellcheck disable=SC2086
wait_settled $RESTART_BUTTON 200 50

# Restart, No: the menu again.
# shellcheck disable=SC2086
click_at $RESTART_BUTTON
wait_for_question
# shellcheck disable=SC2086
click_at $NO_BUTTON
wait_for_count "$LOG" "$MENU_SHOWN" 2
grep -qF "cGame: level 1 ends" "$LOG" && fail "No ended the level"
# shellcheck disable=SC2086
wait_settled $RESTART_BUTTON 200 50
# Restart, Yes: a new loading screen builds the level again.
# shellcheck disable=SC2086
click_at $RESTART_BUTTON
wait_for_question
# shellcheck disable=SC2086
click_at $YES_BUTTON
wait_for_text "$LOG" "cGame: level 1 ends (2)"
wait_for_count "$LOG" "$LOADING_READY" 2 "$LEVEL_LOAD_LIMIT"
# shellcheck disable=SC2086
wait_settled $CONTINUE_BUTTON 200 50
# shellcheck disable=SC2086
click_at $CONTINUE_BUTTON
wait_for_count "$LOG" "$LOADED" 2 30
skip_comic "$LOG"

# Escape, Map, Yes: the map is asked for and the main menu comes back.
open_menu "$LOG" 3
# shellcheck disable=SC2086
wait_settled $MAP_BUTTON 200 50
# shellcheck disable=SC2086
click_at $MAP_BUTTON
wait_for_question
# shellcheck disable=SC2086
click_at $YES_BUTTON
wait_for_text "$LOG" "cGame: level 1 ends (1)"
wait_for_text "$LOG" "cMainMenu: district map requested (level 1)"
wait_settled 512 384 300 200
shot map
press_key Escape
point_at 1000 300
play_back() {
  read -r r g b <<< "$(rgb "$WORK/$1.png" 512 330)"
  [ "$r" -gt "$g" ] && [ "$b" -gt "$g" ]
}
eventually 20 shot_shows main_menu play_back || fail "the main menu's Play button is not back ($r $g $b)"
wait_settled 512 330 200 60

# shellcheck disable=SC2086
click_at $EXIT_BUTTON
wait_for_count "$LOG" "onClose(): exit requested" 2
wait_for_question
# shellcheck disable=SC2086
click_at $YES_BUTTON
wait_for_exit "$GAME_PID"
[ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS"
grep -F "Error:" "$LOG" && fail "an error was logged"
echo "level_flow: ok"
