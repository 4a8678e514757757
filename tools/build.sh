#!/bin/sh
# Configures and builds both builds (native cores and tests, Windows DLLs,
# tests and tools) in build/.
set -eu
cd "$(dirname "$0")/.."
cmake -S . -B build
cmake --build build -j"$(nproc)"
