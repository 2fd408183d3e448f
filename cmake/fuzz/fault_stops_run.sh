#!/usr/bin/env bash
# Runs a fuzz target over a corpus of one input, in a folder of its own that it removes
# afterwards, as the fuzz tests run their targets. The run must stop on the input's fault: the
# caller checks the report and that the run did not finish.
# Usage: fault_stops_run.sh <fuzzer> <input text>
set -uo pipefail
FUZZER=$1
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
mkdir "$WORK/corpus"
printf '%s' "$2" >"$WORK/corpus/input"
"$FUZZER" -max_total_time=20 -print_final_stats=1 -artifact_prefix="$WORK/" "$WORK/corpus" 2>&1
echo "fuzzer exit status $?"
