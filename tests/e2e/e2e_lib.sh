#!/usr/bin/env bash
# Shared helpers of the end-to-end tests: a private Xvfb display, the program started on it, its
# window found, screenshots and pixel reads. Source this file; every helper fails the test loudly.
set -euo pipefail
# shellcheck source=../support/start_xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/start_xvfb.sh"

# The program runs in a UTF-8 locale, as in every desktop session. Where none is set (a bare root, a
# service) Qt would warn of the C locale on standard error.
[ "$(locale charmap 2>/dev/null)" = UTF-8 ] || export LC_ALL=C.UTF-8

E2E_WORK=$(mktemp -d)
E2E_PIDS=()
# The program's lap journal goes to a state folder of the test's own, never the user's.
export XDG_STATE_HOME="$E2E_WORK/state"

e2e_cleanup() {
    local i
    # Last started first: the program before its window manager, both before their server.
    for ((i = ${#E2E_PIDS[@]} - 1; i >= 0; i--)); do
        kill "${E2E_PIDS[i]}" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    rm -rf "$E2E_WORK"
}
trap e2e_cleanup EXIT

# Fails the test with the message $*. With E2E_KEEP set, the work folder (screenshots, logs) of the
# failing test is copied there first.
fail() {
    echo "FAIL: $*" >&2
    [ -n "${E2E_KEEP:-}" ] && cp -r "$E2E_WORK" "$E2E_KEEP"
    exit 1
}

# Window points are device pixels times this: the whole-number scale of the program's window.
E2E_SCALE=1

# Starts Xvfb on a free display, with the screen $1 (WxHxDEPTH) if given, and exports DISPLAY. The
# server keeps its screen in a file, from which the screenshots are taken.
e2e_start_x() {
    start_xvfb "$E2E_WORK" "${1:-1024x768x24}" -fbdir "$E2E_WORK" || fail "Xvfb did not start"
    E2E_PIDS+=("$XVFB_PID")
}

# Starts a session bus of the test's own and exports its address, for desktops that want one.
e2e_start_session_bus() {
    dbus-daemon --session --nofork --nopidfile --address="unix:path=$E2E_WORK/bus" \
        > "$E2E_WORK/dbus.log" 2>&1 &
    E2E_PIDS+=($!)
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$E2E_WORK/bus"
    # A desktop that finds no bus at its start gives up at once.
    for _ in $(seq 1 100); do
        [ -S "$E2E_WORK/bus" ] && return 0
        sleep 0.1
    done
    fail "the session bus did not start: $(cat "$E2E_WORK/dbus.log")"
}

# A runtime folder of the test's own, as a desktop session has one.
e2e_runtime_dir() {
    export XDG_RUNTIME_DIR="$E2E_WORK/runtime"
    mkdir -p -m 0700 "$XDG_RUNTIME_DIR"
}

# Starts the X window manager $1 (openbox, xfwm4, mutter or kwin) on the display and waits until it
# has announced itself on the root window. xfwm4, mutter and KWin get a session bus of their own (xfwm4
# reads its settings from xfconfd, which the bus starts, and exits without one); openbox reads the
# configuration file E2E_OPENBOX_CONFIG where one is given.
e2e_start_wm() {
    case $1 in
    openbox)
        openbox --sm-disable ${E2E_OPENBOX_CONFIG:+--config-file "$E2E_OPENBOX_CONFIG"} > "$E2E_WORK/wm.log" 2>&1 &
        ;;
    xfwm4)
        e2e_start_session_bus
        e2e_runtime_dir
        xfwm4 --sm-client-disable > "$E2E_WORK/wm.log" 2>&1 &
        ;;
    mutter)
        e2e_start_session_bus
        mutter --x11 --replace --sm-disable > "$E2E_WORK/wm.log" 2>&1 &
        ;;
    kwin)
        e2e_start_session_bus
        e2e_runtime_dir
        kwin_x11 --replace > "$E2E_WORK/wm.log" 2>&1 &
        ;;
    *) fail "no window manager called $1" ;;
    esac
    E2E_WM=$1
    E2E_WM_PID=$!
    E2E_PIDS+=("$E2E_WM_PID")
    for _ in $(seq 1 300); do
        if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
            # The announcement comes as the manager starts; give it a moment to take windows.
            sleep 1
            return 0
        fi
        kill -0 "$E2E_WM_PID" 2>/dev/null || fail "$1 exited: $(cat "$E2E_WORK/wm.log")"
        sleep 0.1
    done
    fail "$1 did not start within 30 s: $(cat "$E2E_WORK/wm.log")"
}

# Starts the program (TIKMER) on the X server, with the settings in E2E_PROGRAM_ENV (VARIABLE=VALUE
# words) added to its environment, and sets TIKMER_PID and TIKMER_WINDOW once its window is mapped.
e2e_start_tikmer() {
    # shellcheck disable=SC2086 # the settings are a list of words
    env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY ${E2E_PROGRAM_ENV:-} "$TIKMER" "$@" > "$E2E_WORK/tikmer.log" 2>&1 &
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

# The window's WM_STATE as the window manager set it: Normal, Iconic or Withdrawn.
e2e_window_state() {
    xprop -id "$TIKMER_WINDOW" WM_STATE 2>/dev/null | sed -n 's/^[[:space:]]*window state: //p'
}

# Waits up to 10 s for the window's WM_STATE to be $1.
e2e_wait_for_state() {
    for _ in $(seq 1 100); do
        [ "$(e2e_window_state)" = "$1" ] && return 0
        sleep 0.1
    done
    fail "under ${E2E_WM:-bare X}: the window's state is '$(e2e_window_state)', not $1"
}

# Prints the window's top-left corner on the screen as "X Y".
e2e_window_origin() {
    xdotool getwindowgeometry --shell "$TIKMER_WINDOW" | awk -F= '/^X=/{x=$2} /^Y=/{y=$2} END{print x, y}'
}

# Saves a screenshot of the whole screen as PNG to $1: the screen exactly as the server shows it. Asking
# the server for the root window's pixels (xwd, import) gives what lies outside a window's shape, or
# takes seconds under a compositing window manager.
# ImageMagick 7 (Debian 13) gives the picture an alpha channel, which would count in every mean taken
# of it: the screen has none.
e2e_screenshot() {
    convert "xwd:$E2E_WORK/Xvfb_screen0" -alpha off "$1"
}

# Prints the colour of pixel (X, Y) of the PNG $1 as "R G B".
e2e_pixel() {
    convert "$1" -format "%[fx:int(255*p{$2,$3}.r)] %[fx:int(255*p{$2,$3}.g)] %[fx:int(255*p{$2,$3}.b)]" info:
}

# Presses button $3 at window point (X, Y), drags the pointer by ($4, $5) screen pixels in five steps and
# releases it there. Window managers that move the window take the pointer's motion at their own pace,
# hence the pauses.
e2e_drag() {
    local x=$1 y=$2 button=$3 dx=$4 dy=$5 ox oy step
    read -r ox oy < <(e2e_window_origin)
    xdotool mousemove --sync $((ox + x * E2E_SCALE)) $((oy + y * E2E_SCALE))
    sleep 0.2
    xdotool mousedown "$button"
    sleep 0.2
    for step in 1 2 3 4 5; do
        xdotool mousemove --sync $((ox + x * E2E_SCALE + dx * step / 5)) $((oy + y * E2E_SCALE + dy * step / 5))
        sleep 0.1
    done
    xdotool mouseup "$button"
    sleep 0.3
}

# Taps button $3 at window point (X, Y): press and release with no pause between them, as a touchpad's
# tap or a touch screen gives. Then the free pointer moves on, five times by 20 px.
e2e_tap() {
    local x=$1 y=$2 button=$3 ox oy step
    read -r ox oy < <(e2e_window_origin)
    xdotool mousemove $((ox + x * E2E_SCALE)) $((oy + y * E2E_SCALE))
    sleep 0.1
    xdotool mousedown "$button" mouseup "$button"
    for step in 1 2 3 4 5; do
        xdotool mousemove $((ox + x * E2E_SCALE + 20 * step)) $((oy + y * E2E_SCALE + 10 * step))
        sleep 0.1
    done
    sleep 0.3
}

# Clicks at window point (X, Y) with button $3 (default 1).
e2e_click_at() {
    local origin
    read -r ox oy < <(e2e_window_origin)
    # --sync waits for the pointer to move, which never happens when it is already there.
    xdotool mousemove $((ox + $1 * E2E_SCALE)) $((oy + $2 * E2E_SCALE))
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

# Visible windows of the program other than the main window.
e2e_other_windows() {
    xdotool search --onlyvisible --pid "$TIKMER_PID" 2>/dev/null | grep -vx "$TIKMER_WINDOW" || true
}

e2e_wait_for_other_window() {
    local what=$1
    for _ in $(seq 1 100); do
        [ -n "$(e2e_other_windows)" ] && { sleep 0.3; return 0; }
        sleep 0.05
    done
    fail "no $what appeared"
}

e2e_wait_until_alone() {
    for _ in $(seq 1 100); do
        [ -z "$(e2e_other_windows)" ] && return 0
        sleep 0.05
    done
    fail "a menu or dialog stayed open"
}

# Chooses entry $1 (1 or 2) of the Save menu and answers the dialog with the name $2.
e2e_save_as() {
    local entry=$1 name=$2
    # The Save button's caption lies over the button at window point (370, 349), 66 x 24. The pointer
    # leaves it first: a move to where the pointer already is would keep xdotool waiting.
    xdotool mousemove --sync 0 0
    e2e_click_at 403 361
    e2e_wait_for_other_window "Save menu after clicking the Save button"
    local keys=(Down)
    [ "$entry" = 2 ] && keys+=(Down)
    xdotool key "${keys[@]}" Return
    sleep 0.3
    e2e_wait_for_other_window "save dialog after choosing entry $entry"
    xdotool type --delay 15 "$name"
    xdotool key Return
    e2e_wait_until_alone
}

e2e_wait_for_file() {
    for _ in $(seq 1 100); do
        [ -s "$1" ] && return 0
        sleep 0.05
    done
    fail "$1 was not written; in the folder: $(ls -A "$(dirname "$1")")"
}
