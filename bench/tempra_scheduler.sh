#!/bin/sh
# tempra's scheduler cost: wall-clock time, then instructions counted by
# callgrind for 65 idle tracks and for a dense 65-track song.
#   sh bench/tempra_scheduler.sh [path of tempra_scheduler_bench]
set -eu
bench=${1:-build/native/bench/tempra_scheduler_bench}
"$bench" time

# Instructions inside the measured loop only (the program starts and stops
# callgrind's instrumentation around it), with the work it did.
measure() {
    out=$(mktemp)
    valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file=/dev/null "$bench" "$1" >"$out.stdout" 2>"$out"
    instructions=$(sed -n 's/.*Collected : *\([0-9]*\).*/\1/p' "$out")
    work=$(cat "$out.stdout")
    rm -f "$out" "$out.stdout"
    echo "$instructions $work"
}
idle=$(measure idle)
dense=$(measure dense)
echo "$idle" "$dense" | awk '{
    idle = $1; ticks = $3; tracks = $5
    dense = $10; notes = $16
    printf "idle  65 tracks: %d instructions per tick, %.1f per idle track and tick (target 150)\n", idle / ticks, idle / (ticks * tracks)
    printf "dense 65 tracks: %d instructions per tick, %d notes; %.1f per note sent with its note-off (target 300)\n", dense / ticks, notes, (dense - idle) / notes
}'
