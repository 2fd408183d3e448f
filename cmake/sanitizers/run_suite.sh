#!/usr/bin/env bash
# Configures the project with QUADREL_SANITIZE=ON into a folder of its own, builds it and runs its
# whole test suite with the sanitizer settings of environment.sh.
# Usage: run_suite.sh <source root> <build folder>
set -euo pipefail
ROOT=$1
BUILD=$2
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUADREL_SANITIZE=ON >/dev/null
cmake --build "$BUILD" --parallel "$(nproc)"
source "$ROOT/cmake/sanitizers/environment.sh"
ctest --test-dir "$BUILD" --output-on-failure --parallel "$(nproc)"
