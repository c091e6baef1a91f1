#!/usr/bin/env bash
# Builds the Qt-free core and its tests in WebAssembly and runs them under node: installs what is
# missing, then configures, builds and tests the wasm preset. JOBS limits the build's jobs;
# arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh wasm
# Emscripten's own tools run on node and find acorn through this.
export NODE_PATH=/usr/share/nodejs
cmake --preset wasm
cmake --build --preset wasm -j"${JOBS:-$(nproc)}"
ctest --preset wasm "$@"
