#!/bin/bash
# Measures, under a private Xvfb server, what the game's start and drawing cost, each as
# a ratio against a peer measured the same way in the same run: OGRE alone opening its
# window and drawing one full-screen textured quad a frame (perf/bareOgre), and SDL2's
# renderer drawing the sprite benchmark's scene. Figures only: it checks nothing. The
# machine may be shared: rounds of the game and its peer are interleaved and the median
# taken. It measures an optimised build of its own (RelWithDebInfo with the benchmarks, in
# build-perf beside the sources), brought up to date first; the build and every program
# measured keep to the cores PERF_CPUS (2-7: the first two stay free for other timing).
# PERF_ONLY=launch measures launch to first frame alone (and builds only what it needs);
# PERF_ONLY=memory stops after the resident memory of each level in play (PERF_PLAYED_SECONDS
# of it, by default 240; the levels PERF_LEVELS, by default all twelve), a game per level and
# then all of them one after another in one game; PERF_ONLY=one-game measures the one game alone.
#   scripts/measure-performance.sh [ROUNDS] [SECONDS]
set -u
ROOT=$(cd "$(dirname "$0")/.." && pwd)
PERF_CPUS=${PERF_CPUS:-2-7}
PERF_ONLY=${PERF_ONLY:-}
if [ -z "${PERF_PINNED:-}" ]; then
  exec env PERF_PINNED=1 taskset -c "$PERF_CPUS" bash "$0" "$@"
fi
if [ -z "${DISPLAY_OWNED:-}" ]; then
  BUILD="$ROOT/build-perf"
  cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRUK_SANITIZE=OFF -DRUK_BUILD_BENCHMARKS=ON \
    > /dev/null || exit 1
  targets=(plumvale bareOgre data_packs)
  [ "$PERF_ONLY" = launch ] || targets+=(playedGame x11_close window_box cSpriteManager_bench cLevelAtScale_bench)
  cmake --build "$BUILD" -j3 --target "${targets[@]}" \
    > "$BUILD/measure-build.log" 2>&1 || { tail -30 "$BUILD/measure-build.log"; exit 1; }
  exec env DISPLAY_OWNED=1 "$ROOT/tests/support/xvfb-run.sh" bash "$0" "$@"
fi
BUILD="$ROOT/build-perf"
ROUNDS=${1:-5}
SECONDS_MEASURED=${2:-10}
BARE="$BUILD/perf/bareOgre"
SPRITES_BENCH="$BUILD/tests/cSpriteManager_bench"
# The whole-program tests' steps: start_game, skip_logos, create_player, enter_level, fail.
source "$(dirname "$0")/../tests/system/lib/common.sh" "$BUILD"
[ -x "$BARE" ] && { [ "$PERF_ONLY" = launch ] || { [ -x "$SPRITES_BENCH" ] && [ -x "$TOOLS/window_box" ]; }; } || fail "build with -DRUK_BUILD_BENCHMARKS=ON first"

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0) ? a / b : 0 }'; }
# row NAME FIGURE PEER UNIT: one goal's line.
row() { printf "  %-44s %10s %10s %s   ratio %s\n" "$1" "$2" "$3" "$4" "$(ratio "$2" "$3")"; }

# cpu_share PID: the share of one core (in %) the process and all its threads use over
# SECONDS_MEASURED, from /proc.
cpu_share() {
  local hz before after
  hz=$(getconf CLK_TCK)
  before=$(awk '{ print $14 + $15 }' "/proc/$1/stat")
  sleep "$SECONDS_MEASURED"
  after=$(awk '{ print $14 + $15 }' "/proc/$1/stat")
  echo $(((after - before) * 100 / hz / SECONDS_MEASURED))
}

# Launch to first shown frame: from the start of the process until the game's log, or
# the bare program's output, reports the first frame. The wait starts no process of its
# own: a grep and a sleep every few milliseconds took the cores from the program measured,
# and from the game more than from the bare program, which ends once it has drawn, while
# the game goes on with its audio device and next frames until the wait has seen the line.
exec {PAUSE}<> <(:)
# shown FILE TEXT: whether FILE holds TEXT.
shown() {
  local lines
  [ -r "$1" ] && mapfile -t lines < "$1" && [[ "${lines[*]}" == *"$2"* ]]
}
# wait_shown FILE TEXT PID WHAT: waits, looking every 5 ms, until FILE holds TEXT; the file
# is read again once the process has gone: it may have written the line and ended since
# the last look.
wait_shown() {
  until shown "$1" "$2"; do
    kill -0 "$3" 2>/dev/null || shown "$1" "$2" || fail "$4 ended before its first frame"
    read -r -t 0.005 -u "$PAUSE"
  done
}
# since_ms START: milliseconds since START, a reading of EPOCHREALTIME without its point.
since_ms() { local now=${EPOCHREALTIME/./}; echo $(((now - $1) / 1000)); }
launch_game() {
  local start=${EPOCHREALTIME/./}
  start_game "launch$1"
  wait_shown "$WORK/launch$1/ruk.log" "first frame shown after launch" "$GAME_PID" "the game"
  since_ms "$start"
  kill "$GAME_PID"; wait "$GAME_PID" 2>/dev/null
}
launch_bare() {
  local start=${EPOCHREALTIME/./} out="$WORK/bare$1.out"
  "$BARE" first-frame > "$out" 2>&1 &
  local pid=$!
  wait_shown "$out" "first frame shown" "$pid" "the bare OGRE program"
  since_ms "$start"
  wait "$pid" 2>/dev/null
}
: > "$WORK/launch.game"; : > "$WORK/launch.bare"
for round in $(seq "$ROUNDS"); do
  launch_game "$round" >> "$WORK/launch.game"
  launch_bare "$round" >> "$WORK/launch.bare"
done
echo "goal                                              figure       peer"
row "launch to first frame (bare OGRE window)" "$(median < "$WORK/launch.game")" "$(median < "$WORK/launch.bare")" "ms"
exec {PAUSE}<&-
[ "$PERF_ONLY" = launch ] && exit 0

# The levels below are played by a player who has every level open, each game started
# afresh and entered from the district map. The last game's log and a screenshot of each
# level as it is left (or of where a step gave up) are kept in build-perf/measure-shots.
LOG="$WORK/player/ruk.log"
keep_shots "$BUILD/measure-shots"
eval "given_$(declare -f fail)"
fail() {
  [ -n "${FAILING:-}" ] || { FAILING=1; shot failed 2> /dev/null; }
  given_fail "$@"
}
LEVEL_BUTTONS=("262 300" "512 320" "762 300" "262 490" "512 510" "762 490")
RIGHT_ARROW="980 400"
new_player_left "$LOG" Measure
opened='<prop Name="MaxFinishedLvl" Val="12" Type="Int"/><prop Name="Counter" Val="12" Type="Int"/>'
opened+='<prop Name="DR0" Val="18" Type="Int"/><prop Name="DR1" Val="18" Type="Int"/>'
for level in $(seq 12); do opened+="<prop Name=\"LR$level\" Val=\"4\" Type=\"Int\"/>"; done
# The levels that open for stars (data/game/UnlockTable.xml), opened.
opened+='<prop Name="UnlockedLvl7" Val="1" Type="Int"/><prop Name="UnlockedLvl10" Val="1" Type="Int"/>'
add_to_profiles "$opened"
# to_main_menu: the player's game from its start until its main menu stands still.
to_main_menu() {
  # Without the save of the level that the last game left, which the map would offer.
  rm -f "$LOG" "$WORK"/player/profiles/*.save
  start_game player
  wait_for_text "$LOG" "-*- Initialize main loop -*-"
  skip_logos "$LOG"
  wait_for_text "$LOG" "userNameChanged(): player Measure"
  wait_settled 512 330 200 60
}
# into_level LEVEL: from the main menu through the district map into LEVEL, past its comic.
into_level() {
  local level=$1 page=$((($1 - 1) / 6))
  press_play "$LOG" "cMainMenu: district map requested (level -1)"
  sleep 2
  # shellcheck disable=SC2086
  [ "$page" = 0 ] || { click_at $RIGHT_ARROW; sleep 2; }
  # shellcheck disable=SC2086
  click_until ${LEVEL_BUTTONS[$(((level - 1) % 6))]} 10 grep -qF -- "cMainMenu: level $level of district $page starts" "$LOG"
  enter_level "$LOG" "$level" "$page"
  skip_comic "$LOG"
  point_at 1000 300
}
end_game() { kill "$GAME_PID"; wait "$GAME_PID" 2>/dev/null; }

# The levels below are played: perf/playedGame is the game with the head-less player at it,
# who gives a level that waits for its first command or runs the commands its goals and
# tips call for through the buttons on screen (houses built, upgraded and repaired, rent
# taken, garbage cleared, the field zoomed out) and logs when a build is under way.
GAME="$BUILD/perf/playedGame"
# open_game_menu: the HUD's Menu button clicked; whether the in-game menu then shows.
# Escape would first let go of the house or unit in hand, which the head-less player takes
# up again a few frames later: on a level with commands enough it never reached the menu.
MENU_BUTTON="950 27"
open_game_menu() {
  local shown
  shown=$(grep -c 'cUGameMenu: "Level ' "$LOG")
  # shellcheck disable=SC2086
  ui_click $MENU_BUTTON
  point_at 1000 300
  eventually 10 holds_count "$LOG" 'cUGameMenu: "Level ' $((shown + 1))
}
# play_around: what a player does beside the commands: the field zoomed in and out with
# the wheel and dragged about, then the in-game menu opened and, once it shows, closed
# again with Escape (a level whose goals are met has left its menu for the results).
play_around() {
  point_at 512 400
  xdotool click 4 click 4 click 5 click 5
  xdotool mousedown 1 mousemove_relative --sync -- -120 -80 mousemove_relative --sync -- 240 160 mouseup 1
  point_at 1000 300
  open_game_menu && { sleep 2; press_key Escape; }
}

# Resident memory of each shipped level in play for PERF_PLAYED_SECONDS, a game per level,
# so that no figure holds what an earlier level left behind: at the end and the most the
# game held (VmHWM) since it started.
PLAYED_SECONDS=${PERF_PLAYED_SECONDS:-240}
rss_mb() { awk -v field="$2:" '$1 == field { printf "%.0f", $2 / 1024 }' "/proc/$1/status"; }
# watch_resident SECONDS: the game's resident memory looked at once a second for SECONDS;
# MOST keeps the highest. The kernel's own peak (VmHWM) is brought up to date only now and
# then, and missed a short peak of the heap that was handed back a moment later.
watch_resident() {
  local now
  for _ in $(seq "$1"); do
    sleep 1
    now=$(rss_mb "$GAME_PID" VmRSS 2> /dev/null)
    [ "${now:-0}" -le "$MOST" ] || MOST=$now
  done
}
# play_level LEVEL: LEVEL entered from the main menu and played for PLAYED_SECONDS; RESIDENT
# then tells the game's resident memory, the most it held in the level, what it held at
# the start and the kernel's peak since the game started.
play_level() {
  local at_start end
  into_level "$1"
  at_start=$(rss_mb "$GAME_PID" VmRSS)
  MOST=$at_start
  end=$((SECONDS + PLAYED_SECONDS))
  while [ "$SECONDS" -lt "$end" ]; do
    watch_resident 20
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended in level $1"
    play_around
  done
  RESIDENT="resident MB: $(rss_mb "$GAME_PID" VmRSS) (most in the level $MOST, at the start $at_start, kernel's peak $(rss_mb "$GAME_PID" VmHWM))"
}
[ "$PERF_ONLY" = one-game ] || for level in ${PERF_LEVELS:-$(seq 12)}; do
  to_main_menu
  play_level "$level"
  echo "  level $level after ${PLAYED_SECONDS}s in play, $RESIDENT, houses built: $(grep -c "BuildActionItem: " "$LOG")"
  end_game
done

# The same levels one after another in one game: each entered from the district map, played
# for PERF_PLAYED_SECONDS and left for the map (its results' OK once its goals are met, the
# in-game menu's Map otherwise) and the main menu, so that each figure holds what the levels
# before it left behind; with it what the game held of OGRE's resources and of the heap when
# the head-less player last logged it in that level.
RESULTS_OK="432 560"
MAP_BUTTON="512 542"
# leave_level LEVEL: from the level in play to the main menu.
leave_level() {
  local level=$1
  shot "level$level"
  if grep -qF "cGame: the goals of level $level are met" "$LOG"; then
    wait_for_text "$LOG" "cLevelAchievements: the results show" 60
    # shellcheck disable=SC2046
    wait_settled $(ui_box 432 560 120 40)
    # shellcheck disable=SC2086
    ui_click $RESULTS_OK
    wait_for_text "$LOG" "cGame: level $level ends"
    # A district's last level ends with its comic.
    skip_comic "$LOG"
  else
    for _ in 1 2 3 4 5 6; do open_game_menu && break; done
    # shellcheck disable=SC2046
    wait_settled $(ui_box 512 542 200 50)
    # shellcheck disable=SC2086
    ui_click $MAP_BUTTON
    wait_for_question
    # shellcheck disable=SC2086
    ui_click $YES_BUTTON
  fi
  wait_for_text "$LOG" "cMainMenu: district map requested (level $level)" 60
  # shellcheck disable=SC2046
  wait_settled $(ui_box 512 384 300 200)
  press_key Escape
  point_at 1000 300
  wait_settled 512 330 200 60
  # Without the save of the level left, which the map would offer.
  rm -f "$WORK"/player/profiles/*.save
}
to_main_menu
for level in ${PERF_LEVELS:-$(seq 12)}; do
  play_level "$level"
  echo "  level $level in one game after ${PLAYED_SECONDS}s in play, $RESIDENT"
  echo "    $(grep -F "played game: level $level holds" "$LOG" | tail -n 1 | sed 's/.*played game: //')"
  leave_level "$level"
done
end_game
[ "$PERF_ONLY" = memory ] || [ "$PERF_ONLY" = one-game ] && exit 0

# A running level, then the in-game menu over it (the level paused), against the bare
# program filling the window with one textured quad a frame at the same rate. Level 4
# runs from its start: its fire burns, garbage comes, the traffic moves and, once the
# player's first house is ordered, a build is under way.
quad_share() {
  "$BARE" quad > /dev/null 2>&1 &
  local pid=$!
  sleep 2
  cpu_share "$pid"
  kill "$pid"; wait "$pid" 2>/dev/null
}
to_main_menu
echo "  idle in the main menu, CPU %: $(cpu_share "$GAME_PID")"
into_level 4
wait_for_text "$LOG" "played game: a build is under way" 120
: > "$WORK/level.game"; : > "$WORK/level.quad"
for _ in $(seq "$ROUNDS"); do
  cpu_share "$GAME_PID" >> "$WORK/level.game"
  quad_share >> "$WORK/level.quad"
done
level=$(median < "$WORK/level.game")
row "level 4 with a build under way, CPU % (full-screen quad)" "$level" "$(median < "$WORK/level.quad")" "%"
# Escape opens the in-game menu; the first gives up the house the head-less player may
# hold at that moment.
for _ in 1 2; do
  press_key Escape
  eventually 20 grep -qF 'cUGameMenu: "Level 4" shown' "$LOG" && break
done
wait_for_text "$LOG" 'cUGameMenu: "Level 4" shown'
point_at 1000 300
sleep 2
: > "$WORK/modal.game"
for _ in $(seq "$ROUNDS"); do cpu_share "$GAME_PID" >> "$WORK/modal.game"; done
row "menu over the paused level, CPU % (level)" "$(median < "$WORK/modal.game")" "$level" "%"
end_game

# The sprite pass against SDL2's renderer: whole frames of the same scene in one
# benchmark run, with glibc's default allocator and with its mmap and trim thresholds
# fixed (so that neither side pays page faults for large buffers the driver maps). Read
# as JSON: with the rounds interleaved the peer, which has no counters, may come first,
# and the CSV reporter then gives up on the runs that have them.
sprite_rows() {
  (cd "$BUILD" && env ${1:+GLIBC_TUNABLES=$1} "$SPRITES_BENCH" --benchmark_filter='BM_RenderFrame/[0-9]+/0|BM_SdlRenderFrame' \
    --benchmark_repetitions="$ROUNDS" --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true --benchmark_format=json \
    2> /dev/null > "$WORK/sprites.json")
  local size
  for size in 1000 10000; do
    # The second argument 0: the fixed-function path, which the game takes.
    row "sprite pass, $size quads, $2 (SDL2)" "$(cpu_median BM_RenderFrame/$size/0)" "$(cpu_median BM_SdlRenderFrame/$size)" "us CPU"
  done
}
# cpu_median NAME: the median CPU time of a benchmark of the sprite run, in microseconds.
cpu_median() {
  python3 -c 'import json, sys
for run in json.load(open(sys.argv[1]))["benchmarks"]:
    if run["name"] == sys.argv[2] + "/process_time_median":
        print("%.1f" % run["cpu_time"])' "$WORK/sprites.json" "$1"
}
sprite_rows "" "default allocator"
sprite_rows "glibc.malloc.mmap_threshold=268435456:glibc.malloc.trim_threshold=268435456" "fixed thresholds"
# csv_counter FILE NAME COUNTER: a counter of a benchmark's line in its CSV output.
csv_counter() {
  awk -F, -v name="\"$2\"" -v counter="\"$3\"" \
    'NR == 1 { for (i = 1; i <= NF; ++i) if ($i == counter) column = i } $1 == name { print $column }' "$1"
}
(cd "$BUILD" && "$SPRITES_BENCH" --benchmark_filter='BM_RenderFrame/1000/' --benchmark_format=csv 2> /dev/null) > "$WORK/allocs.csv"
echo "  allocations per drawn frame, our code and the OGRE calls it makes:" \
  "$(csv_counter "$WORK/allocs.csv" BM_RenderFrame/1000/0/process_time "frame allocs/frame") fixed path," \
  "$(csv_counter "$WORK/allocs.csv" BM_RenderFrame/1000/1/process_time "frame allocs/frame") shader path"

# A level at scale (300 houses, 100 movers, the HUD): its logic alone and whole drawn
# frames, CPU time per frame; the drawing is the difference. Its floor: the bare program's
# full-screen quad, its CPU share at sixty frames a second as time per frame. Rounds of the
# level and its floor interleaved. Against the level's logic: the unloading of unused
# textures that it does each frame, and a texture it let go decoded anew.
: > "$WORK/scale.logic"; : > "$WORK/scale.drawing"; : > "$WORK/scale.floor"
: > "$WORK/scale.unload"; : > "$WORK/scale.retake"
# scale_cpu NAME: a benchmark's CPU time in the level at scale's last run.
scale_cpu() { grep "^\"$1\"" "$WORK/scale.csv" | cut -d, -f4; }
for _ in $(seq "$ROUNDS"); do
  (cd "$BUILD" && "$BUILD/tests/cLevelAtScale_bench" --benchmark_format=csv 2> /dev/null) > "$WORK/scale.csv"
  logic=$(scale_cpu BM_LevelAtScaleLogic)
  echo "$logic" >> "$WORK/scale.logic"
  scale_cpu BM_LevelAtScaleUnloadUnusedTextures >> "$WORK/scale.unload"
  scale_cpu BM_LevelAtScaleRetakeTexture >> "$WORK/scale.retake"
  grep '^"BM_LevelAtScaleFrame/process_time"' "$WORK/scale.csv" | cut -d, -f4 |
    awk -v l="$logic" '{ printf "%.0f\n", $1 - l }' >> "$WORK/scale.drawing"
  quad_share | awk '{ printf "%.0f\n", $1 * 1000000 / 100 / 60 }' >> "$WORK/scale.floor"
done
echo "  level at scale, logic per frame: $(median < "$WORK/scale.logic") us CPU"
row "level at scale, drawing per frame (floor)" "$(median < "$WORK/scale.drawing")" "$(median < "$WORK/scale.floor")" "us CPU"
logic=$(median < "$WORK/scale.logic")
row "unused textures unloaded, per frame (logic)" "$(median < "$WORK/scale.unload")" "$logic" "us CPU"
row "a texture let go decoded anew (logic)" "$(median < "$WORK/scale.retake")" "$logic" "us CPU"
