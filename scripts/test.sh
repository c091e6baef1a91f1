#!/usr/bin/env bash
# Builds everything (installing what it needs) and runs the whole test suite twice: optimised,
# then under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test

cmake --preset release -DTAVELIN_BUILD_TESTS=ON -DTAVELIN_BUILD_BENCH=ON
cmake --build --preset release
ctest --preset release

cmake --preset sanitize
cmake --build --preset sanitize
ctest --preset sanitize
