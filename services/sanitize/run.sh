#!/usr/bin/env bash
# Builds the sanitizer configuration with clang into its own folder, runs the ownership and wire
# tests under the sanitizers, then the document and the RPC/encoded reader fuzzers for a bounded time each.
# Usage: run.sh <source root> <build folder> [fuzz seconds]
set -euo pipefail
ROOT=$1
BUILD=$2
SECONDS_TO_FUZZ=${3:-30}
CXX_COMPILER=$(command -v clang++-14 || command -v clang++)
cmake -S "$ROOT/services/sanitize" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_CXX_COMPILER="$CXX_COMPILER" >/dev/null
cmake --build "$BUILD" -j"$(nproc)"
source "$ROOT/cmake/sanitizers/environment.sh"
"$BUILD/soap_sanitized_tests"
rm -rf "$BUILD/corpus"
mkdir -p "$BUILD/corpus"
cp "$ROOT"/services/sanitize/corpus/* "$BUILD/corpus/"
# One seed per declared type and per operation's response, written by the target itself.
SOAP_FUZZ_SEEDS="$BUILD/corpus" "$BUILD/soap_reader_fuzzer" -runs=0 >/dev/null 2>&1
"$BUILD/soap_reader_fuzzer" -max_total_time="$SECONDS_TO_FUZZ" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 "$BUILD/corpus"
rm -rf "$BUILD/rpc_corpus"
mkdir -p "$BUILD/rpc_corpus"
cp "$ROOT"/services/sanitize/rpc_corpus/* "$BUILD/rpc_corpus/"
"$BUILD/soap_rpc_reader_fuzzer" -max_total_time="$SECONDS_TO_FUZZ" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 "$BUILD/rpc_corpus"
