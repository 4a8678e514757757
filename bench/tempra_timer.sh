#!/bin/sh
# tempra's engine timer events against timeSetEvent, under Wine: callback
# lateness at 1041.67 us and 5186.72 us and the worker's processor time.
# Prints the machine's load before and after: other work on the cores
# disturbs the figures, so measure on a quiet machine.
#   sh bench/tempra_timer.sh [periods at 1041.67 us] [periods at 5186.72 us]
set -eu
cd "$(dirname "$0")/../build/windows/bin"
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
status=0
../wine-run tempra_timer_bench.exe "$@" || status=$?
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
exit $status
