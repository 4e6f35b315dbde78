# A damaged "common/constants.xml" in the game data is reported in ruk.log; the game still
# starts with every constant at its default and ends cleanly.
source "$(dirname "$0")/lib/common.sh"

# A copy of the game data whose constants file is cut off.
DATA="$WORK/data/Data"
mkdir -p "$WORK/unpacked" "$DATA"
cp "$BUILD_DIR/Data/engine.pack" "$BUILD_DIR/Data/sounds.pack" "$DATA/"
cp -r "$BUILD_DIR/splash" "$WORK/data/splash"
(cd "$WORK/unpacked" && cmake -E tar xf "$BUILD_DIR/Data/data.pack") || fail "can't unpack data.pack"
printf '<constants><graph color_depth="32"' > "$WORK/unpacked/common/constants.xml"
(cd "$WORK/unpacked" && cmake -E tar cf "$DATA/data.pack" --format=zip .) || fail "can't pack data.pack"

start_game damaged -gameData "$(realpath --relative-to="$BUILD_DIR" "$DATA")"
LOG="$WORK/damaged/ruk.log"
wait_for_text "$LOG" "-*- Initialize main loop -*-"
close_game "$LOG"
wait_for_exit "$GAME_PID"
[ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS"
grep -qF "Error: Error while parsing 'common/constants.xml' xml:" "$LOG" || fail "the parse error is not logged"
grep -qF "Error: the constants file 'common/constants.xml' is damaged; every constant keeps its default" "$LOG" \
  || fail "the fallback is not logged"
grep -qF "Can't get property 'window_title' from section 'game' set it to default" "$LOG" \
  || fail "the defaults were not used"
# Every constant read at start-up is missing, and each is reported exactly once.
for name in vsync_interval color_depth depth_buffer outer_dimension default_mip_maps back_color; do
  count=$(grep -cF "Can't get property '$name' from section 'graph' set it to default" "$LOG")
  [ "$count" = 1 ] || fail "the missing constant $name is reported $count times"
done
echo "damaged_constants: ok"
