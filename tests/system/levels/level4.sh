# A player who has won levels 1 to 3 plays level 4 on a 16:9 screen of 1366 x 768 with a
# window manager, where the game runs in full screen: Play, level 4's button on the map
# and the loading screen's Continue bring the level, whose storm comic runs to its end.
# The first tip points its arrow at the damaged cottage: a click where it points opens the
# cottage's actions, and the repair tip's arrow points at Repair, which is clicked there.
# With PLAY_TO_WIN=1 the level is played on to its win: the damaged town house and the old
# house by the fire are repaired from their action panels, which meets the goal of three
# repairs; then every building the storms damage later is repaired as its damage icon
# shows (but the power station), and the rent is collected until the purse reaches its
# goal. Nothing new is built: the purse's highest amount counts, and a house built would
# take from it what its rent gives back only after minutes of storms. The results show and
# the profile keeps the level won. Tips that come with play (garbage dropped, every worker
# out) are followed as they show. Each step's screenshot and the log are kept in the
# build folder's "level4".
# The positions below are points of the UI, as lib/play.sh takes them.
# shellcheck disable=SC2046,SC2086
source "$(dirname "$0")/../lib/common.sh"
source "$(dirname "$0")/../lib/play.sh"
# The damaged town house and old house (their cells with the smallest x and y).
TOWN_HOUSE="11 4"
OLD_HOUSE="12 11"
# The power station: the town's own power keeps its houses lit without it, and it pays no
# rent, so that storm damage to it is left as it is.
POWER_STATION="4 12"

keep_shots "$BUILD_DIR/level4"
start_window_manager
player_who_won 4
level_from_map 4

# The storm comic runs to its end; the first tip follows with its arrow at the damaged
# cottage, then the repair tip with its arrow at Repair.
wait_for_text "$LOG" "cComics: comic 2 starts" 60
wait_for_text "$LOG" "cComics: comic 2 ends" 120
wait_for_tip 14
follow_arrow 14 tip-14
wait_for_tip 15
follow_arrow 15 tip-15 right
step repair-started
tips_followed level4

# The damaged town house and old house repaired.
repair $TOWN_HOUSE
repair $OLD_HOUSE
# The rent collected and the damaged buildings repaired until the goals are met.
end=$((SECONDS + 900))
until goals_met 4; do
  [ "$SECONDS" -lt "$end" ] || fail "the goals of level 4 were not met within 15 minutes"
  repair_damaged $POWER_STATION
  collect_rents
  follow_passing_tips
done
win_level 4
finish_game level4
