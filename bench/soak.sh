#!/usr/bin/env bash
# A long run of the stopwatch under Xvfb: starts the program, clicks Start and lets it run, printing
# once a minute the program's resident memory, its open descriptors and its CPU time over that minute
# (percent of one core), then the change of resident memory from the first minute to the last. A long
# run whose memory climbs minute after minute leaks.
#   usage: bench/soak.sh [minutes (default 30)] [path to tikmer (default build/app/tikmer)]
set -euo pipefail

minutes=${1:-30}
program=${2:-build/app/tikmer}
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

# shellcheck source=../tests/support/start_xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/../tests/support/start_xvfb.sh"
start_xvfb "$work" || exit 1
pids+=("$XVFB_PID")

env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY "$program" > "$work/tikmer.log" 2>&1 &
tikmer=$!
pids+=("$tikmer")
window=""
for _ in $(seq 1 200); do
    window=$(timeout 5 xdotool search --onlyvisible --pid "$tikmer" 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    kill -0 "$tikmer" 2>/dev/null || { echo "the program exited: $(cat "$work/tikmer.log")" >&2; exit 1; }
    sleep 0.05
done
[ -n "$window" ] || { echo "no window appeared" >&2; exit 1; }
sleep 1

# Start: the picture of StartStop at window point (109, 147); then the pointer rests on the bear's head.
eval "$(timeout 5 xdotool getwindowgeometry --shell "$window")"
timeout 5 xdotool mousemove "$((X + 109))" "$((Y + 147))"
sleep 0.2
timeout 5 xdotool click 1
timeout 5 xdotool mousemove "$((X + 150))" "$((Y + 60))"

cpu_ticks() {
    awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"
}
rss_kib() {
    awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"
}
descriptors() {
    find "/proc/$1/fd" -mindepth 1 -maxdepth 1 | wc -l
}

printf '%6s %10s %6s %7s\n' minute "RSS KiB" fds "CPU %"
first_rss=""
last_rss=""
before=$(cpu_ticks "$tikmer")
start=$(date +%s.%N)
for minute in $(seq 1 "$minutes"); do
    sleep 60
    kill -0 "$tikmer" 2>/dev/null || { echo "the program ended in minute $minute" >&2; exit 1; }
    after=$(cpu_ticks "$tikmer")
    now=$(date +%s.%N)
    rss=$(rss_kib "$tikmer")
    cpu=$(awk -v t=$((after - before)) -v hz="$ticks" -v s0="$start" -v s1="$now" \
        'BEGIN { printf "%.2f", 100 * t / hz / (s1 - s0) }')
    printf '%6d %10d %6d %7s\n' "$minute" "$rss" "$(descriptors "$tikmer")" "$cpu"
    [ -n "$first_rss" ] || first_rss=$rss
    last_rss=$rss
    before=$after
    start=$now
done
printf 'resident memory from minute 1 to minute %d: %d KiB to %d KiB (%+d KiB)\n' \
    "$minutes" "$first_rss" "$last_rss" "$((last_rss - first_rss))"
printf 'peak resident memory: %d KiB\n' "$(awk '/^VmHWM:/ { print $2 }' "/proc/$tikmer/status")"
