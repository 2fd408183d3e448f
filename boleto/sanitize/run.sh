#!/usr/bin/env bash
# Builds the bank-slip package and its model, rule and dispatch tests with clang and the
# sanitizers into a folder of its own, then runs the tests; any leak or memory error fails them.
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
"$BUILD/boleto_sanitized_tests"
"$BUILD/boleto_sanitized_dispatch_tests"
