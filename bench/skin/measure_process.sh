#!/usr/bin/env bash
# Whole-process cost of the window: CPU time of the program and of the display server, as a percentage
# of one core, first with the window at rest and then with the stopwatch running; context switches a
# second of each of the program's threads (its wake-ups) in both phases; the program's peak resident
# memory; and start-up to a visible window beside a bare Qt Widgets window (BareWindow, built beside
# this script), timed from outside by StartupTimer in alternating runs, median of each.
# On X the program runs on Xvfb; with --wayland it runs on Qt's Wayland platform under weston (pixman
# renderer, kiosk shell, which centres the window), whose screen is a window on Xvfb, so that xdotool's
# pointer reaches it; weston's CPU is then counted beside the X server's.
# Given a second program (for example the build before a change), both are measured in the same run.
#   usage: bench/skin/measure_process.sh [--wayland] [path to tikmer] [seconds per phase] [second tikmer]
set -euo pipefail

mode=x11
if [ "${1:-}" = --wayland ]; then
    mode=wayland
    shift
fi
programs=("${1:-build/app/tikmer}")
seconds=${2:-30}
[ -n "${3:-}" ] && programs+=("$3")
build_dir=${TIKMER_BUILD_DIR:-build}
bare=${TIKMER_BARE_WINDOW:-$build_dir/bench/skin/BareWindow}
startup_timer=${TIKMER_STARTUP_TIMER:-$build_dir/bench/skin/StartupTimer}
startup_rounds=${TIKMER_STARTUP_ROUNDS:-7}
for program in "${programs[@]}" "$bare" "$startup_timer"; do
    [ -x "$program" ] || { echo "no program at $program (build the targets tikmer, BareWindow and StartupTimer first)" >&2; exit 1; }
done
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
fi

# The environment a program runs in on the display of this mode; on Wayland the platform is asked for
# by name, so that a program from before the choice of Wayland speaks it too.
if [ "$mode" = wayland ]; then
    display_env=(env -u DISPLAY QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=tikmer-measure)
else
    display_env=(env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY)
fi

# utime + stime of a process, in clock ticks; 0 for none.
cpu_ticks() {
    [ -n "$1" ] || { echo 0; return; }
    awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"
}

# "name switches" for every thread of a process, voluntary and involuntary context switches together;
# threads of one name are summed.
thread_switches() {
    local task name count
    for task in /proc/"$1"/task/*; do
        name=$(tr ' ' '_' < "$task/comm" 2>/dev/null) || continue
        count=$(awk '/^(non)?voluntary_ctxt_switches:/ { n += $2 } END { print n + 0 }' "$task/status" 2>/dev/null) || continue
        echo "$name $count"
    done | awk '{ n[$1] += $2 } END { for (k in n) print k, n[k] }' | sort
}

# Measures one phase of the given length; sets phase_cpu to "program% xserver% weston%" and
# phase_threads to the wake-ups a second of each thread, and of them all.
measure() {
    local t0 x0 w0 s0 t1 x1 w1 s1 before after
    before=$(thread_switches "$tikmer")
    t0=$(cpu_ticks "$tikmer"); x0=$(cpu_ticks "$xvfb"); w0=$(cpu_ticks "$weston"); s0=$(date +%s.%N)
    sleep "$seconds"
    t1=$(cpu_ticks "$tikmer"); x1=$(cpu_ticks "$xvfb"); w1=$(cpu_ticks "$weston"); s1=$(date +%s.%N)
    after=$(thread_switches "$tikmer")
    phase_cpu=$(awk -v t=$((t1 - t0)) -v x=$((x1 - x0)) -v c=$((w1 - w0)) -v s0="$s0" -v s1="$s1" -v hz="$ticks" \
        'BEGIN { w = s1 - s0; printf "%.2f %.2f %.2f\n", 100 * t / hz / w, 100 * x / hz / w, 100 * c / hz / w }')
    phase_threads=$(awk -v w="$(awk -v s0="$s0" -v s1="$s1" 'BEGIN { print s1 - s0 }')" '
        FNR == NR { b[$1] = $2; next }
        { d = $2 - b[$1]; total += d; printf "  %-18s %8.1f/s\n", $1, d / w }
        END { printf "  %-18s %8.1f/s\n", "all threads", total / w }' <(echo "$before") <(echo "$after"))
}

# Starts a program, measures it at rest and running, and prints its figures.
measure_program() {
    local program=$1 window="" X Y
    "${display_env[@]}" "$program" > "$work/tikmer.log" 2>&1 &
    tikmer=$!
    pids+=("$tikmer")
    if [ "$mode" = wayland ]; then
        sleep 3
        kill -0 "$tikmer" 2>/dev/null || { echo "the program exited: $(cat "$work/tikmer.log")" >&2; exit 1; }
        X=$(((1024 - 444) / 2))
        Y=$(((768 - 383) / 2))
    else
        for _ in $(seq 1 200); do
            window=$(xdotool search --onlyvisible --pid "$tikmer" 2>/dev/null | head -n 1 || true)
            [ -n "$window" ] && break
            sleep 0.05
        done
        [ -n "$window" ] || { echo "no window appeared" >&2; exit 1; }
        sleep 1
        eval "$(xdotool getwindowgeometry --shell "$window")"
    fi

    # The pointer rests on the bear's head, away from every button.
    xdotool mousemove --sync $((X + 150)) $((Y + 60))
    measure
    local rest_cpu=$phase_cpu rest_threads=$phase_threads
    # Start: the picture of StartStop at window point (109, 147).
    xdotool mousemove --sync $((X + 109)) $((Y + 147)) click 1 mousemove --sync $((X + 150)) $((Y + 60))
    measure
    local run_cpu=$phase_cpu run_threads=$phase_threads
    local peak
    peak=$(awk '/^VmHWM:/ { print $2 }' "/proc/$tikmer/status")
    kill "$tikmer"
    wait "$tikmer" 2>/dev/null || true

    local rest_program rest_x rest_weston run_program run_x run_weston
    read -r rest_program rest_x rest_weston <<< "$rest_cpu"
    read -r run_program run_x run_weston <<< "$run_cpu"
    echo "== $program"
    printf '%-28s %10s %10s %10s\n' "phase (${seconds} s each, $mode)" "program" "X server" "weston"
    printf '%-28s %9s%% %9s%% %9s%%\n' "window at rest" "$rest_program" "$rest_x" "$rest_weston"
    printf '%-28s %9s%% %9s%% %9s%%\n' "stopwatch running" "$run_program" "$run_x" "$run_weston"
    echo "wake-ups (context switches) of the program's threads, window at rest:"
    echo "$rest_threads"
    echo "wake-ups (context switches) of the program's threads, stopwatch running:"
    echo "$run_threads"
    printf 'peak resident memory of the program: %d KiB (%.1f MiB)\n' "$peak" "$(awk -v k="$peak" 'BEGIN { print k / 1024 }')"
}

for program in "${programs[@]}"; do
    measure_program "$program"
done

# Start-up: the square at the centre of the screen, where both windows appear, changes when the first
# frame shows. The runs alternate so that a slow moment of the machine falls on all alike.
startup_programs=("${programs[@]}" "$bare")
declare -A startup_times
# The compositor may still show the last measured window for a frame after it has gone; a first
# baseline read then would take its disappearance for a start.
sleep 1
for ((round = 0; round < startup_rounds; round++)); do
    for program in "${startup_programs[@]}"; do
        ms=$("$startup_timer" 480 352 64 10000 "${display_env[@]}" "$program" 2> "$work/startup.log") ||
            { echo "start-up of $program failed: $(cat "$work/startup.log")" >&2; exit 1; }
        startup_times[$program]+="$ms "
        sleep 0.3
    done
done
median() { tr ' ' '\n' | sed '/^$/d' | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
bare_median=$(echo "${startup_times[$bare]}" | median)
echo "start-up to a visible window, median of $startup_rounds alternating runs ($mode):"
for program in "${startup_programs[@]}"; do
    m=$(echo "${startup_times[$program]}" | median)
    printf '  %-40s %7.1f ms  (%.2f x the bare Qt window; runs: %s)\n' "$program" "$m" \
        "$(awk -v a="$m" -v b="$bare_median" 'BEGIN { print a / b }')" "${startup_times[$program]% }"
done
