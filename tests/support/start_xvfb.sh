#!/usr/bin/env bash
# Source this file, then call start_xvfb WORK_FOLDER [SCREEN [OPTION...]]: starts Xvfb, with any further
# options given, on a display number that the server itself picks as free (so that runs beside other X
# servers never collide), exports DISPLAY and sets XVFB_PID. The caller ends the server by that process
# id. Returns 1, with the server's log on standard error, when it does not come up within ten seconds.
start_xvfb() {
    local work=$1 screen=${2:-1024x768x24}
    shift $(($# < 2 ? $# : 2))
    local number_file="$work/display"
    unset DISPLAY
    exec {display_fd}> "$number_file"
    # -noreset: without it the server resets when the readiness probe disconnects, and a client that
    # connects during the reset is refused.
    Xvfb -displayfd "$display_fd" -screen 0 "$screen" -nolisten tcp -noreset "$@" > "$work/xvfb.log" 2>&1 &
    XVFB_PID=$!
    exec {display_fd}>&-
    for _ in $(seq 1 200); do
        if [ -s "$number_file" ]; then
            export DISPLAY=":$(head -n 1 "$number_file")"
            xdpyinfo > /dev/null 2>&1 && return 0
        fi
        sleep 0.05
    done
    echo "Xvfb did not start: $(cat "$work/xvfb.log")" >&2
    return 1
}
