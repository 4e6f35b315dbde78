# A player who has won levels 1 to 6 starts level 7, Ridge Heights, on a 16:9 screen of
# 1366 x 768 with a window manager, where the game runs in full screen: Play, level 7's
# button on the map, which is locked and opens its dialog, the dialog's Unlock (lit for
# the stars she has won) and the loading screen's Continue bring the level, whose comic
# runs to its end. The tip about the tankers then points at the power station they serve
# and holds the level until its OK is clicked. Each step's screenshot and the log are kept
# in the build folder's "level7".
# The positions below are points of the UI, as lib/play.sh takes them.
# shellcheck disable=SC2046,SC2086
source "$(dirname "$0")/../lib/common.sh"
source "$(dirname "$0")/../lib/play.sh"

keep_shots "$BUILD_DIR/level7"
start_window_manager
player_who_won 7
level_from_map 7

wait_for_text "$LOG" "cComics: comic 3 starts" 60
wait_for_text "$LOG" "cComics: comic 3 ends" 120
wait_for_tip 31
# The arrow points down at the power station.
point_away
eventually 20 shot_shows tip-tanker arrow_shows down || fail "no arrow shows with the tankers' tip"
step tip-tanker
press_for_tip 31 $(tip_ok 31)
point_away
step tips-done
tips_followed level7
finish_game level7
