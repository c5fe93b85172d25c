#!/bin/sh
# A run of level 1 recorded as the game records every run, then played again by `truckbay replay`.
#   replay_test.sh TRUCKBAY SOURCE_CONTENT DATA_DIR SCRIPT headless|window|stamp [XVFB_RUN]
# headless: recorded by the headless play command, replayed to the recording's own checksum.
# window:   recorded in the real window under Xvfb (its own frame loop and devices), replayed
#           headless to the same checksum.
# stamp:    one content file changed after the recording: the replay says so in one line,
#           naming both stamps, and exits 1 without playing.
set -eu
truckbay=$1 content=$2 data=$3 script=$4 mode=$5 xvfb=${6:-}
rm -rf "$data"
mkdir -p "$data"
# 320 frames: the truck is moving and steering when the run ends (the window closes).
if [ "$mode" = window ]; then
  LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy "$xvfb" -a -s '-screen 0 1280x720x24' \
    "$truckbay" --data-dir "$data" --scene Parking --script "$script" --frames 320 --screenshot "$data/last.png" > "$data/play.log"
else
  "$truckbay" --headless --data-dir "$data" --scene Parking --script "$script" --frames 320 > "$data/play.log"
fi
recording=$data/recordings/Parking-0-1.tbrec
[ -f "$recording" ] || { echo "no recording written"; ls -R "$data"; exit 1; }
if [ "$mode" = stamp ]; then
  cp -r "$content" "$data/content"
  echo " " >> "$data/content/scenes/demo.json"
  set +e
  TRUCKBAY_CONTENT="$data/content" "$truckbay" replay "$recording" > "$data/replay.out" 2> "$data/replay.err"
  rc=$?
  set -e
  cat "$data/replay.out" "$data/replay.err"
  [ "$rc" = 1 ] || { echo "exit $rc, expected 1"; exit 1; }
  [ ! -s "$data/replay.out" ] || { echo "it played"; exit 1; }
  [ "$(wc -l < "$data/replay.err")" = 1 ] || { echo "more than one line"; exit 1; }
  grep -Eq "was recorded by another build \(version [^,]+, content stamp [0-9a-f]+; this is version [^,]+, content stamp [0-9a-f]+\): not replayed" "$data/replay.err"
  exit 0
fi
"$truckbay" replay "$recording" | tee "$data/replay.out"
grep -q "^checksum [0-9a-f]* (the recording's)$" "$data/replay.out"
grep -q "^truck at " "$data/replay.out"
