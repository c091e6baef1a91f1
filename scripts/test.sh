#!/usr/bin/env bash
# Builds everything (installing what it needs) and runs the whole test suite twice: optimised,
# then under AddressSanitizer and UndefinedBehaviorSanitizer; and the Qt-free core's tests again
# in WebAssembly under node.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test

cmake --preset release -DTAVELIN_BUILD_TESTS=ON -DTAVELIN_BUILD_BENCH=ON
cmake --build --preset release
ctest --preset release
# The paced drag's figures, for the log: it reports them and fails only on a gross regression.
figures=build/release/bench/paced_drag/paced_drag.txt
if [ -f "$figures" ]; then cat "$figures"; fi

cmake --preset sanitize
cmake --build --preset sanitize
ctest --preset sanitize

scripts/test-wasm.sh
