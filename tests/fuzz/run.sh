#!/usr/bin/env bash
# Fuzzes every target of a -DTB_FUZZ=ON build at once, one process each, from its seed corpus.
# Usage: tests/fuzz/run.sh BUILD_DIR [SECONDS]   (60 seconds by default)
# The seed corpus is only read: new inputs go to BUILD_DIR/fuzz/TARGET/, each target's output to
# BUILD_DIR/fuzz/TARGET.log, and an input that fails to BUILD_DIR/fuzz/TARGET-crash-..., which
# `BUILD_DIR/tests/fuzz/TARGET_fuzz FILE` replays.
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: tests/fuzz/run.sh BUILD_DIR [SECONDS]" >&2; exit 2; }
corpus="$(cd "$(dirname "$0")" && pwd)/corpus"
build="$1"
seconds="${2:-60}"
declare -A seeds=([scene_loader]=scene [sim_script]=script [model_loader]=model)

mkdir -p "$build/fuzz/tmp"
# A target that crashes exits without cleaning its scratch folder: keep such folders in the build tree.
export TMPDIR="$build/fuzz/tmp"
pids=()
for target in "${!seeds[@]}"; do
  mkdir -p "$build/fuzz/$target"
  "$build/tests/fuzz/${target}_fuzz" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$build/fuzz/$target-" "$build/fuzz/$target" "$corpus/${seeds[$target]}" \
    >"$build/fuzz/$target.log" 2>&1 &
  pids+=("$!:$target")
done
status=0
for entry in "${pids[@]}"; do
  target="${entry#*:}"
  if wait "${entry%%:*}"; then
    echo "fuzz $target: no failure in $seconds s ($(grep -m1 -o 'stat::number_of_executed_units: [0-9]*' "$build/fuzz/$target.log" | grep -o '[0-9]*$') inputs)"
  else
    echo "fuzz $target: FAILED, the end of $build/fuzz/$target.log:"
    tail -n 60 "$build/fuzz/$target.log"
    status=1
  fi
done
exit $status
