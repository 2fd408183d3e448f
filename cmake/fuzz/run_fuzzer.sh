#!/usr/bin/env bash
# Runs a libFuzzer target for a bounded time from a fresh copy of its corpus folders, in a
# temporary folder of its own that is removed afterwards, whatever the outcome.
# Usage: run_fuzzer.sh <fuzzer> <findings folder> <seconds> [--seed-variable <var>] <corpus folder>... -- [libFuzzer options]
# With --seed-variable, the target is first run once with <var> naming the work corpus, so that
# it writes seeds of its own there. The inputs of a failed run (crash, leak, time-out and
# out-of-memory inputs) are kept in the findings folder; after a run that passes it is gone.
set -euo pipefail
FUZZER=$1
FINDINGS=$2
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

rm -rf "$FINDINGS"
WORK=$(mktemp -d "${TMPDIR:-/tmp}/$(basename "$FUZZER").XXXXXX")
trap 'rm -rf "$WORK"' EXIT
mkdir "$WORK/corpus" "$WORK/findings"
for folder in "${CORPORA[@]}"; do
  cp "$folder"/* "$WORK/corpus/"
done
if [ -n "$SEED_VARIABLE" ]; then
  env "$SEED_VARIABLE=$WORK/corpus" "$FUZZER" -runs=0 "$@" >"$WORK/seeding.log" 2>&1 \
    || { cat "$WORK/seeding.log"; exit 1; }
fi
STATUS=0
"$FUZZER" -max_total_time="$SECONDS_TO_FUZZ" -print_final_stats=1 -artifact_prefix="$WORK/findings/" "$@" \
  "$WORK/corpus" || STATUS=$?
if [ -n "$(ls -A "$WORK/findings")" ]; then
  mkdir -p "$FINDINGS"
  cp "$WORK/findings"/* "$FINDINGS/"
  echo "findings kept in $FINDINGS: $(ls "$FINDINGS" | tr '\n' ' ')"
fi
exit "$STATUS"
