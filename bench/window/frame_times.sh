#!/bin/sh
# The window's frame time per scene on Mesa's software OpenGL (llvmpipe) under a virtual X
# display, as a player on a machine without a graphics card gets it: each scene runs a number of
# frames at 1/60 s without waiting for the display, on a fresh save, and the game's
# --frame-stats lines are printed, one line per run.
#   bench/window/frame_times.sh GAME [options] [SCENE...] [-- game options...]
#     --cores A,B     pin the game (and so llvmpipe's threads) to these cores
#     --frames N      frames per run (default 600; the first 10 are not counted; the level's
#                     "Get ready" fade takes its first 180)
#     --rounds R      rounds (default 3); a round runs every scene once
#     --size WxH      the window (default 1280x720)
#     --pref K T V    store K (type T: int, float or string) as V in each run's fresh save, e.g.
#                     --pref kayit int 1 for the main menu as a registered player sees it
#     --cpu           also the CPU time a frame costs, summed over every thread of the game and
#                     of the X server (what a loaded machine cannot hide): each scene runs
#                     once more at a fifth of the frames, and the difference is shared out
#   game options, e.g. --quality medium, --pass-times (each pass waited for and timed: slower,
#   but it shows where the time goes), --script FILE.
# Default scenes: the ones the game ships, Parking giris garaj Garage Shop. The subsystems' test
# scenes (trailer_level route_level cargo_level ...) need `-- --content tests/content`.
# Run by hand: the figures depend on the machine and its load, so compare two builds in one
# session, alternating, on the same cores. Needs xvfb-run.
set -eu
game=$1
shift
cores="" frames=600 rounds=3 size=1280x720 scenes="" cpu="" prefs=""
while [ $# -gt 0 ]; do
  case $1 in
    --cores) cores=$2; shift 2 ;;
    --frames) frames=$2; shift 2 ;;
    --rounds) rounds=$2; shift 2 ;;
    --size) size=$2; shift 2 ;;
    --cpu) cpu=1; shift ;;
    --pref) prefs="$prefs$2 $3 $4
"; shift 4 ;;
    --) shift; break ;;
    *) scenes="$scenes $1"; shift ;;
  esac
done
extra=$*  # the game's own options
[ -n "$scenes" ] || scenes="Parking giris garaj Garage Shop"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
pin=""
[ -n "$cores" ] && pin="taskset -c $cores"
# Runs SCENE for N frames; prints the stats lines, then "cpu SECONDS" (user + system).
run() {
  rm -rf "${data:?}"/*
  echo "$prefs" | while read -r key type value; do
    if [ -n "$key" ]; then "$game" prefs set "$key" "$type" "$value" --data-dir "$data" > /dev/null; fi
  done
  # shellcheck disable=SC2086
  LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy /usr/bin/time -f "cpu %U %S" \
    xvfb-run -a -s "-screen 0 ${size}x24" $pin "$game" --scene "$1" --frames "$2" --frame-stats \
      --window "$size" --data-dir "$data" $extra 2>&1 | grep -A2 -e '^frames ' -e '^cpu ' | grep -v '^--'
}
round=1
while [ "$round" -le "$rounds" ]; do
  for scene in $scenes; do
    out=$(run "$scene" "$frames")
    line=$(echo "$out" | grep -v '^cpu ' | tr '\n' ' ')
    if [ -n "$cpu" ]; then
      few=$((frames / 5))
      long=$(echo "$out" | awk '/^cpu /{print $2 + $3}')
      short=$(run "$scene" "$few" | awk '/^cpu /{print $2 + $3}')
      line="$line cpu per frame $(echo "$long $short $frames $few" | awk '{printf "%.2f", ($1 - $2) * 1000 / ($3 - $4)}') ms"
    fi
    echo "round $round  $scene  $line"
  done
  round=$((round + 1))
done
