#!/usr/bin/env bash
# Builds everything (installing what it needs) and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
cmake --preset release -DTAVELIN_BUILD_TESTS=ON -DTAVELIN_BUILD_BENCH=ON
cmake --build --preset release
ctest --preset release
