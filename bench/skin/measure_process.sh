#!/usr/bin/env bash
# Whole-process cost of the window under Xvfb: CPU time of the program and of the X server, as a
# percentage of one core, first with the window at rest and then with the stopwatch running, and the
# program's peak resident memory.
#   usage: bench/skin/measure_process.sh [path to tikmer] [seconds per phase]
set -euo pipefail

program=${1:-build/app/tikmer}
seconds=${2:-30}
[ -x "$program" ] || { echo "no program at $program (build the target tikmer first)" >&2; exit 1; }
ticks=$(getconf CLK_TCK)
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# shellcheck source=../../tests/support/start_xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../tests/support/start_xvfb.sh"
start_xvfb "$work" || exit 1
xvfb=$XVFB_PID
pids+=("$xvfb")

env -u QT_QPA_PLATFORM "$program" > "$work/tikmer.log" 2>&1 &
tikmer=$!
pids+=("$tikmer")
window=""
for _ in $(seq 1 200); do
    window=$(xdotool search --onlyvisible --pid "$tikmer" 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    sleep 0.05
done
[ -n "$window" ] || { echo "no window appeared" >&2; exit 1; }
sleep 1

# utime + stime of a process, in clock ticks.
cpu_ticks() {
    awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"
}

# Prints "program% xserver%" over one phase of the given length.
measure() {
    local t0 x0 s0 t1 x1 s1
    t0=$(cpu_ticks "$tikmer"); x0=$(cpu_ticks "$xvfb"); s0=$(date +%s.%N)
    sleep "$seconds"
    t1=$(cpu_ticks "$tikmer"); x1=$(cpu_ticks "$xvfb"); s1=$(date +%s.%N)
    awk -v t=$((t1 - t0)) -v x=$((x1 - x0)) -v s0="$s0" -v s1="$s1" -v hz="$ticks" \
        'BEGIN { w = s1 - s0; printf "%.2f %.2f\n", 100 * t / hz / w, 100 * x / hz / w }'
}

# The pointer rests on the bear's head, away from every button.
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove --sync $((X + 150)) $((Y + 60))
read -r rest_program rest_x < <(measure)

# Start: the picture of StartStop at window point (109, 147).
xdotool mousemove --sync $((X + 109)) $((Y + 147)) click 1 mousemove --sync $((X + 150)) $((Y + 60))
read -r run_program run_x < <(measure)

peak=$(awk '/^VmHWM:/ { print $2 }' "/proc/$tikmer/status")
printf '%-28s %10s %10s\n' "phase (${seconds} s each)" "program" "X server"
printf '%-28s %9s%% %9s%%\n' "window at rest" "$rest_program" "$rest_x"
printf '%-28s %9s%% %9s%%\n' "stopwatch running" "$run_program" "$run_x"
printf 'peak resident memory of the program: %d KiB (%.1f MiB)\n' "$peak" "$(awk -v k="$peak" 'BEGIN { print k / 1024 }')"
