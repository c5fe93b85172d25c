#!/bin/sh
# Runs the game in a virtual X display with Mesa's software OpenGL, saves a picture of the last
# frame and checks it for what a player would see.
#   smoke.sh GAME CHECKER OUTDIR NAME [game options...] -- [check options...]
# The picture stays in OUTDIR/NAME.png for a person to look at. TB_SCREEN (default 1280x720)
# is the size of the virtual display.
set -eu
game=$1
checker=$2
out=$3
name=$4
shift 4
gameargs=""
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  gameargs="$gameargs $1"
  shift
done
[ $# -gt 0 ] && shift
mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
shot="$out/$name.png"
rm -f "$shot"
# shellcheck disable=SC2086
LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy \
  xvfb-run -a -s "-screen 0 ${TB_SCREEN:-1280x720}x24" "$game" $gameargs --data-dir "$data" --screenshot "$shot"
"$checker" "$shot" "$@"
