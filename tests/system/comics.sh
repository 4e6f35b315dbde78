# A new player's level 1 opens with comic 1 after the loading screen: its first scene pans
# in, a click hurries on to the next text, a click with no text pending turns to the next
# scene, which looks like its reference picture once its texts are in. Escape closes the
# comic and the level comes on with its HUD; the profile keeps comic 1 as seen, so the
# level restarted from the in-game menu shows no comic. Nothing is logged as an error.
source "$(dirname "$0")/lib/common.sh"

LOADING_READY="cPreloader: level 1 is ready"
LOADED="cGame: level 1 of district 0 is loaded"
MENU_SHOWN='cUGameMenu: "Level 1" shown'
RESTART_BUTTON="512 368"
CONTINUE_BUTTON="512 730"

start_game player
LOG="$WORK/player/ruk.log"
wait_for_text "$LOG" "-*- Initialize main loop -*-"
skip_logos "$LOG"
create_player "$LOG" Nell
point_at 1000 20
press_play "$LOG" "cMainMenu: level 1 of district 0 starts"
wait_for_text "$LOG" "$LOADING_READY" "$LEVEL_LOAD_LIMIT"
# shellcheck disable=SC2086
click_at $CONTINUE_BUTTON
wait_for_count "$LOG" "$LOADED" 1 30
wait_for_text "$LOG" "cComics: comic 1 starts" 10

# Two clicks: the first brings scene 1's second text at once, the second turns the page.
# Each click at a new spot: the pointer must move to get there.
sleep 1
click_at 512 300
sleep 1
click_at 530 310
wait_for_text "$LOG" "cComics: comic 1 shows scene 2" 20
sleep 0.5
click_at 500 290
point_at 1000 20
sleep 1.5
shot comic
grep -qF "cComics: comic 1 shows scene 3" "$LOG" && fail "scene 2 ended before the picture was taken"
press_key Escape
wait_for_text "$LOG" "cComics: comic 1 ends" 30
point_at 1000 300
sleep 1.5
shot level
match_reference comic
read -r r g b <<< "$(rgb "$WORK/level.png" 930 28)"
[ "$r" -gt "$g" ] && [ "$b" -gt "$g" ] || fail "no HUD menu button after the comic ($r $g $b)"
grep -qF 'Name="comics1" Val="1"' "$WORK"/player/profiles/*.xml || fail "the profile does not keep comic 1 as seen"

# Restart from the in-game menu: the comic does not come again.
press_key Escape
wait_for_count "$LOG" "$MENU_SHOWN" 1
sleep 0.5
# shellcheck disable=SC2086
click_at $RESTART_BUTTON
sleep 1
# shellcheck disable=SC2086
click_at $YES_BUTTON
wait_for_count "$LOG" "$LOADING_READY" 2 "$LEVEL_LOAD_LIMIT"
sleep 0.5
# shellcheck disable=SC2086
click_at $CONTINUE_BUTTON
wait_for_count "$LOG" "$LOADED" 2 30
sleep 2
[ "$(grep -cF "cComics: comic 1 starts" "$LOG")" = 1 ] || fail "the comic showed again after the restart"

close_game "$LOG"
wait_for_exit "$GAME_PID"
[ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS"
if grep -q "Error:" "$LOG"; then fail "an error was logged: $(grep "Error:" "$LOG" | head -n 3)"; fi
