# A start-up failure is logged after "Call stack: " with the first description, the chain of
# signatures from the innermost method outwards and the quoted sentence, shown in an error box,
# and ends with status 1.
source "$(dirname "$0")/lib/common.sh"

# fail_to_start NAME ARGS...: starts the game, closes its error box, checks the exit status
# and the log; LOG is the log's path afterwards.
fail_to_start() {
  local name=$1; shift
  start_game "$name" "$@"
  LOG="$WORK/$name/ruk.log"
  wait_for_text "$LOG" "Call stack: "
  # The error box is up until the player closes it. A close request sent before the box
  # listens for it is lost, so ask again until the game has ended.
  local shown=0
  for _ in $(seq 600); do
    kill -0 "$GAME_PID" 2>/dev/null || break
    "$TOOLS/x11_close" --name Error && shown=1
    sleep 0.1
  done
  [ "$shown" = 1 ] || fail "$name: no error box was shown"
  wait_for_exit "$GAME_PID" 10
  [ "$EXIT_STATUS" = 1 ] || fail "$name: exit status $EXIT_STATUS, expected 1"
  grep -qF '"Restart game please"' "$LOG" || fail "$name: the quoted sentence is missing"
  grep -qF -- "-*- Initialize main loop -*-" "$LOG" && fail "$name: the main loop started"
  grep -qF -- "-*- Shutdown" "$LOG" && fail "$name: the engine was shut down after a failure"
  return 0
}

# A missing game-data folder: the archive's own error.
fail_to_start broken -gameData NoSuchFolder
grep -A3 -F "Call stack: " "$LOG" | grep -q "NoSuchFolder" || fail "the trace does not name the failure"

# Game data without its settings: the lookup's error, then the signature of the settings'
# loader on the next line, then the sentence.
DATA="$WORK/data/Data"
mkdir -p "$WORK/unpacked" "$DATA"
cp "$BUILD_DIR/Data/engine.pack" "$BUILD_DIR/Data/sounds.pack" "$DATA/"
cp -r "$BUILD_DIR/splash" "$WORK/data/splash"
(cd "$WORK/unpacked" && cmake -E tar xf "$BUILD_DIR/Data/data.pack") || fail "can't unpack data.pack"
rm "$WORK/unpacked/common/settings.xml"
(cd "$WORK/unpacked" && cmake -E tar cf "$DATA/data.pack" --format=zip .) || fail "can't pack data.pack"
fail_to_start nosettings -gameData "$(realpath --relative-to="$BUILD_DIR" "$DATA")"
trace=$(sed -n '/Call stack: /,$p' "$LOG" | sed 's/^[0-9:]*: //')
echo "$trace" | sed -n 2p | grep -q "common/settings.xml" || fail "the first line does not name the file: $trace"
[ "$(echo "$trace" | sed -n 3p)" = "void cSettings::load(const String &_filename)" ] \
  || fail "the loader's signature does not follow: $trace"
[ "$(echo "$trace" | sed -n 4p)" = '"Restart game please"' ] || fail "the sentence does not end the trace: $trace"
echo "startup_failure: ok"
