#!/usr/bin/env bash
# Runs a libFuzzer target for a bounded time from a fresh copy of its corpus folders.
# Usage: run_fuzzer.sh <fuzzer> <work folder> <seconds> [--seed-variable <var>] <corpus folder>... -- [libFuzzer options]
# With --seed-variable, the target is first run once with <var> naming the work corpus, so that
# it writes seeds of its own there. Findings (crash and leak inputs) are kept in the work folder.
set -euo pipefail
FUZZER=$1
WORK=$2
SECONDS_TO_FUZZ=$3
shift 3
SEED_VARIABLE=
if [ "${1:-}" = --seed-variable ]; then
  SEED_VARIABLE=$2
  shift 2
fi
CORPORA=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
  CORPORA+=("$1")
  shift
done
[ "${1:-}" = -- ] && shift

rm -rf "$WORK"
mkdir -p "$WORK/corpus"
for folder in "${CORPORA[@]}"; do
  cp "$folder"/* "$WORK/corpus/"
done
if [ -n "$SEED_VARIABLE" ]; then
  env "$SEED_VARIABLE=$WORK/corpus" "$FUZZER" -runs=0 >"$WORK/seeding.log" 2>&1 \
    || { cat "$WORK/seeding.log"; exit 1; }
fi
exec "$FUZZER" -max_total_time="$SECONDS_TO_FUZZ" -print_final_stats=1 -artifact_prefix="$WORK/" "$@" "$WORK/corpus"
