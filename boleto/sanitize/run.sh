#!/usr/bin/env bash
# Builds the bank-slip package and its model, rule and dispatch tests with clang and the
# sanitizers into a folder of its own, then runs the tests; any leak or memory error fails them.
# Then fuzzes the return-file readers for a bounded time from the sample return files.
# Usage: run.sh <source root> <build folder>
set -euo pipefail
ROOT=$1
BUILD=$2
CXX_COMPILER=$(command -v clang++-14 || command -v clang++)
cmake -S "$ROOT/boleto/sanitize" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_CXX_COMPILER="$CXX_COMPILER" >/dev/null
cmake --build "$BUILD" -j"$(nproc)"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QUADREL_SOURCE_DIR="$ROOT"
"$BUILD/boleto_sanitized_tests"
"$BUILD/boleto_sanitized_dispatch_tests"
FUZZ_CORPUS="$BUILD/retorno-corpus"
mkdir -p "$FUZZ_CORPUS"
cp "$ROOT"/boleto/sanitize/corpus/* "$FUZZ_CORPUS"/
"$BUILD/boleto_retorno_fuzz" -max_total_time="${BOLETO_FUZZ_SECONDS:-60}" -max_len=8192 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$BUILD/" "$FUZZ_CORPUS"
