#!/bin/sh
# Set up, build both builds and run every native and Wine test.
set -eu
cd "$(dirname "$0")/.."
sh tools/setup.sh
sh tools/build.sh
exec ctest --test-dir build --output-on-failure -j"$(nproc)"
