#!/usr/bin/env bash
# Runs a fuzz target over a corpus of one input as the fuzz tests run their targets (through
# run_fuzzer.sh), in a folder of its own that it removes afterwards. It prints the run's report,
# its exit status, the findings the run kept and anything it left in its temporary folder; the
# caller checks them. With --earlier-findings, the findings folder already holds the input an
# earlier failed run kept when this run starts.
# Usage: fault_stops_run.sh [--earlier-findings] <fuzzer> <input text> [libFuzzer option]...
set -uo pipefail
EARLIER_FINDINGS=
if [ "${1:-}" = --earlier-findings ]; then
  EARLIER_FINDINGS=1
  shift
fi
FUZZER=$1
INPUT=$2
shift 2
HERE=$(cd "$(dirname "$0")" && pwd)
OWN=$(mktemp -d)
trap 'rm -rf "$OWN"' EXIT
mkdir "$OWN/corpus" "$OWN/tmp"
printf '%s' "$INPUT" >"$OWN/corpus/input"
if [ -n "$EARLIER_FINDINGS" ]; then
  mkdir "$OWN/findings"
  printf 'heap' >"$OWN/findings/crash-earlier"
fi
TMPDIR="$OWN/tmp" "$HERE/run_fuzzer.sh" "$FUZZER" "$OWN/findings" 20 "$OWN/corpus" -- "$@" 2>&1
echo "fuzzer exit status $?"
if [ -d "$OWN/findings" ]; then
  echo "findings: $(ls "$OWN/findings" | tr '\n' ' ')"
fi
if [ -n "$(ls -A "$OWN/tmp")" ]; then
  echo "left behind: $(ls -A "$OWN/tmp" | tr '\n' ' ')"
fi
exit 0
