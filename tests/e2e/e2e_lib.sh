#!/usr/bin/env bash
# Shared helpers of the end-to-end tests: a private Xvfb display, the program started on it, its
# window found, screenshots and pixel reads. Source this file; every helper fails the test loudly.
set -euo pipefail
# shellcheck source=../support/start_xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/start_xvfb.sh"

E2E_WORK=$(mktemp -d)
E2E_PIDS=()

e2e_cleanup() {
    local pid
    for pid in "${E2E_PIDS[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    rm -rf "$E2E_WORK"
}
trap e2e_cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Starts Xvfb on a free display and exports DISPLAY.
e2e_start_x() {
    start_xvfb "$E2E_WORK" || fail "Xvfb did not start"
    E2E_PIDS+=("$XVFB_PID")
}

# Starts the program (TIKMER) and sets TIKMER_PID and TIKMER_WINDOW once its window is mapped.
e2e_start_tikmer() {
    env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY "$TIKMER" "$@" > "$E2E_WORK/tikmer.log" 2>&1 &
    TIKMER_PID=$!
    E2E_PIDS+=("$TIKMER_PID")
    for _ in $(seq 1 200); do
        TIKMER_WINDOW=$(xdotool search --onlyvisible --pid "$TIKMER_PID" 2>/dev/null | head -n 1 || true)
        if [ -n "$TIKMER_WINDOW" ]; then
            sleep 0.3
            return 0
        fi
        kill -0 "$TIKMER_PID" 2>/dev/null || fail "the program exited early: $(cat "$E2E_WORK/tikmer.log")"
        sleep 0.05
    done
    fail "no window of the program appeared"
}

# Prints the window's top-left corner on the screen as "X Y".
e2e_window_origin() {
    xdotool getwindowgeometry --shell "$TIKMER_WINDOW" | awk -F= '/^X=/{x=$2} /^Y=/{y=$2} END{print x, y}'
}

# Saves a screenshot of the whole screen as PNG to $1.
e2e_screenshot() {
    import -window root "$1"
}

# Prints the colour of pixel (X, Y) of the PNG $1 as "R G B".
e2e_pixel() {
    convert "$1" -format "%[fx:int(255*p{$2,$3}.r)] %[fx:int(255*p{$2,$3}.g)] %[fx:int(255*p{$2,$3}.b)]" info:
}

# Clicks at window point (X, Y) with button $3 (default 1).
e2e_click_at() {
    local origin
    read -r ox oy < <(e2e_window_origin)
    # --sync waits for the pointer to move, which never happens when it is already there.
    xdotool mousemove $((ox + $1)) $((oy + $2))
    sleep 0.1
    xdotool click "${3:-1}"
}

# Waits up to $1 seconds for the program to exit; prints its exit status.
e2e_wait_exit() {
    local seconds=$1
    for _ in $(seq 1 $((seconds * 20))); do
        if ! kill -0 "$TIKMER_PID" 2>/dev/null; then
            wait "$TIKMER_PID"
            return $?
        fi
        sleep 0.05
    done
    fail "the program did not exit within ${seconds}s"
}
