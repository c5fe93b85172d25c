#!/bin/sh
# A picture of every level of the level scene at its start, with the default camera, kept in
# OUTDIR/level_start_N.png: each shows its target (the guide's yellow beacon and outline, or its
# arrow at the screen's edge). The levels are counted from the scene itself: the run goes on
# until a level number the level loader does not hold, so levels added later are covered.
# Forty-one levels take two to five minutes on two cores.
#   level_starts.sh GAME CHECKER OUTDIR
set -eu
game=$1
checker=$2
out=$3
mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
i=0
failed=""
while :; do
  rm -rf "$data/save"
  mkdir -p "$data/save"
  "$game" prefs set TruckLevelID int "$i" --data-dir "$data/save" > /dev/null
  shot="$out/level_start_$i.png"
  rm -f "$shot"
  LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy \
    xvfb-run -a -s "-screen 0 1280x720x24" "$game" --scene Parking --frames 200 --data-dir "$data/save" \
    --screenshot "$shot" > "$data/log" 2>&1 || { cat "$data/log"; exit 1; }
  if grep -q "LevelLoader" "$data/log"; then
    rm -f "$shot"
    break
  fi
  if grep -q "BayGuide: guiding to nothing" "$data/log"; then
    echo "level $i: nothing to park at"
    "$checker" "$shot" --not-blank || failed="$failed $i"
  else
    echo "level $i: $(grep -o 'BayGuide: guiding to [^,]*' "$data/log" | tail -1)"
    # The guide's yellow, somewhere below the HUD's band: the beacon and outline, or the arrow.
    "$checker" "$shot" --not-blank --color 255,215,40,45,0,112,1280,608,0.0004 || failed="$failed $i"
  fi
  i=$((i + 1))
done
[ "$i" -gt 0 ] || { echo "no level started"; exit 1; }
echo "$i levels"
[ -z "$failed" ] || { echo "levels failing:$failed"; exit 1; }
