# Steps of the proofs that play levels through the window as a player does (sourced after
# common.sh): tips, the build panel, carrying and building houses, the rent, the field's
# plots, a tip's arrow, a player prepared as if she had won the levels before, the win and
# its results.
#
# Every position a step takes or gives is a point of the UI's 1024 x 768 screen (where the
# layouts place their views, and the field its cells), turned into window pixels with
# ui_xy / ui_box when it is used: the same step serves a 4:3 window and a full screen of
# any shape. Positions are "x y" pairs, split into the steps' two arguments.
#
# The proof of a level follows its tips by what the screen shows and, with PLAY_TO_WIN=1
# in the environment (scripts/play-levels.sh), plays on to the level's win; without it
# (as ctest runs it) it ends once the level's last tip has been followed:
#
#   follow the tips ...
#   tips_followed level4          # ends here unless PLAY_TO_WIN=1
#   play on ... ; win_level 4     # prints "level 4 won in S s of game time ..."
#   finish_game level4
#
# The names of buttons are used by the proofs that source this.
# shellcheck disable=SC2034,SC2046,SC2086
PLAY_DATA="$(dirname "${BASH_SOURCE[0]}")/../../../data/game"
LOG=${LOG:-$WORK/player/ruk.log}
PROFILE=${PROFILE:-$WORK/player/profiles/00000001.xml}
STEP=0

# The game's window, looked up once for each game the proof starts: a level proof never
# changes the window while its game runs, and every look-up searches the X server's windows,
# which costs much on a busy machine. The steps ask in subshells: the id is kept in a file.
game_window() {
  local pid id
  if [ -n "${GAME_PID:-}" ] && read -r pid id 2> /dev/null < "$WORK/window" && [ "$pid" = "$GAME_PID" ]; then
    echo "$id"
    return 0
  fi
  id=$(xdotool search --class "$WINDOW_CLASS" | head -n 1)
  [ -z "$id" ] || [ -z "${GAME_PID:-}" ] || echo "$GAME_PID $id" > "$WORK/window"
  echo "$id"
}

# A point of the UI where the pointer is out of the way of the field and the panels.
AWAY="1000 20"
# The loading screen's Continue and the main menu's Play.
CONTINUE_BUTTON="512 730"
PLAY_BUTTON="512 330"
# The HUD: the first goal of the goals panel, the OK of a goal's brief, the build button.
GOAL_BUTTON="54 166"
BRIEF_OK="512 480"
BUILD_BUTTON="52 716"
# The first card of the build panel's open tab, and the foot of that card, where its name
# and price show, as a box (centre, width, height); the tabs of houses, shops and eco
# buildings.
FIRST_CARD="160 694"
CARD_FOOT="160 728 80 44"
# The step from one card of the build panel to the next along its row.
CARD_STEP=104
HOUSE_TAB="150 598"
COMMERCIAL_TAB="228 598"
ECO_TAB="306 598"
INDUSTRY_TAB="384 598"
# From a house's cell centre: its rent icon, and its start button while it is placed.
RENT_ICON_DY=-105
START_BUTTON_DX=-22
START_BUTTON_DY=18
# The results window: its OK and the centres of its three stars.
RESULTS_OK="432 560"
STAR_X=(412 512 612)
STAR_Y=(300 280 300)

# step NAME: the screenshot of the step, numbered in order.
step() {
  STEP=$((STEP + 1))
  shot "$(printf '%02d' "$STEP")-$1"
}

# ui_point_at X Y: the pointer onto a point of the UI; point_away: out of the way.
ui_point_at() { point_at $(ui_xy "$1" "$2"); }
# ui_points X Y [X Y ...]: the window pixels of the UI points on one line, "x y x y ...",
# the window looked up once.
ui_points() { ui_xy "$@" | tr '\n' ' '; }
point_away() { ui_point_at $AWAY; }

# The field's grid as the level view lays it out: cell (0, 0) centred at field_offset, a
# step along x and one along y.
read -r FIELD_X FIELD_Y RIGHT_X RIGHT_Y DOWN_X DOWN_Y <<< "$(tr '\n' ' ' < "$PLAY_DATA/Game.xml" |
  sed -n 's/.*field_offset="\([-0-9]*\) \([-0-9]*\)" *cell_offset_right="\([-0-9]*\) \([-0-9]*\)" *cell_offset_down="\([-0-9]*\) \([-0-9]*\)".*/\1 \2 \3 \4 \5 \6/p')"
[ -n "$DOWN_Y" ] || fail "no field grid in $PLAY_DATA/Game.xml"
# cell_at X Y: the UI point of the centre of the field's cell (X, Y), as the log names
# cells.
cell_at() { echo $((FIELD_X + RIGHT_X * $1 + DOWN_X * $2)) $((FIELD_Y + RIGHT_Y * $1 + DOWN_Y * $2)); }

# profile_value KEY: the value the profile keeps for KEY.
profile_value() { grep -o "<prop Name=\"$1\" Val=\"[^\"]*\"" "$PROFILE" | sed 's/.*Val="//;s/"$//'; }

# level_times N: level N's gold and silver times in seconds, as "gold silver".
level_times() {
  grep -o '<Level t1="[0-9]*" t2="[0-9]*"' "$PLAY_DATA/GameConfig.xml" | sed -n "$1p" |
    sed 's/.*t1="\([0-9]*\)" t2="\([0-9]*\)"/\1 \2/'
}

# Tutorial tips: wait_for_tip N: tip N is up; tip_done N: the profile keeps tip N done;
# wait_for_tip_done N: waits for that.
wait_for_tip() { wait_for_text "$LOG" "cTutorialManager: tip $1 shows" 60; }
tip_done() { grep -qF "<prop Name=\"tut_$1\" Val=\"1\"" "$PROFILE" 2>/dev/null; }
wait_for_tip_done() { eventually 30 tip_done "$1" || fail "tip $1 is not done"; }

# press_for_tip N X Y: a click on the UI point X Y, again while the button is still fading
# in, until tip N is done; before another try the pointer leaves the button, as a player's
# hand would, so that the button sees it come anew.
press_for_tip() {
  local tip=$1
  for _ in 1 2 3 4 5; do
    ui_click "$2" "$3"
    eventually 3 tip_done "$tip" && return 0
    point_away
  done
  step "tip-$tip-not-done"
  fail "tip $tip is not done after five clicks at $2 $3"
}

# tip_ok N: the UI point of the OK button of tip N, which shows where the tutorial places
# the tip.
tip_ok() {
  local cx cy ox oy
  read -r cx cy <<< "$(grep -o "<!-- $1 --><Tip Center=\"[0-9]* [0-9]*\"" "$PLAY_DATA/Tutorial/Tutorial.xml" |
    sed 's/.*Center="\([0-9]*\) \([0-9]*\)"/\1 \2/')"
  read -r ox oy <<< "$(grep -o '<OkButton [^>]*Position="[-0-9]* [-0-9]*"' "$PLAY_DATA/Tutorial/BriefTip.xml" |
    sed 's/.*Position="\([-0-9]*\) \([-0-9]*\)"/\1 \2/')"
  { [ -n "$cy" ] && [ -n "$oy" ]; } || fail "no place for the OK of tip $1"
  echo $((cx + ox)) $((cy + oy))
}

# arrow_aim NAME [DIRECTION]: where the tip's arrow in screenshot NAME points, as "x y" in
# window pixels: just beyond its tip, in the middle of it. DIRECTION is where the arrow
# points, as the player sees it: down (the default), up, left or right. The arrow's tail is
# lit, its tip in shade: what it points at lies 76 UI points on from the tail (the arrow is
# 52 long, and stops short of its target by up to 14 as it bobs). The HUD's coins and the rent icons are of the same honey: the arrow is the band
# of the screen along its direction, below the top panels, that holds most of it, and in
# that band the unbroken stretch around its densest part. Nothing is printed while no arrow
# shows.
arrow_aim() {
  local top unit x0 x20
  read -r _ top x20 _ x0 _ <<< "$(ui_points 0 110 20 0 0 0)"
  # Window pixels of 20 UI points: the band's width and the arrow's size scale with them.
  unit=$((x20 - x0))
  "$TOOLS/pixels" "$WORK/$1.png" --keep 235 255 185 225 60 140 |
    awk -F'[(),: ]+' -v top="$top" -v unit="$unit" -v to="${2:-down}" '
    NR > 1 && $2 > top && $3 >= 235 && $4 >= 185 && $4 <= 225 && $5 >= 60 && $5 <= 140 && $3 - $5 > 110 {
      # across: the coordinate across the direction; along: the one along it, growing
      # towards where the arrow points.
      if (to == "down" || to == "up") { across[n] = $1; along[n] = (to == "down") ? $2 : -$2 }
      else { across[n] = $2; along[n] = (to == "right") ? $1 : -$1 }
      band[int(across[n] / unit)]++; n++ }
    END {
      for (b in band) if (best == "" || band[b] > band[best]) best = b
      if (best == "" || band[best] < unit * unit / 4) exit
      for (i = 0; i < n; i++) {
        inside[i] = across[i] >= best * unit - unit && across[i] < best * unit + 2 * unit
        if (inside[i]) stretch[int(along[i] / unit)]++ }
      for (b in stretch) if (densest == "" || stretch[b] > stretch[densest]) densest = b
      for (low = densest; (low - 1) in stretch; low--) ;
      for (high = densest; (high + 1) in stretch; high++) ;
      tail = ""
      for (i = 0; i < n; i++) {
        b = int(along[i] / unit)
        if (inside[i] && b >= low && b <= high) {
          sum += across[i]; count++; if (tail == "" || along[i] < tail) tail = along[i] } }
      middle = int(sum / count); tip = tail + int(3.8 * unit)
      if (to == "down") print middle, tip
      else if (to == "up") print middle, -tip
      else if (to == "right") print tip, middle
      else print -tip, middle }'
}
# arrow_shows NAME [DIRECTION]: an arrow is in screenshot NAME; its aim goes into AIM.
arrow_shows() {
  AIM=$(arrow_aim "$1" "${2:-down}")
  [ -n "$AIM" ]
}
# follow_arrow N NAME [DIRECTION]: tip N's arrow found on the screen (screenshot NAME) and a
# click where it points, again while the click was not taken and the arrow still shows,
# until tip N is done. It fails when nothing where the arrow points takes the click.
follow_arrow() {
  local tip=$1 name=$2 to=${3:-down}
  point_away
  eventually 20 shot_shows "$name" arrow_shows "$to" || fail "no arrow shows with tip $tip"
  for _ in 1 2 3; do
    click_at $AIM
    eventually 5 tip_done "$tip" && return 0
    shot "$name-not-taken"
    arrow_shows "$name-not-taken" "$to" || fail "tip $tip's arrow went without the click being taken"
  done
  fail "nothing on the screen took the click at $AIM, where tip $tip's arrow points"
}

# follow_passing_tips: the tips of any level that come with what happens in play are
# followed when they show: all workers out on jobs (its OK) and garbage dropped (a click on
# the garbage its arrow points at, then on the one button of its action panel, which clears
# it). TIP_FOLLOWED is 1 when a tip was followed.
tip_shown() { grep -qF "cTutorialManager: tip $1 shows" "$LOG"; }
# tip_waiting N: tip N shows and is not done yet; passing_tip_waiting: so is one of the
# tips that come with play, which takes every click but the one it asks for.
tip_waiting() { tip_shown "$1" && ! tip_done "$1"; }
passing_tip_waiting() { tip_waiting 18 || tip_waiting 20; }
TIP_FOLLOWED=0
follow_passing_tips() {
  TIP_FOLLOWED=0
  if tip_waiting 18; then
    TIP_FOLLOWED=1
    step tip-no-workers
    press_for_tip 18 $(tip_ok 18)
  fi
  if tip_waiting 20; then
    TIP_FOLLOWED=1
    buttons_before
    follow_arrow 20 tip-garbage
    if eventually 10 shot_shows panel panel_lit 1; then
      step garbage-panel
      click_at $(new_panel_buttons panel)
      eventually 10 shot_shows panel panel_lit 0 || fail "the action panel of the garbage stays"
    fi
  fi
  return 0
}
# tended CHECK [ARGS...]: the passing tips followed, then CHECK (for eventually).
tended() {
  follow_passing_tips
  "$@"
}

# panel_buttons NAME: the centres of the lit buttons of the unit action panel in screenshot
# NAME, as "x y" lines in window pixels, in their stair's order (left to right); a greyed
# button, which takes no click, is left out. A button is found by its caption, the only
# pure white over the field (a greyed caption is off-white, a hovered one golden): its plum
# is that of the roofs, and a button over a town hall's roof would not stand apart from
# it. The screen below the top panels is searched (the menu button there has a white
# caption too), down to its foot: the buttons of a unit at the field's front, such as a
# power station, come down over the closed build panel's place. The goals column, whose
# met goals sparkle in white, is left out.
panel_buttons() {
  local left top bottom cell x0 x80
  read -r left _ _ top _ bottom x80 _ x0 _ <<< "$(ui_points 110 0 0 110 0 768 80 0 0 0)"
  # Squares of 8 UI points; the letters of a caption, and its words, join across them.
  cell=$(( (x80 - x0) / 10 ))
  # Only the pure white pixels are read.
  "$TOOLS/pixels" "$WORK/$1.png" --keep 255 255 255 255 255 255 |
    awk -F'[(),: ]+' -v left="$left" -v top="$top" -v bottom="$bottom" -v cell="$cell" '
    NR > 1 && $1 > left && $2 > top && $2 < bottom {
      k = int($1 / cell) "," int($2 / cell); count[k]++; sx[k] += $1; sy[k] += $2 }
    function find(k) { while (parent[k] != k) k = parent[k]; return k }
    END {
      for (k in count) parent[k] = k
      # Each square joined with its neighbours to the right and below (and below left).
      for (k in parent) {
        split(k, xy, ",")
        for (dx = -1; dx <= 1; dx++) for (dy = 0; dy <= 1; dy++) {
          if (dy == 0 && dx <= 0) continue
          other = (xy[1] + dx) "," (xy[2] + dy)
          if (other in parent) { a = find(k); b = find(other); if (a != b) parent[a] = b } } }
      for (k in parent) { r = find(k); n[r] += count[k]; x[r] += sx[k]; y[r] += sy[k] }
      # A caption holds some forty white pixels at least; a speck of white on the field less.
      for (r in n) if (n[r] >= 40) printf "%d %d\n", x[r] / n[r], y[r] / n[r] }' |
    sort -n
}
# panel_shows NAME: the unit action panel shows a lit button in screenshot NAME; the first
# (leftmost) goes into BUTTON.
panel_shows() {
  BUTTON=$(panel_buttons "$1" | head -n 1)
  [ -n "$BUTTON" ]
}

# damage_icons NAME: the UI points of the damage icons (a red warning triangle on a
# parchment badge) over the field in screenshot NAME, one "x y" a line. Roofs and fires
# share the red, but not the badge on every side of it. The goals panel at the left is left
# out: the rent goal's house has a red roof on its parchment too.
damage_icons() {
  local top bottom left x0 y0 x1 unit
  read -r _ top _ bottom left _ x0 y0 x1 _ <<< "$(ui_points 0 110 0 640 110 0 0 0 1024 0)"
  # Window pixels of 8 UI points: the squares counted; an icon is 32 across.
  unit=$(( (x1 - x0) / 128 ))
  "$TOOLS/pixels" "$WORK/$1.png" --keep 190 210 75 95 51 71 --keep 240 255 225 255 185 235 |
    awk -F'[(),: ]+' -v top="$top" -v bottom="$bottom" -v unit="$unit" \
    -v x0="$x0" -v y0="$y0" -v width="$((x1 - x0))" -v left="$left" '
    NR > 1 && $2 > top && $2 < bottom && $1 > left {
      k = int($1 / unit) "," int($2 / unit)
      if ($3 >= 190 && $3 <= 210 && $4 >= 75 && $4 <= 95 && $5 >= 51 && $5 <= 71) red[k]++
      else if ($3 >= 240 && $4 >= 225 && $5 >= 185 && $5 <= 235) plate[k]++ }
    function at(a, x, y) { return a[x "," y] + 0 }
    END {
      # Pixels a square of 8 UI points holds at the window'"'"'s scale, over 64.
      area = unit * unit / 64
      for (k in red) {
        split(k, xy, ","); x = xy[1]; y = xy[2]; r = 0
        for (dx = -1; dx <= 1; dx++) for (dy = -1; dy <= 1; dy++) r += at(red, x + dx, y + dy)
        if (r < 15 * area || r > 60 * area) continue
        if (at(plate, x, y - 1) + at(plate, x, y - 2) < 20 * area || at(plate, x, y + 1) + at(plate, x, y + 2) < 20 * area ||
            at(plate, x - 1, y) + at(plate, x - 2, y) < 20 * area || at(plate, x + 1, y) + at(plate, x + 2, y) < 20 * area) continue
        # One point an icon: the squares of an icon found before are skipped.
        for (o in found) { split(o, f, ","); if ((f[1] - x) ^ 2 + (f[2] - y) ^ 2 <= 9) next_icon = 1 }
        if (next_icon) { next_icon = 0; continue }
        found[k] = 1
        printf "%d %d\n", ((x + 0.5) * unit - x0) * 1024 / width, ((y + 0.5) * unit - y0) * 1024 / width } }'
}
# repair_damaged: every damaged building on the screen (its damage icon over it)
# repaired: a click on the building a little below its icon, and Repair on its action
# panel. A building whose repair is not offered at once is left for a later look. A proof
# whose goals ask nothing of a working building sets REPAIR_DAMAGE to 0: its player leaves
# the storms' damage for the goals' sake.
REPAIR_DAMAGE=1
repair_damaged() {
  local x y
  [ "$REPAIR_DAMAGE" = 1 ] || return 0
  point_away
  shot damage
  while read -r x y; do
    # Once the goals are met the results cover the field: their buttons take no click
    # meant for a building.
    goals_met '[0-9]*' && break
    # The rent that came in while the last building was repaired is not left waiting.
    collect_rents
    repair_at "$x" $((y + 75)) "damaged-$x-$y" 1 || true
  done < <(damage_icons damage)
}

# litter_cells: the cells where garbage that dropped in play still lies, one "x y" a line,
# in the order the heaps came: the log tells where each came and where each was pulled down.
litter_cells() {
  grep -oE "(CreateDynGarbageAction: [A-Za-z]+ lies|DestroyActionItem: [A-Za-z]+ pulled down) at cell [0-9]+ [0-9]+" "$LOG" |
    awk '{ cell = $(NF - 1) " " $NF }
      $1 == "CreateDynGarbageAction:" { left[cell]++; came[++n] = cell; last[cell] = n }
      $1 == "DestroyActionItem:" && left[cell] > 0 { left[cell]-- }
      END { for (i = 1; i <= n; i++) if (left[came[i]] > 0 && last[came[i]] == i) print came[i] }'
}
# clear_heap X Y: the garbage on cell (X, Y) clicked (a little above the cell's centre) and,
# once its action panel shows its one button lit, cleared with it. The status is 1 when it
# is not cleared: no such panel shows (the click picked up a treasure, the town can't pay,
# the workers are all out or a tip came with play) or the panel stays.
clear_heap() {
  local cx cy
  read -r cx cy <<< "$(cell_at "$1" "$2")"
  follow_passing_tips
  buttons_before
  ui_click "$cx" $((cy - 10))
  point_away
  eventually 8 until_results shot_shows panel panel_lit 1 && ! results_cover && ! passing_tip_waiting || return 1
  step "litter-$1-$2"
  # The goals met meanwhile bring the results, or the closing comic, which a click would turn.
  results_cover && return 0
  click_at $(new_panel_buttons panel)
  eventually 10 until_results shot_shows panel panel_lit 0
}
# clear_litter [MOST]: the garbage that dropped in play and still lies on the field or
# floats on the water cleared heap by heap, MOST heaps at the most, the first to have come
# first. A heap whose button is not lit is left for a later look, its panel closed with a
# click on the heap again.
clear_litter() {
  local x y cx cy
  while read -r x y; do
    goals_met '[0-9]*' && break
    clear_heap "$x" "$y" && continue
    read -r cx cy <<< "$(cell_at "$x" "$y")"
    [ "$(new_panel_buttons panel | wc -l)" = 0 ] || ui_click "$cx" $((cy - 10))
    point_away
  done < <(litter_cells | head -n "${1:-1000}")
}
# tend_town: what a player keeps an eye on between her plans: the buildings the storms
# damaged repaired, a few heaps of the garbage that dropped cleared (on a lake it drops
# faster than a town is built: the plans go on between) and the rent collected.
LITTER_PER_LOOK=2
tend_town() {
  repair_damaged
  clear_litter "$LITTER_PER_LOOK"
  collect_rents
}

# repair X Y: the damaged building whose cell with the smallest x and y is (X, Y) clicked
# (a little above that cell's centre, on its walls) and repaired.
repair() {
  local cx cy
  read -r cx cy <<< "$(cell_at "$1" "$2")"
  repair_at "$cx" $((cy - 10)) "$1-$2" || fail "the building on $1 $2 offers no repair within a minute"
}
# repair_at X Y NAME [TRIES]: the building at UI point X Y clicked and its action panel's
# Repair, the first of the two buttons a damaged building offers (then Pull down), clicked;
# returns once the panel has gone. While the town can't pay for the repair its button is
# greyed and only Pull down shows lit: the building is clicked again a little later, up to
# TRIES times (6) in all; so too when Repair greyed before the click took (another repair
# spent the money), the panel closed with a click on the building. Fails (status 1) when no
# repair was offered. Once the goals are met no more clicks are given: the results, and the
# closing comic after the last level, take every click meant for the field.
repair_at() {
  local tries
  for tries in $(seq "${4:-6}"); do
    results_cover && return 1
    [ "$tries" = 1 ] || collect_rents
    follow_passing_tips
    buttons_before
    ui_click "$1" "$2"
    point_away
    if eventually 8 until_results shot_shows panel repair_offered; then
      results_cover && return 1
      step "repair-$3"
      # A tip that came with play meanwhile would take the click: it is followed first.
      passing_tip_waiting && continue
      # A click the button did not take (it leaves the panel with both its buttons) is
      # given again.
      for _ in 1 2 3; do
        results_cover && return 1
        click_at $BUTTON
        point_away
        eventually 10 until_results shot_shows panel panel_lit 0 && return 0
        repair_offered panel || break
      done
      repair_offered panel && fail "the action panel of the building at $1 $2 stays"
      results_cover && return 1
      ui_click "$1" "$2"
      point_away
      eventually 10 shot_shows panel panel_lit 0 || fail "the action panel of the building at $1 $2 stays"
    fi
  done
  step "no-repair-$3"
  return 1
}
# repair_offered NAME: screenshot NAME shows the action panel of a damaged building with
# both its buttons lit; Repair, the first, is in BUTTON. White that showed before the click
# is no button. The panel is read once per look.
repair_offered() {
  local buttons
  buttons=$(new_panel_buttons "$1")
  BUTTON=$(head -n 1 <<< "$buttons")
  [ "$(grep -c . <<< "$buttons")" = 2 ]
}
panel_gone() { panel_lit "$1" 0; }

# The rent waiting at houses is collected by a click on each new rent icon, until the goals
# are met and the results take the clicks.
RENTS_SEEN=0
collect_rents() {
  local waiting x y cx cy
  waiting=$(grep -c "RentActionItem: rent of .* waits at cell" "$LOG")
  [ "$waiting" -gt "$RENTS_SEEN" ] || return 0
  while read -r x y; do
    results_cover && break
    read -r cx cy <<< "$(cell_at "$x" "$y")"
    # The icon bubbles up into its place first.
    sleep 0.4
    ui_click "$cx" $((cy + RENT_ICON_DY))
  done < <(grep "RentActionItem: rent of .* waits at cell" "$LOG" | sed -n "$((RENTS_SEEN + 1)),${waiting}p" |
    sed 's/.* waits at cell //')
  RENTS_SEEN=$waiting
}

# card_pixel [K]: the colour of the build panel's card K (the first when not given) at the
# foot of its picture's pale ground, left of the building, as "r g b"; the grass shows
# there while the panel is closed.
card_pixel() {
  shot panel
  rgb "$WORK/panel.png" $(ui_xy $((125 + CARD_STEP * (${1:-1} - 1))) 690)
  rm -f "$WORK/panel.png"
}
# panel_open: the build panel's first card is on the screen, lit or greyed.
# The cards' ground is a cool pale grey, light when lit and darker when greyed, but never
# dark, and never warmer or greener than grey: where the closed panel leaves the point lie
# the grass (the autumn's olive too), a blossoming or an autumn tree and, in a town of
# roads, the dark asphalt.
panel_open() {
  local r g b
  read -r r g b <<< "$(card_pixel)"
  [ "$r" -ge 150 ] && [ "$g" -ge $((r - 10)) ] && [ "$b" -ge $((r - 10)) ] && [ "$b" -le $((r + 40)) ] &&
    [ "$g" -le $((r + 40)) ]
}
# card_lit [K]: card K (the first when not given) is lit; it is greyed while the town
# can't pay for it.
card_lit() {
  local r g b
  read -r r g b <<< "$(card_pixel "${1:-1}")"
  [ "$r" -gt 230 ] && [ "$g" -gt 215 ] && [ "$b" -gt 180 ]
}
first_card_lit() { card_lit 1; }
# pick_card [X Y]: the first card of the build panel, of its tab at UI point X Y when
# given; the panel is opened when it is not open. A greyed card takes no click: while
# the workers are all out on another job it is waited for, as a player would. The card
# comes up on the pointer (at window pixels PX PY).
pick_card() { pick_card_number 1 "$@"; }
# pick_card_number K [X Y]: as pick_card, card K of the tab (counted from 1, left to right).
# A greyed card is waited for up to CARD_WAIT seconds (a minute; a level whose town earns
# the price of its dearer buildings over minutes sets more). Once the goals are met (their
# results cover the panel) no card is picked and the status is 1.
CARD_WAIT=60
# The card last picked, with its tab, as pick_card_number takes them ("" for a card the
# tutorial asked for).
PICKED_CARD=""
pick_card_number() {
  local card=$1
  shift
  show_cards "$@" || return 1
  if ! eventually "$CARD_WAIT" card_ready "$card" "$@"; then
    step "card-$card-greyed"
    fail "card $card stays greyed for ${CARD_WAIT}s"
  fi
  results_cover && return 1
  read -r PX PY <<< "$(ui_xy $((${FIRST_CARD% *} + CARD_STEP * (card - 1))) ${FIRST_CARD#* })"
  click_at "$PX" "$PY"
  PICKED_CARD="$card $*"
}
# show_cards [X Y]: the build panel opened when it is not open, and its tab at UI point X Y
# when given, once the cards have risen into place.
show_cards() {
  local tries
  for tries in $(seq 20); do
    panel_open && break
    # A tip that came with play takes every click but the one it asks for: it is followed
    # before the build button is clicked.
    if [ $((tries % 5)) = 1 ]; then
      follow_passing_tips
      ui_click $BUILD_BUTTON
    fi
    sleep 0.5
  done
  if ! panel_open; then
    results_cover && return 1
    fail "the build panel does not open"
  fi
  # The tabs take clicks once the cards have risen into place (the foot of the first card
  # stands still; a tip's arrow bobs above it); the pointer leaves them, so that no
  # tooltip covers a card.
  point_away
  wait_settled $(ui_box $CARD_FOOT)
  if [ $# = 2 ]; then
    ui_click "$1" "$2"
    point_away
    wait_settled $(ui_box $CARD_FOOT)
  fi
}
# card_ready K [X Y]: the passing tips followed, then card K (of the tab at UI point X Y) is
# lit. A click that a tip asked for elsewhere (on dropped garbage) closes the build panel or
# turns it back to its first tab: it is opened again, as a player would, and the tab chosen
# again.
card_ready() {
  local card=$1
  shift
  follow_passing_tips
  results_cover && return 0
  if [ "$TIP_FOLLOWED" = 1 ] || ! panel_open; then show_cards "$@"; fi
  card_lit "$card"
}
# take_first_card: a click on the first card of the open build panel.
take_first_card() {
  PICKED_CARD=""
  ui_click $FIRST_CARD
  read -r PX PY <<< "$(ui_xy $FIRST_CARD)"
}
# take_card_for_tip N: the first card of the open build panel, as tip N asks.
take_card_for_tip() {
  take_first_card
  wait_for_tip_done "$1"
}

# green_share NAME X Y W H: the percentage of the pixels of the box X Y W H (window
# pixels, as ui_box gives it) of screenshot NAME in the start button's deep green (its
# light tick, a glowing plot and the grass are lighter or greyer).
green_share() {
  "$TOOLS/pixels" "$WORK/$1.png" --crop "$4x$5+$(($2 - $4 / 2))+$(($3 - $5 / 2))" |
    awk -F'[(),]' -v all=$(($4 * $5)) 'NR > 1 && $3 < 70 && $4 > $3 + 50 && $4 > $5 + 50 { n++ }
      END { print int(100 * n / all) }'
}
# start_button_ready X Y: the placed house's start button centred on UI point X Y is green
# over most of its box: the house fits and may be built. A walker passing in front of it
# hides only a part.
START_GREEN=0
start_button_ready() {
  shot start
  START_GREEN=$(green_share start $(ui_box "$1" "$2" 24 24))
  rm -f "$WORK/start.png"
  [ "$START_GREEN" -ge 26 ]
}
start_button_gone() { ! start_button_ready "$@"; }
# carry_to X Y: what the pointer carries (from window pixels PX PY) moved in steps onto
# UI point X Y.
carry_to() {
  local window step x y
  window=$(game_window)
  read -r x y <<< "$(ui_xy "$1" "$2")"
  for step in 1 2 3 4; do
    xdotool mousemove --window "$window" $((PX + (x - PX) * step / 4)) $((PY + (y - PY) * step / 4)) ||
      fail "can't move the pointer"
    sleep 0.2
  done
  PX=$x
  PY=$y
}
# build TYPE X Y: the TYPE on the pointer carried onto plot (X, Y), put down and built
# with its green tick; returns once it stands there, the rent collected meanwhile (with
# BUILD_WAIT=0 once its building site has begun: the tick has gone, as for a player who
# picks the next house while the builders work on this one). A tip that came with play
# as the card was clicked is followed and the card picked again. When the goals are met
# while the TYPE is carried nothing is built, and the status is 1.
BUILD_WAIT=1
build() {
  local type=$1 x=$2 y=$3 cx cy bx by built placed=0 drops dx dy
  read -r cx cy <<< "$(cell_at "$x" "$y")"
  bx=$((cx + START_BUTTON_DX))
  by=$((cy + START_BUTTON_DY))
  built=$(grep -c "BuildActionItem: $type built at cell $x $y" "$LOG")
  for _ in 1 2 3; do
    carry_to "$cx" "$cy"
    sleep 0.3
    xdotool click 1 || fail "can't click"
    if eventually 20 start_button_ready "$bx" "$by"; then placed=1; break; fi
    step "placed-$x-$y"
    # The goals met while the house was carried: their results cover the field, and
    # nothing is built any more (the status is 1).
    results_cover && return 1
    [ -n "$PICKED_CARD" ] || fail "the $type does not fit on plot $x $y: $START_GREEN% of its start button is green"
    # A tip that came with play just before the card was clicked took that click (no tip
    # comes while a house is carried): the tip is followed and the card picked again.
    # Litter or a treasure that the level dropped on the plot keeps the house off it: the
    # house is given up with Escape and what lies there taken away first.
    if ! passing_tip_waiting; then
      drops=$(drops_under "$type" "$x" "$y")
      [ -n "$drops" ] || fail "the $type does not fit on plot $x $y: $START_GREEN% of its start button is green"
      press_key Escape
      while read -r dx dy; do clear_drop "$dx" "$dy"; done <<< "$drops"
    fi
    pick_card_number $PICKED_CARD
  done
  [ "$placed" = 1 ] || fail "the $type is not carried onto plot $x $y"
  step "placed-$x-$y"
  ui_click "$bx" "$by"
  read -r PX PY <<< "$(ui_xy "$bx" "$by")"
  if [ "$BUILD_WAIT" = 0 ]; then
    for _ in 1 2 3; do
      eventually 10 start_button_gone "$bx" "$by" && return 0
      ui_click "$bx" "$by"
    done
    step "not-started-$x-$y"
    fail "the $type on plot $x $y takes no click on its tick"
  fi
  for _ in $(seq 600); do
    [ "$(grep -c "BuildActionItem: $type built at cell $x $y" "$LOG")" -gt "$built" ] && return 0
    collect_rents
    follow_passing_tips
    sleep 0.1
  done
  fail "no $type was built on plot $x $y"
}
# DROP_CELLS: the cells where the level drops litter or a treasure now and then ("x y"
# entries), which a player watching the field sees them come on; a proof sets them.
DROP_CELLS=()
# unit_size TYPE: the cells a TYPE covers along x and along y, as "w h".
unit_size() {
  tr '\n' ' ' < "$PLAY_DATA/Units/Units.xml" | grep -o "<Unit Name=\"$1\" [^>]*Size=\"[0-9]* [0-9]*\"" |
    sed 's/.*Size="\([0-9]*\) \([0-9]*\)"/\1 \2/'
}
# drops_under TYPE X Y: the cells of DROP_CELLS that a TYPE on plot (X, Y) covers, one a line.
drops_under() {
  local w h cell dx dy
  read -r w h <<< "$(unit_size "$1")"
  [ -n "$h" ] || fail "no size for $1 in $PLAY_DATA/Units/Units.xml"
  for cell in "${DROP_CELLS[@]}"; do
    read -r dx dy <<< "$cell"
    if [ "$dx" -ge "$2" ] && [ "$dx" -lt $(($2 + w)) ] && [ "$dy" -ge "$3" ] && [ "$dy" -lt $(($3 + h)) ]; then
      echo "$cell"
    fi
  done
}
# clear_drop X Y: what the level dropped on cell (X, Y) taken away, as a player does: a
# click on a treasure picks it up (no panel shows); litter is cleared with its action panel.
clear_drop() {
  clear_heap "$1" "$2" || [ "$(new_panel_buttons panel | wc -l)" = 0 ] ||
    fail "the action panel of the litter on $1 $2 stays"
}
# plot_glows X Y: the flashing house of the tip's hint stands on plot (X, Y): a small box of
# its wall changes over a second and a half while the pointer stands still.
plot_glows() {
  local cx cy box prints
  read -r cx cy <<< "$(cell_at "$1" "$2")"
  box=$(ui_box "$cx" $((cy - 12)) 16 10)
  prints=$(for _ in 1 2 3 4 5 6; do
    box_print $box
    sleep 0.25
  done | sort -u | wc -l)
  [ "$prints" -gt 1 ]
}
# build_on_glowing_plot STEP TYPE X Y: the TYPE on the pointer carried up onto the field,
# where plot (X, Y) glows as the tip says, and built there.
build_on_glowing_plot() {
  carry_to 300 380
  step "$1"
  eventually 20 plot_glows "$3" "$4" || fail "plot $3 $4 does not glow"
  build "$2" "$3" "$4"
}

# player_who_won N: a first start that makes the player Nell, closed again; her profile
# then holds what the game writes once levels 1 to N-1 are won with gold: their results,
# the districts' repute, level N opened, the map's page of its district, those levels'
# comics seen and tips done.
player_who_won() {
  local level=$1 won='' k tip comic gold district
  start_game player
  wait_for_text "$LOG" "-*- Initialize main loop -*-"
  skip_logos "$LOG"
  create_player "$LOG" Nell
  wait_settled $(ui_box 512 300 300 200) 90
  close_game "$LOG"
  wait_for_exit "$GAME_PID"
  [ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS"
  mv "$LOG" "$WORK/first_run.log"

  gold=$(grep -o 'gold_rep="[0-9]*"' "$PLAY_DATA/GameConfig.xml" | grep -o '[0-9]*')
  declare -A repute=()
  for ((k = 1; k < level; k++)); do
    won+="<prop Name=\"LR$k\" Val=\"4\" Type=\"Int\"/>"
    district=$(district_of "$k")
    repute[$district]=$(( ${repute[$district]:-0} + gold ))
    comic=$(grep -o 'comics="[0-9]*"' "$PLAY_DATA/Levels/n$k.xml" | grep -o '[0-9]*')
    [ "${comic:-0}" = 0 ] || won+="<prop Name=\"comics$comic\" Val=\"1\" Type=\"Int\"/>"
  done
  for district in "${!repute[@]}"; do
    won+="<prop Name=\"DR$district\" Val=\"${repute[$district]}\" Type=\"Int\"/>"
  done
  won+="<prop Name=\"LR$level\" Val=\"1\" Type=\"Int\"/>"
  won+="<prop Name=\"MaxFinishedLvl\" Val=\"$((level - 1))\" Type=\"Int\"/>"
  won+="<prop Name=\"MaxLaunchedLvl\" Val=\"$((level - 1))\" Type=\"Int\"/>"
  won+="<prop Name=\"Counter\" Val=\"$((level - 1))\" Type=\"Int\"/>"
  # The map turns to the page of the next level after the results of the last level of a
  # district, and keeps that page for the next start.
  won+="<prop Name=\"CurrentDistrict\" Val=\"$(district_of "$level")\" Type=\"Int\"/>"
  for tip in $(tips_of_levels_before "$level"); do won+="<prop Name=\"tut_$tip\" Val=\"1\" Type=\"Int\"/>"; done
  add_to_profiles "$won"
}
# district_of N: the district of level N (each district opens at its first level).
district_of() {
  grep -o '<District open_lvl="[0-9]*"' "$PLAY_DATA/UI/Map.xml" | grep -o '[0-9]*' |
    awk -v level="$1" '$1 <= level { district = NR - 1 } END { print district + 0 }'
}
# tips_of_levels_before N: the numbers of the tutorial's tips of levels 1 to N-1.
tips_of_levels_before() {
  grep -o '<!-- [0-9]* --><Tip [^>]*Level="[0-9-]*"' "$PLAY_DATA/Tutorial/Tutorial.xml" |
    sed 's/<!-- \([0-9]*\) -->.*Level="\([0-9-]*\)"/\1 \2/' | awk -v level="$1" '$2 >= 1 && $2 < level { print $1 }'
}

# level_from_map N: the returning player's Play in the main menu, level N's button on the
# district map (the page of its district), the Unlock of the dialog that a locked level's
# button opens, and the loading screen's Continue; returns once
# the level is loaded (its opening comic may still run).
level_from_map() {
  local level=$1 district x y
  start_game player
  wait_for_text "$LOG" "-*- Initialize main loop -*-"
  skip_logos "$LOG"
  wait_for_text "$LOG" "userNameChanged(): player Nell"
  # The menu fades in after its pictures have loaded: on busy cores that takes long.
  wait_settled $(ui_box $PLAY_BUTTON 200 60) 90
  click_until $(ui_xy $PLAY_BUTTON) 10 grep -qF "cMainMenu: district map requested" "$LOG"
  district=$(district_of "$level")
  read -r x y <<< "$(level_button "$level")"
  wait_settled $(ui_box "$x" "$y" 100 100)
  step map
  click_until $(ui_xy "$x" "$y") 10 level_starts_or_locked "$level" "$district"
  level_starts "$level" "$district" || unlock_level "$level" "$district"
  continue_into_level "$level"
}
# level_starts N D: the log tells that level N of district D starts.
level_starts() { grep -qF "cMainMenu: level $1 of district $2 starts" "$LOG"; }
# level_starts_or_locked N D: level N of district D starts, or its button opened the dialog
# of a locked level.
level_starts_or_locked() { level_starts "$1" "$2" || grep -qF "cUnlockLevelDlg: level $1 is locked" "$LOG"; }
# unlock_level N D: the dialog of locked level N shows its Unlock, lit for a player with the
# stars it asks; Unlock opens level N of district D.
UNLOCK_BUTTON="580 470"
unlock_level() {
  wait_settled $(ui_box $UNLOCK_BUTTON 160 44)
  step "unlock-$1"
  click_until $(ui_xy $UNLOCK_BUTTON) 10 level_starts "$1" "$2"
}
# level_button N: the UI point of level N's button on its district's page of the map.
level_button() {
  tr '\n' ' ' < "$PLAY_DATA/UI/Map.xml" | grep -o '<Level open_rep="[0-9]*" pos="[0-9]* [0-9]*"' |
    sed -n "$1p" | sed 's/.*pos="\([0-9]*\) \([0-9]*\)"/\1 \2/' | awk '{ print $1 % 1024, $2 }'
}
# continue_into_level N: on level N's loading screen, Continue once the level is ready
# (again while the button did not take the press); returns once the level is loaded.
continue_into_level() {
  wait_for_text "$LOG" "cPreloader: level $1 is ready" "$LEVEL_LOAD_LIMIT"
  wait_settled $(ui_box $CONTINUE_BUTTON 200 50)
  click_until $(ui_xy $CONTINUE_BUTTON) 10 grep -qE "cGame: level $1 of district [0-9]+ is loaded" "$LOG"
}

# playing_to_win: the proof plays its level on to the win (PLAY_TO_WIN=1).
playing_to_win() { [ "${PLAY_TO_WIN:-0}" = 1 ]; }
# tips_followed NAME: after the level's last tip: unless the proof plays to the win, the
# game is closed and the proof NAME ends here.
tips_followed() {
  playing_to_win && return 0
  step tips-followed
  finish_game "$1"
}
# finish_game NAME: no error was logged; the game closes with status 0 when asked; the
# proof NAME ends.
finish_game() {
  if grep -F "Error:" "$LOG"; then fail "an error was logged"; fi
  close_game "$LOG"
  wait_for_exit "$GAME_PID"
  [ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS"
  echo "$1: ok"
  exit 0
}

# goals_met N: the log tells that the goals of level N (a pattern) are met.
goals_met() { grep -q "cGame: the goals of level $1 are met" "$LOG"; }
# results_cover: the goals of the level last loaded are met, and its results cover the
# field and the build panel.
results_cover() {
  grep -E "cGame: (level [0-9]+ of district [0-9]+ is loaded|the goals of level [0-9]+ are met)" "$LOG" | tail -n 1 |
    grep -q "are met"
}
# until_results CMD [ARGS...]: CMD succeeds, or the results (after the last level the closing
# comic) have come over the field: a wait on the field's panels ends then, the comic's first
# scene goes by in seconds.
until_results() { results_cover || "$@"; }
# wait_for_goals N [SECONDS]: the rent collected until the goals of level N are met.
wait_for_goals() {
  local end=$((SECONDS + ${2:-600}))
  until goals_met "$1"; do
    [ "$SECONDS" -lt "$end" ] || fail "the goals of level $1 were not met within ${2:-600}s"
    collect_rents
    follow_passing_tips
    sleep 0.1
  done
}
# build_each TYPE PLOTS CARD TAB_X TAB_Y CHECK [ARGS...]: a TYPE built from card CARD of the
# build panel's tab at UI point TAB_X TAB_Y on each plot of the array named PLOTS in turn, as
# the purse pays for it, the town tended before each (tend_town), until CHECK ARGS succeeds.
# CHECK is asked after the tending: the rent collected meanwhile may meet the goals, whose
# results then cover the build panel.
build_each() {
  local type=$1 card=$3 tab_x=$4 tab_y=$5 plot
  local -n plots=$2
  shift 5
  for plot in "${plots[@]}"; do
    tend_town
    "$@" && break
    pick_card_number "$card" "$tab_x" "$tab_y" || break
    build "$type" $plot || break
  done
}
# build_listed BUILDINGS TAB_X TAB_Y CHECK [ARGS...]: each building of the array named
# BUILDINGS ("CARD TYPE X Y": card CARD of the build panel's tab at UI point TAB_X TAB_Y, a
# TYPE on the plot X Y) built in turn as the purse pays for it, until CHECK ARGS succeeds;
# the town is tended before each (tend_town).
build_listed() {
  local tab_x=$2 tab_y=$3 building card type x y
  local -n buildings=$1
  shift 3
  for building in "${buildings[@]}"; do
    "$@" && break
    tend_town
    read -r card type x y <<< "$building"
    pick_card_number "$card" "$tab_x" "$tab_y" || break
    build "$type" "$x" "$y" || break
  done
}
# tend_until_goals N [SECONDS]: the town tended (tend_town: the buildings the storms damage
# repaired as their damage icons show, the garbage that drops cleared, the rent collected)
# and the passing tips followed until the goals of level N are met.
tend_until_goals() {
  local end=$((SECONDS + ${2:-900}))
  until goals_met "$1"; do
    [ "$SECONDS" -lt "$end" ] || fail "the goals of level $1 were not met within ${2:-900}s"
    tend_town
    follow_passing_tips
  done
}
# goal_ticked K: goal K (from 1) of the goals panel shows the tick of a met goal in place of
# its count.
GOAL_TICK="54 208"
GOAL_STEP=100
goal_ticked() {
  shot goals
  [ "$(green_share goals $(ui_box ${GOAL_TICK% *} $((${GOAL_TICK#* } + GOAL_STEP * ($1 - 1))) 28 28))" -ge 20 ]
}
# click_until_goal_met K X Y: a click at window pixels X Y, the passing tips followed first,
# again while goal K shows no tick a few seconds later (a tip that came up meanwhile took
# the click).
click_until_goal_met() {
  local goal=$1
  shift
  for _ in 1 2 3 4 5; do
    follow_passing_tips
    click_at "$@"
    eventually 5 goal_ticked "$goal" && return 0
  done
  step "goal-$goal-not-met"
  fail "goal $goal is not met after five clicks at $*"
}
# hire_button NAME: the centre of the button that hires workers in screenshot NAME, as "x y"
# in window pixels: a plus in cream on a green disc at the top of the screen, beside the
# workers' counter. The HUD's parchment is of the plus's cream, but has no green around it:
# the plus's centre is the cream whose four diagonal neighbours, 6 UI points off, are of the
# disc's green. Nothing is printed while it does not show.
hire_button() {
  local bottom off x0 x60
  read -r _ bottom x60 _ x0 _ <<< "$(ui_points 0 140 60 0 0 0)"
  off=$(( (x60 - x0) / 10 ))
  "$TOOLS/pixels" "$WORK/$1.png" --keep 20 60 80 135 10 45 --keep 250 255 243 253 222 234 |
    awk -F'[(),: ]+' -v bottom="$bottom" -v d="$off" '
    NR > 1 && $2 < bottom { if ($3 >= 250) cream[$1 "," $2] = 1; else green[$1 "," $2] = 1 }
    END {
      for (p in cream) {
        split(p, xy, ","); x = xy[1]; y = xy[2]
        if (((x - d) "," (y - d)) in green && ((x + d) "," (y - d)) in green &&
            ((x - d) "," (y + d)) in green && ((x + d) "," (y + d)) in green) { sx += x; sy += y; n++ } }
      if (n) printf "%d %d\n", sx / n, sy / n }'
}
# hire_until_goal_met K: the button that hires workers found on the screen and clicked until
# goal K (the workers') shows its tick.
hire_until_goal_met() {
  local button
  point_away
  shot hire
  button=$(hire_button hire)
  [ -n "$button" ] || { step no-hire-button; fail "no button hires workers"; }
  click_until_goal_met "$1" $button
}
# report_win N: prints level N's win as the log tells it:
# "level N won in S s of game time (gold G s, silver V s) with K stars".
report_win() {
  local seconds stars gold silver
  seconds=$(grep -F "cGame: the goals of level $1 are met after" "$LOG" | tail -n 1 | sed 's/.* after \([0-9]*\) s.*/\1/')
  stars=$(grep -F "cLevelAchievements: the results show" "$LOG" | tail -n 1 | sed 's/.* show \([0-9]\) stars.*/\1/')
  read -r gold silver <<< "$(level_times "$1")"
  [ -n "$silver" ] || fail "no gold and silver times for level $1"
  echo "level $1 won in $seconds s of game time (gold $gold s, silver $silver s) with $stars stars"
}
# star_lit NAME N: star N (0..2) of the results in screenshot NAME is golden.
star_lit() {
  local r g b
  read -r r g b <<< "$(rgb "$WORK/$1.png" $(ui_xy "${STAR_X[$2]}" "${STAR_Y[$2]}"))"
  [ "$r" -gt 200 ] && [ "$g" -gt 150 ] && [ "$b" -lt 120 ]
}
# win_level N: the rent collected until the goals of level N are met; its results show
# their stars (the win is printed) and the profile keeps the level finished with its
# result and the next level opened; the results' OK leads to the district map.
win_level() {
  local level=$1 stars
  wait_for_goals "$level"
  point_away
  step "goals-met-$level"
  wait_for_text "$LOG" "cLevelAchievements: the results show" 60
  report_win "$level"
  stars=$(grep -F "cLevelAchievements: the results show" "$LOG" | tail -n 1 | sed 's/.* show \([0-9]\) stars.*/\1/')
  # The stars grow into their places one after another: the last one's centre turns golden.
  eventually 15 shot_shows results star_lit $((stars - 1)) || { step "results-$level"; fail "star $stars is not in its place"; }
  step "results-$level"
  if [ "$stars" -lt 3 ] && star_lit results 2; then fail "a third star shows for $stars stars"; fi

  # The profile keeps the finished level, the next one opened and the level's result: gold
  # (4) for three stars, silver (3) for two, none (2) for one.
  [ "$(profile_value MaxFinishedLvl)" = "$level" ] || fail "MaxFinishedLvl is $(profile_value MaxFinishedLvl)"
  [ "$(profile_value "LR$level")" = $((stars + 1)) ] || fail "LR$level is $(profile_value "LR$level") for $stars stars"
  [ "$(profile_value "LR$((level + 1))")" = 1 ] ||
    fail "level $((level + 1)) is not opened: LR$((level + 1)) is $(profile_value "LR$((level + 1))")"

  # OK leaves the level for the district map.
  ui_click $RESULTS_OK
  wait_for_text "$LOG" "cGame: level $level ends (1)"
  wait_for_text "$LOG" "cMainMenu: district map requested (level $level)" 30
  wait_settled $(ui_box 512 384 300 200)
  step "map-$level"
}

# unit_action X Y N COUNT: the unit whose cell with the smallest x and y is (X, Y) clicked (a
# little above that cell's centre; the pointer then leaves it, so that its tooltip covers
# no button) and, once its action panel shows COUNT lit buttons, the N-th of them (from 1,
# left to right) clicked; returns once the panel has gone. White that showed before the
# click is no button. While fewer show lit (the town can't pay for one
# yet, or the workers are all out) the unit is clicked again a little later, the rent
# collected meanwhile, as a player would wait. A unit that the storm has damaged (its
# damage icon over it) offers its Repair and Pull down instead: Repair is clicked, and the
# unit is clicked again once it is repaired. A tip that comes with play while the panel
# shows closes it and would take the click, and a storm may strike the unit as it shows:
# the button is clicked only while the last look still shows the same panel. When the goals
# are met meanwhile their results cover the field: nothing is clicked, and the status is 1.
unit_action() {
  local cx cy n=$3 count=$4 button name shown
  read -r cx cy <<< "$(cell_at "$1" "$2")"
  for _ in $(seq 12); do
    results_cover && return 1
    follow_passing_tips
    buttons_before
    ui_click "$cx" $((cy - 10))
    point_away
    if eventually 10 shot_shows panel panel_lit_or_repair "$count" "$1" "$2"; then
      shown=2
      if panel_lit panel "$count"; then
        button=$(new_panel_buttons panel | sed -n "${n}p")
        name="action-$1-$2-$n"
        shown=$count
      else
        button=$(new_panel_buttons panel | head -n 1)
        name="repair-$1-$2"
      fi
      step "$name"
      # The step's screenshot is the last look: a storm that struck the unit meanwhile
      # turned its panel into the two buttons of a damaged one, and a tip that came with
      # play would take the click (it is followed first): the unit is looked at again.
      if panel_lit "$(printf '%02d' "$STEP")-$name" "$shown" && ! passing_tip_waiting; then
        click_at $button
        eventually 10 shot_shows panel panel_lit 0 || fail "the action panel of the unit on $1 $2 stays"
        [ "$name" = "repair-$1-$2" ] || return 0
        sleep 2
        continue
      fi
    fi
    # The panel, if it shows, is closed with a click on the unit again.
    [ "$(new_panel_buttons panel | wc -l)" = 0 ] || ui_click "$cx" $((cy - 10))
    collect_rents
    sleep 2
  done
  step "no-action-$1-$2"
  fail "the unit on $1 $2 offers no $count lit buttons within two minutes"
}
# buttons_before: the pointer out of the way, a screenshot (before-panel) of the field before a
# unit is clicked, and what looked like a button in it, which new_panel_buttons leaves out.
buttons_before() {
  point_away
  shot before-panel
  panel_buttons before-panel > "$WORK/before-panel.txt"
}
# unit_damaged NAME X Y: screenshot NAME shows a damage icon over the unit whose cell with the
# smallest x and y is (X, Y): straight above that cell's centre (the middle of a unit of two
# by two cells is straight below it), as high as the unit's badge stands.
unit_damaged() {
  local cx cy
  read -r cx cy <<< "$(cell_at "$2" "$3")"
  damage_icons "$1" | awk -v cx="$cx" -v cy="$cy" '
    ($1 - cx) ^ 2 <= 144 && $2 < cy - 40 && $2 > cy - 170 { found = 1 } END { exit !found }'
}
# panel_lit_or_repair NAME COUNT X Y: screenshot NAME shows the action panel of the unit on
# (X, Y) with COUNT lit buttons, or the two of a damaged unit (Repair, Pull down) while
# screenshot before-panel showed its damage icon.
panel_lit_or_repair() {
  panel_lit "$1" "$2" && return 0
  [ "$2" != 2 ] && panel_lit "$1" 2 && unit_damaged before-panel "$3" "$4"
}
# The step from one button to the next in UI points, as "x y".
BUTTON_STEP=$(grep -o 'next_btn_offset="[-0-9.]* [-0-9.]*"' "$PLAY_DATA/UI/ToolPanel.xml" | sed 's/.*="\(.*\)"/\1/' |
  awk -v rx="$RIGHT_X" -v ry="$RIGHT_Y" -v dx="$DOWN_X" -v dy="$DOWN_Y" '{ print $1 * rx + $2 * dx, $1 * ry + $2 * dy }')
[ -n "$BUTTON_STEP" ] || fail "no step between the action panel's buttons in $PLAY_DATA/UI/ToolPanel.xml"
# new_panel_buttons NAME: the lit buttons of screenshot NAME (as panel_buttons gives them)
# that were not in screenshot before-panel (their centres in before-panel.txt), of the one
# stair they stand in. The panel lays its buttons out along the unit's front, each a step
# of its layout's next_btn_offset (in cells) on from the one before, a greyed button
# leaving its step empty: other white that came meanwhile (floating litter, a flying rent
# text) is left out. While two stairs of as many buttons show, none is given: the results'
# OK and Replay, which stand side by side, are no panel's.
new_panel_buttons() {
  local scale x0 x100
  # Window pixels of 100 UI points.
  read -r x100 _ x0 _ <<< "$(ui_points 100 0 0 0)"
  scale=$((x100 - x0))
  panel_buttons "$1" | awk -v scale="$scale" -v sx="${BUTTON_STEP% *}" -v sy="${BUTTON_STEP#* }" '
    BEGIN { slack = 16 * scale / 100; sx *= scale / 100; sy *= scale / 100 }
    FILENAME != "-" { nb++; bx[nb] = $1; by[nb] = $2; next }
    { for (i = 1; i <= nb; i++) if ((bx[i] - $1) ^ 2 + (by[i] - $2) ^ 2 <= slack ^ 2) next; n++; x[n] = $1; y[n] = $2 }
    # j stands a whole number of steps on from i.
    function in_stair(i, j,   k) {
      k = (x[j] - x[i]) / sx; k = k < 0 ? int(k - 0.5) : int(k + 0.5)
      return (x[j] - x[i] - k * sx) ^ 2 + (y[j] - y[i] - k * sy) ^ 2 <= (slack / 2) ^ 2 }
    END {
      for (i = 1; i <= n; i++) {
        size[i] = 0
        for (j = 1; j <= n; j++) size[i] += in_stair(i, j)
        if (!best || size[i] > size[best]) best = i }
      for (i = 1; i <= n; i++) if (size[i] == size[best] && !in_stair(best, i)) exit
      for (j = 1; j <= n; j++) if (in_stair(best, j)) print x[j], y[j] }'
}
# panel_lit NAME COUNT: screenshot NAME shows the action panel with COUNT lit buttons.
panel_lit() { [ "$(new_panel_buttons "$1" | wc -l)" = "$2" ]; }

# pull_down_button NAME X Y: the centre of the lit red button of the ring over the special
# unit whose cell with the smallest x and y is (X, Y), in screenshot NAME, as "x y" in
# window pixels; nothing is printed while the button is greyed (the town can't pay for the
# stage), while a stage runs (an icon shows in its place) or once the unit has gone. The
# box searched stands over the unit's middle, where its ring floats, narrow enough to
# leave out the red of the neighbours' roofs and damage icons.
pull_down_button() {
  local cx cy x0 y0 x1 y1 unit ox x80
  read -r cx cy <<< "$(cell_at "$2" "$3")"
  read -r x0 y0 x1 y1 x80 _ ox _ <<< "$(ui_points $((cx - 40)) $((cy - 200)) $((cx + 40)) $((cy - 60)) 80 0 0 0)"
  # Window pixels of 8 UI points; the disc is 23 across.
  unit=$(( (x80 - ox) / 10 ))
  # Only the box is read; its pixels are counted from its corner.
  convert "$WORK/$1.png" -crop "$((x1 - x0))x$((y1 - y0))+$x0+$y0" -depth 8 txt:- |
    awk -F'[(),: ]+' -v x0="$x0" -v y0="$y0" -v unit="$unit" '
    NR > 1 && $3 >= 110 && $3 <= 215 && $4 >= 25 && $4 <= 95 && $5 >= 10 && $5 <= 72 && $3 - $4 > 75 {
      x[n] = $1 + x0; y[n] = $2 + y0; square[int(x[n] / unit) "," int(y[n] / unit)]++; n++ }
    END {
      # The square of 8 UI points that holds most of the red, and the red within a disc of
      # the button'"'"'s size around it.
      for (k in square) if (best == "" || square[k] > square[best]) best = k
      if (best == "") exit
      split(best, b, ",")
      bx = (b[1] + 0.5) * unit; by = (b[2] + 0.5) * unit
      for (i = 0; i < n; i++) if ((x[i] - bx) ^ 2 + (y[i] - by) ^ 2 <= (2 * unit) ^ 2) { sx += x[i]; sy += y[i]; count++ }
      # A lit disc of 23 UI points is red over some 200 of them, around its arrow.
      if (count < 2 * unit * unit) exit
      printf "%d %d\n", sx / count, sy / count }'
}
# pull_down_lit X Y: a fresh screenshot shows the red button over the unit on (X, Y) lit; its
# centre goes into BUTTON.
pull_down_lit() {
  point_away
  shot pull-down
  BUTTON=$(pull_down_button pull-down "$1" "$2")
  [ -n "$BUTTON" ]
}
pull_down_gone() { ! pull_down_lit "$@"; }
# pull_down X Y [SECONDS]: the next stage of pulling down the special unit on (X, Y) started
# with a click on the red button over it, once the button is lit: while the town can't pay
# for the stage the rent is collected and the damaged buildings repaired, for up to SECONDS
# (300). Returns once the button has gone for the stage's icon.
pull_down() {
  local end=$((SECONDS + ${3:-300}))
  until pull_down_lit "$1" "$2"; do
    [ "$SECONDS" -lt "$end" ] || { step "no-pull-down-$1-$2"; fail "the red button over the unit on $1 $2 is not lit within ${3:-300}s"; }
    collect_rents
    follow_passing_tips
    sleep 1
  done
  step "pull-down-$1-$2"
  for _ in 1 2 3; do
    click_at $BUTTON
    point_away
    eventually 5 pull_down_gone "$1" "$2" && return 0
  done
  fail "the red button over the unit on $1 $2 takes no click"
}
