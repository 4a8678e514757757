#!/bin/sh
# The main job: set up, build the DLLs and run the reference host under Wine.
# Arguments go to the reference host (default: its default command).
set -eu
cd "$(dirname "$0")/.."
sh tools/setup.sh
sh tools/build.sh
cd build/windows/bin
exec ../wine-run refhost.exe "$@"
