#!/usr/bin/env bash
# Whole-process cost of the window: CPU time of the program and of the display server, as a percentage
# of one core, first with the window at rest and then with the stopwatch running, and the program's
# peak resident memory. On X the program runs on Xvfb; with --wayland it runs on Qt's Wayland platform
# under weston (pixman renderer, kiosk shell, which centres the window), whose screen is a window on
# Xvfb, so that xdotool's pointer reaches it; weston's CPU is then counted beside the X server's.
#   usage: bench/skin/measure_process.sh [--wayland] [path to tikmer] [seconds per phase]
set -euo pipefail

mode=x11
if [ "${1:-}" = --wayland ]; then
    mode=wayland
    shift
fi
program=${1:-build/app/tikmer}
seconds=${2:-30}
[ -x "$program" ] || { echo "no program at $program (build the target tikmer first)" >&2; exit 1; }
ticks=$(getconf CLK_TCK)
work=$(mktemp -d)
pids=()
cleanup() {
    local i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# shellcheck source=../../tests/support/start_xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../tests/support/start_xvfb.sh"
start_xvfb "$work" || exit 1
xvfb=$XVFB_PID
pids+=("$xvfb")

weston=""
if [ "$mode" = wayland ]; then
    export XDG_RUNTIME_DIR="$work/runtime"
    mkdir -m 0700 "$XDG_RUNTIME_DIR"
    weston --backend=x11-backend.so --use-pixman --shell=kiosk-shell.so --socket=tikmer-measure \
        --width=1024 --height=768 > "$work/weston.log" 2>&1 &
    weston=$!
    pids+=("$weston")
    for _ in $(seq 1 200); do
        [ -S "$XDG_RUNTIME_DIR/tikmer-measure" ] && break
        sleep 0.05
    done
    [ -S "$XDG_RUNTIME_DIR/tikmer-measure" ] || { echo "weston did not start: $(cat "$work/weston.log")" >&2; exit 1; }
    sleep 1
    # Asked for by name, so that a program from before the choice of Wayland speaks it too.
    env -u DISPLAY QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=tikmer-measure "$program" > "$work/tikmer.log" 2>&1 &
    tikmer=$!
    pids+=("$tikmer")
    sleep 3
    kill -0 "$tikmer" 2>/dev/null || { echo "the program exited: $(cat "$work/tikmer.log")" >&2; exit 1; }
    X=$(((1024 - 444) / 2))
    Y=$(((768 - 383) / 2))
else
    env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY "$program" > "$work/tikmer.log" 2>&1 &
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
    eval "$(xdotool getwindowgeometry --shell "$window")"
fi

# utime + stime of a process, in clock ticks; 0 for none.
cpu_ticks() {
    [ -n "$1" ] || { echo 0; return; }
    awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"
}

# Prints "program% xserver% weston%" over one phase of the given length.
measure() {
    local t0 x0 w0 s0 t1 x1 w1 s1
    t0=$(cpu_ticks "$tikmer"); x0=$(cpu_ticks "$xvfb"); w0=$(cpu_ticks "$weston"); s0=$(date +%s.%N)
    sleep "$seconds"
    t1=$(cpu_ticks "$tikmer"); x1=$(cpu_ticks "$xvfb"); w1=$(cpu_ticks "$weston"); s1=$(date +%s.%N)
    awk -v t=$((t1 - t0)) -v x=$((x1 - x0)) -v c=$((w1 - w0)) -v s0="$s0" -v s1="$s1" -v hz="$ticks" \
        'BEGIN { w = s1 - s0; printf "%.2f %.2f %.2f\n", 100 * t / hz / w, 100 * x / hz / w, 100 * c / hz / w }'
}

# The pointer rests on the bear's head, away from every button.
xdotool mousemove --sync $((X + 150)) $((Y + 60))
read -r rest_program rest_x rest_weston < <(measure)

# Start: the picture of StartStop at window point (109, 147).
xdotool mousemove --sync $((X + 109)) $((Y + 147)) click 1 mousemove --sync $((X + 150)) $((Y + 60))
read -r run_program run_x run_weston < <(measure)

peak=$(awk '/^VmHWM:/ { print $2 }' "/proc/$tikmer/status")
printf '%-28s %10s %10s %10s\n' "phase (${seconds} s each, $mode)" "program" "X server" "weston"
printf '%-28s %9s%% %9s%% %9s%%\n' "window at rest" "$rest_program" "$rest_x" "$rest_weston"
printf '%-28s %9s%% %9s%% %9s%%\n' "stopwatch running" "$run_program" "$run_x" "$run_weston"
printf 'peak resident memory of the program: %d KiB (%.1f MiB)\n' "$peak" "$(awk -v k="$peak" 'BEGIN { print k / 1024 }')"
