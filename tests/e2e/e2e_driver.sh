#!/usr/bin/env bash
# The X-level driver of the end-to-end tests of both systems: a work folder, an X server and a window
# manager, the program's window found, its controls pointed at and clicked by their names in the control
# table, screenshots and their checks, and the Save menu and save dialog answered from the keyboard.
# Every helper fails the test loudly.
#
# A launcher sources it and defines what differs between the systems: e2e_launch ARGS... (starts the
# program in the background and sets TIKMER_PID), e2e_dialog_name FILE (what to type into the save
# dialog for a Linux file) and e2e_state_folder (where the program keeps its lap journal). The launchers
# are e2e_lib.sh for the native program and windows/win_e2e_lib.sh for tikmer.exe under Wine.
set -euo pipefail
E2E_HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
E2E_ROOT=$(cd "$E2E_HERE/../.." && pwd)
# shellcheck source=../support/start_xvfb.sh
source "$E2E_ROOT/tests/support/start_xvfb.sh"

E2E_WORK=$(mktemp -d "${TMPDIR:-/tmp}/tikmer-e2e.XXXXXX")
# A failing test leaves its last screenshot there.
E2E_OUT=${TIKMER_E2E_OUTPUT:-$E2E_WORK/output}
mkdir -p "$E2E_OUT"
# What the cleanup ends, last started first: process ids, and names of functions that end a session.
E2E_PIDS=()
TIKMER_PID=""
E2E_LAST_SHOT=""
# The server's screen as a file, where the test started the server itself.
E2E_SCREEN_FILE=""
# Window points are layout pixels times this: the whole-number scale of the program's window.
E2E_SCALE=1

e2e_cleanup() {
    local i stop
    for ((i = ${#E2E_PIDS[@]} - 1; i >= 0; i--)); do
        stop=${E2E_PIDS[i]}
        if [[ $stop =~ ^[0-9]+$ ]]; then
            kill "$stop" 2>/dev/null || true
            wait "$stop" 2>/dev/null || true
        else
            "$stop" || true
        fi
    done
    rm -rf "$E2E_WORK"
}
trap e2e_cleanup EXIT

# Fails the test with the message $*, after the last screenshot (as failure.png in TIKMER_E2E_OUTPUT),
# the program's windows and the end of its output. With E2E_KEEP set, the work folder is copied there.
fail() {
    echo "FAIL: $*" >&2
    if [ -n "$E2E_LAST_SHOT" ] && [ -s "$E2E_LAST_SHOT" ]; then
        if [[ $E2E_LAST_SHOT == *.png ]]; then
            cp "$E2E_LAST_SHOT" "$E2E_OUT/failure.png"
        else
            python3 "$E2E_HERE/screen.py" png "$E2E_LAST_SHOT" "$E2E_OUT/failure.png"
        fi && echo "the last screenshot: $E2E_OUT/failure.png" >&2
    fi
    if [ -n "$TIKMER_PID" ]; then
        echo "windows of the program: $(e2e_describe_windows)" >&2
        [ -s "$E2E_WORK/tikmer.log" ] && echo "its output: $(tail -n 20 "$E2E_WORK/tikmer.log")" >&2
    fi
    [ -n "${E2E_KEEP:-}" ] && cp -r "$E2E_WORK" "$E2E_KEEP"
    exit 1
}

e2e_describe_windows() {
    local window
    for window in $(timeout 10 xdotool search --onlyvisible --pid "$TIKMER_PID" 2>/dev/null); do
        printf '[%s "%s" %s] ' "$window" "$(timeout 10 xdotool getwindowname "$window" 2>/dev/null)" \
            "$(timeout 10 xwininfo -id "$window" 2>/dev/null | sed -n 's/^ *-geometry //p')"
    done
}

# The control table as shell variables (see control_table.py): WINDOW_W, WINDOW_H, KEY_RGB, NAME_RECT,
# COLUMNS, COLUMN_WIDTHS, and for each button NAME_PICTURES, its idle and hover picture files in assets/.
eval "$(python3 "$E2E_HERE/control_table.py" "$E2E_ROOT/TikmerKod/ControlTable.h")"
# Window points that no control holds: one on the bear's head, where the pointer rests lighting no
# button and where taps and drags start, and a key-coloured one right of the close button.
E2E_HEAD_POINT="150 60"
E2E_KEY_POINT="441 140"
# A point of the lap list's second row, from the list's top-left corner: below the header and the first
# row on both systems, whose lists draw their rows a little differently high.
E2E_SECOND_ROW="68 42"

# Starts Xvfb on a free display, with the screen $1 (WxHxDEPTH) if given, and exports DISPLAY. The
# server keeps its screen in a file, from which the screenshots are taken.
e2e_start_x() {
    start_xvfb "$E2E_WORK" "${1:-1024x768x24}" -fbdir "$E2E_WORK" || fail "Xvfb did not start"
    E2E_PIDS+=("$XVFB_PID")
    E2E_SCREEN_FILE=$E2E_WORK/Xvfb_screen0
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
# reads its settings from xfconfd, which the bus starts, and exits without one). openbox closes the
# active window on Alt+F4 itself; with TIKMER_E2E_PROGRAM_KEYS=yes it leaves that key to the program, as
# a desktop that binds it otherwise does.
e2e_start_wm() {
    local options=()
    case $1 in
    openbox)
        if [ "${TIKMER_E2E_PROGRAM_KEYS:-}" = yes ]; then
            sed '/<keybind key="A-F4">/,/<\/keybind>/d' /etc/xdg/openbox/rc.xml > "$E2E_WORK/openbox.xml"
            options=(--config-file "$E2E_WORK/openbox.xml")
        fi
        openbox --sm-disable "${options[@]}" > "$E2E_WORK/wm.log" 2>&1 &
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
        if timeout 10 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
            # The announcement comes as the manager starts; give it a moment to take windows.
            sleep 1
            return 0
        fi
        kill -0 "$E2E_WM_PID" 2>/dev/null || fail "$1 exited: $(cat "$E2E_WORK/wm.log")"
        sleep 0.1
    done
    fail "$1 did not start within 30 s: $(cat "$E2E_WORK/wm.log")"
}

# Starts the program through the launcher with the arguments given and sets TIKMER_PID and TIKMER_WINDOW
# once its window titled Tikmer is shown.
e2e_start_tikmer() {
    e2e_launch "$@"
    E2E_PIDS+=("$TIKMER_PID")
    e2e_wait_for_main_window
}

# Waits up to 20 s for a visible window of the program titled Tikmer, other than the window $1 if given,
# and sets TIKMER_WINDOW.
e2e_wait_for_main_window() {
    local except=${1:-} window
    for _ in $(seq 1 200); do
        for window in $(timeout 10 xdotool search --onlyvisible --pid "$TIKMER_PID" 2>/dev/null); do
            if [ "$window" != "$except" ] && [ "$(timeout 10 xdotool getwindowname "$window")" = Tikmer ]; then
                TIKMER_WINDOW=$window
                # The window is mapped before its first paint reaches the server.
                sleep 0.5
                return 0
            fi
        done
        kill -0 "$TIKMER_PID" 2>/dev/null || fail "the program exited early"
        sleep 0.1
    done
    fail "no window titled Tikmer appeared within 20 s"
}

# Prints the size of window $1 as "WxH".
e2e_window_size() {
    timeout 10 xdotool getwindowgeometry --shell "$1" | awk -F= '/^WIDTH=/{w=$2} /^HEIGHT=/{h=$2} END{print w "x" h}'
}

# Starts the program as e2e_start_tikmer does, at a start that finds a lap journal: waits up to 20 s for
# the question that comes before the main window, checks that it comes alone and sets E2E_QUESTION.
e2e_start_to_question() {
    local windows
    e2e_launch "$@"
    E2E_PIDS+=("$TIKMER_PID")
    for _ in $(seq 1 200); do
        windows=$(timeout 10 xdotool search --onlyvisible --pid "$TIKMER_PID" 2>/dev/null || true)
        if [ -n "$windows" ]; then
            sleep 0.5
            windows=$(timeout 10 xdotool search --onlyvisible --pid "$TIKMER_PID" 2>/dev/null || true)
            [ "$(wc -l <<< "$windows")" = 1 ] || fail "more than the question showed: $(e2e_describe_windows)"
            [ "$(e2e_window_size "$windows")" != "$((WINDOW_W * E2E_SCALE))x$((WINDOW_H * E2E_SCALE))" ] ||
                fail "the main window showed before the question"
            E2E_QUESTION=$windows
            return 0
        fi
        kill -0 "$TIKMER_PID" 2>/dev/null || fail "the program exited early"
        sleep 0.1
    done
    fail "no question appeared within 20 s"
}

# Answers the question with the key $1 (Return: Tak, the default; Escape: Nie) and waits for the main
# window.
e2e_answer_question() {
    timeout 10 xdotool windowfocus --sync "$E2E_QUESTION" 2>/dev/null || true
    timeout 10 xdotool key "$1"
    e2e_wait_for_main_window "$E2E_QUESTION"
}

# The window's WM_STATE as the window manager set it (Normal, Iconic or Withdrawn) and its map state.
e2e_window_state() {
    echo "$(timeout 10 xprop -id "$TIKMER_WINDOW" WM_STATE 2>/dev/null | sed -n 's/^[[:space:]]*window state: //p')" \
        "$(timeout 10 xwininfo -id "$TIKMER_WINDOW" 2>/dev/null | sed -n 's/^ *Map State: //p')"
}

# Waits up to 20 s for the window's state to be $1: a WM_STATE alone, or "STATE MAPSTATE".
e2e_wait_for_state() {
    local state
    for _ in $(seq 1 200); do
        state=$(e2e_window_state)
        [ "$state" = "$1" ] || [ "${state%% *}" = "$1" ] && return 0
        sleep 0.1
    done
    e2e_screenshot "$E2E_WORK/state.xwd"
    fail "under ${E2E_WM:-bare X}: the window's state is '$(e2e_window_state)', not '$1'"
}

# Prints the window's top-left corner on the screen as "X Y".
e2e_window_origin() {
    timeout 10 xdotool getwindowgeometry --shell "$TIKMER_WINDOW" |
        awk -F= '/^X=/{x=$2} /^Y=/{y=$2} END{print x, y}'
}

# Sets E2E_X and E2E_Y to a window point times the scale: the middle of the control named $1, or the
# point ($2, $3) of its rectangle, or with two numbers the window point ($1, $2) itself.
e2e_point() {
    local rect left top width height
    if [ $# = 2 ]; then
        E2E_X=$(($1 * E2E_SCALE)) E2E_Y=$(($2 * E2E_SCALE))
        return 0
    fi
    rect=${1}_RECT
    [ -n "${!rect:-}" ] || fail "no control $1 in the table"
    read -r left top width height <<< "${!rect}"
    if [ $# = 3 ]; then
        E2E_X=$(((left + $2) * E2E_SCALE)) E2E_Y=$(((top + $3) * E2E_SCALE))
    else
        E2E_X=$(((2 * left + width) * E2E_SCALE / 2)) E2E_Y=$(((2 * top + height) * E2E_SCALE / 2))
    fi
}

# Moves the pointer to the point that e2e_point names with the same arguments.
e2e_point_to() {
    local ox oy
    e2e_point "$@"
    read -r ox oy < <(e2e_window_origin)
    # Not --sync: that waits for the pointer to move, which never happens when it is already there.
    timeout 10 xdotool mousemove $((ox + E2E_X)) $((oy + E2E_Y))
    sleep 0.1
}

# Clicks at the point that e2e_point names with the same arguments.
e2e_click() {
    e2e_point_to "$@"
    timeout 10 xdotool click 1
    sleep 0.2
}

# Parks the pointer on the bear's head, away from every button, so that none is lit.
e2e_rest_pointer() {
    # shellcheck disable=SC2086 # a point is two words
    e2e_point_to $E2E_HEAD_POINT
    sleep 0.2
}

# Taps button $3 at window point (X, Y): press and release with no pause between them, as a touchpad's
# tap or a touch screen gives. Then the free pointer moves on, five times by 20 px.
e2e_tap() {
    local button=$3 ox oy step
    e2e_point_to "$1" "$2"
    read -r ox oy < <(e2e_window_origin)
    timeout 10 xdotool mousedown "$button" mouseup "$button"
    for step in 1 2 3 4 5; do
        timeout 10 xdotool mousemove $((ox + E2E_X + 20 * step)) $((oy + E2E_Y + 10 * step))
        sleep 0.1
    done
    sleep 0.3
}

# Presses button $3 at window point (X, Y), drags the pointer by ($4, $5) screen pixels in ten steps and
# releases it there. Window managers that move the window take the pointer's motion at their own pace,
# hence the pauses.
e2e_drag() {
    local button=$3 dx=$4 dy=$5 ox oy step
    e2e_point_to "$1" "$2"
    read -r ox oy < <(e2e_window_origin)
    sleep 0.1
    timeout 10 xdotool mousedown "$button"
    sleep 0.2
    for step in $(seq 1 10); do
        timeout 10 xdotool mousemove $((ox + E2E_X + dx * step / 10)) $((oy + E2E_Y + dy * step / 10))
        sleep 0.1
    done
    timeout 10 xdotool mouseup "$button"
    sleep 0.5
}

# Taps on the bear's head with each button, as a touchpad or a touch screen gives them, are no moves:
# the window stays where it is while the free pointer moves on. $1 says where, for the messages.
e2e_check_taps() {
    local where=$1 button ox oy
    read -r ox oy < <(e2e_window_origin)
    for button in 1 1 3 2 1; do
        # shellcheck disable=SC2086 # a point is two words
        e2e_tap $E2E_HEAD_POINT "$button"
        [ "$(e2e_window_origin)" = "$ox $oy" ] ||
            fail "$where: the window moved from $ox,$oy to $(e2e_window_origin) after a tap with button $button"
    done
}

# A drag on the bear's head with each button moves the window by the drag; after the release the window
# stays where it is while the pointer moves on. $1 says where, for the messages.
e2e_check_drags() {
    local where=$1 drag button dx dy ox oy nx ny
    for drag in "1 50 30" "3 -60 20" "2 30 -40"; do
        read -r button dx dy <<< "$drag"
        read -r ox oy < <(e2e_window_origin)
        # shellcheck disable=SC2086 # a point is two words
        e2e_drag $E2E_HEAD_POINT "$button" "$dx" "$dy"
        read -r nx ny < <(e2e_window_origin)
        [ "$nx $ny" = "$((ox + dx)) $((oy + dy))" ] ||
            fail "$where: window at $nx,$ny after a drag with button $button by $dx,$dy from $ox,$oy"
        timeout 10 xdotool mousemove $((nx + 250)) $((ny + 40))
        sleep 0.3
        timeout 10 xdotool mousemove $((nx + 320)) $((ny + 100))
        sleep 0.3
        [ "$(e2e_window_origin)" = "$nx $ny" ] ||
            fail "$where: the window still follows the pointer after the release of button $button"
    done
}

# Saves a screenshot of the whole screen to $1, as PNG for a name ending in .png and as XWD otherwise,
# and keeps it as the last one for a failure. Where the test started the server, the screen is read from
# the file the server keeps it in: asking the server for the root window's pixels takes seconds under a
# compositing window manager. Otherwise import reads the root with one request, as the screen shows it;
# xwd -root would read each window of a colormap of its own (as Wine gives its windows) by itself, its
# shape left out, so that a colour-keyed window's cut-out pixels came out black. ImageMagick 7 (Debian 13)
# gives a PNG an alpha channel, which would count in every mean taken of it: the screen has none.
e2e_screenshot() {
    local file=$1 format=xwd
    [[ $file == *.png ]] && format=png
    if [ -n "$E2E_SCREEN_FILE" ]; then
        if [ "$format" = png ]; then
            convert "xwd:$E2E_SCREEN_FILE" -alpha off "$file"
        else
            cp "$E2E_SCREEN_FILE" "$file"
        fi
    else
        timeout 20 import -window root "$format:$file"
    fi || fail "no screenshot"
    E2E_LAST_SHOT=$file
}

# Prints the colour of pixel (X, Y) of the screenshot $1 as "R G B".
e2e_pixel() {
    if [[ $1 == *.png ]]; then
        convert "$1" -format "%[fx:int(255*p{$2,$3}.r)] %[fx:int(255*p{$2,$3}.g)] %[fx:int(255*p{$2,$3}.b)]" info:
    else
        python3 "$E2E_HERE/screen.py" pixel "$1" "$2" "$3"
    fi
}

# How many pixels differ between the XWD screenshots $1 and $2 on the window's rectangle of the control
# $3, or on the window's rectangle ($3, $4) of $5 x $6 layout pixels.
e2e_differing_pixels() {
    local rect left top width height ox oy
    if [ $# = 3 ]; then
        rect=${3}_RECT
        read -r left top width height <<< "${!rect}"
    else
        left=$3 top=$4 width=$5 height=$6
    fi
    read -r ox oy < <(e2e_window_origin)
    python3 "$E2E_HERE/screen.py" differ "$1" "$2" $((ox + left * E2E_SCALE)) $((oy + top * E2E_SCALE)) \
        $((width * E2E_SCALE)) $((height * E2E_SCALE))
}

# Checks that the XWD screenshot $1 shows the window's background picture at the scale wherever no
# control lies, and the root colour $2 wherever that picture is key-coloured.
e2e_check_skin() {
    local ox oy
    read -r ox oy < <(e2e_window_origin)
    python3 "$E2E_HERE/screen.py" skin "$1" "$E2E_ROOT/assets/oknon.bmp" "$E2E_ROOT/TikmerKod/ControlTable.h" \
        "$ox" "$oy" "$2" "$E2E_SCALE"
}

# Checks that the XWD screenshot $1 shows the button $2 with its $3 picture (idle or hover) drawn over the
# background, and the root colour $4 wherever the two make the key colour, and not the other picture.
# With a fifth argument, quiet, it only returns whether it does.
e2e_button_shows() {
    local shot=$1 name=$2 which=$3 root=$4 quiet=${5:-} pictures=${2}_PICTURES idle hover shown other ox oy
    [ -n "${!pictures:-}" ] || fail "no button $name in the table"
    read -r idle hover <<< "${!pictures}"
    if [ "$which" = hover ]; then
        shown=$hover other=$idle
    else
        shown=$idle other=$hover
    fi
    read -r ox oy < <(e2e_window_origin)
    local check=(python3 "$E2E_HERE/screen.py" button "$shot" "$E2E_ROOT/assets/oknon.bmp"
        "$E2E_ROOT/TikmerKod/ControlTable.h" "$name" "$E2E_ROOT/assets/$shown" "$E2E_ROOT/assets/$other"
        "$ox" "$oy" "$root" "$E2E_SCALE")
    if [ -n "$quiet" ]; then
        "${check[@]}" > /dev/null 2>&1
        return
    fi
    "${check[@]}" > /dev/null || fail "$name does not show its $which picture"
}

# Waits up to 20 s for the button $1 to show its $2 picture, with the root colour $3 (see
# e2e_button_shows). Wine notices that the pointer has left a window only at its next look, which comes
# a hover time (400 ms) after the last.
e2e_wait_for_button() {
    local shot=$E2E_WORK/button.xwd
    for _ in $(seq 1 40); do
        e2e_screenshot "$shot"
        e2e_button_shows "$shot" "$1" "$2" "$3" quiet && return 0
        sleep 0.5
    done
    e2e_button_shows "$shot" "$1" "$2" "$3"
}

# Checks that the XWD screenshot $1 shows the lap list on its rectangle times the scale, a white area
# with nothing of it outside, and its column lines where the table's column widths times the scale put
# them.
e2e_check_list() {
    local shot=$1 ox oy left top width height white widths=() found=() i edge
    read -r ox oy < <(e2e_window_origin)
    white=$(python3 "$E2E_HERE/screen.py" child "$shot" "$E2E_ROOT/assets/oknon.bmp" \
        "$E2E_ROOT/TikmerKod/ControlTable.h" czasy "$ox" "$oy" "$E2E_SCALE") || fail "the list is not in its place"
    # shellcheck disable=SC2154 # czasy_RECT comes from the table
    read -r left top width height <<< "$czasy_RECT"
    [ "$white" -gt $((width * height * E2E_SCALE * E2E_SCALE / 2)) ] ||
        fail "only $white pixels of the empty list are white"
    # The lines of the empty rows, in the lower half of the list, below its header.
    read -r -a widths <<< "$COLUMN_WIDTHS"
    read -r -a found < <(python3 "$E2E_HERE/screen.py" lines "$shot" $((ox + left * E2E_SCALE)) \
        $((oy + (top + height / 2) * E2E_SCALE)) $((width * E2E_SCALE)) $((height * E2E_SCALE / 4)))
    [ "${#found[@]}" = "${#widths[@]}" ] || fail "column lines at ${found[*]:-none} of the list, expected ${#widths[@]}"
    # Each column's right edge lies its width times the scale right of the one before.
    edge=$((found[0] - widths[0] * E2E_SCALE))
    [ "$edge" -ge 0 ] && [ "$edge" -le 3 ] || fail "the first column line is at ${found[0]}, the column is ${widths[0]} wide"
    for ((i = 1; i < ${#widths[@]}; i++)); do
        [ $((found[i] - found[i - 1])) = $((widths[i] * E2E_SCALE)) ] ||
            fail "column lines at ${found[*]}, the columns are ${widths[*]} wide at scale $E2E_SCALE"
    done
}

# Visible windows of the program other than the main window.
e2e_other_windows() {
    timeout 10 xdotool search --onlyvisible --pid "$TIKMER_PID" 2>/dev/null | grep -vx "$TIKMER_WINDOW" || true
}

# Waits up to 20 s for another window of the program: a menu ($1 = menu), an override-redirect window,
# or a dialog ($1 = dialog), a managed one. Sets E2E_OTHER_WINDOW.
e2e_wait_for() {
    local kind=$1 want window
    [ "$kind" = menu ] && want=yes || want=no
    for _ in $(seq 1 200); do
        for window in $(e2e_other_windows); do
            if timeout 10 xwininfo -id "$window" 2>/dev/null | grep -q "Override Redirect State: $want"; then
                E2E_OTHER_WINDOW=$window
                sleep 0.3
                return 0
            fi
        done
        sleep 0.1
    done
    e2e_screenshot "$E2E_WORK/other.xwd"
    fail "no $kind appeared within 20 s"
}

# Waits up to $1 tenths of a second (default 200) for the program to show only its main window; fails
# after that, or with $2 = quiet returns 1.
e2e_wait_until_alone() {
    for _ in $(seq 1 "${1:-200}"); do
        [ -z "$(e2e_other_windows)" ] && return 0
        sleep 0.1
    done
    [ "${2:-}" = quiet ] && return 1
    e2e_screenshot "$E2E_WORK/alone.xwd"
    fail "a menu or dialog stayed open"
}

# Records the usual session: Start, then Next $1 times (default once), the first a moment after the start
# and each further one more than a double-click time after the one before, then Stop. The list then holds
# the Next rows and the Stop row.
e2e_record_session() {
    local count=${1:-1} i
    e2e_click StartStop
    sleep 0.4
    for ((i = 0; i < count; i++)); do
        [ "$i" = 0 ] || sleep 0.6
        e2e_click Next
    done
    sleep 0.3
    e2e_click StartStop
    e2e_rest_pointer
}

# Saves through the Save button (Wyeksportuj): its menu's entry $1 (1: text, 2: picture), chosen with the
# arrow keys, then the file $2, without its extension, typed into the save dialog.
e2e_save_as() {
    e2e_click Wyeksportuj
    e2e_wait_for menu
    e2e_save_from_menu "$@"
}

# In the open Save menu, chooses entry $1 with the arrow keys and saves as the file $2.
e2e_save_from_menu() {
    local entry=$1 file=$2 keys=()
    for _ in $(seq 1 "$entry"); do
        keys+=(Down)
    done
    timeout 10 xdotool key --delay 100 "${keys[@]}" Return
    e2e_wait_for dialog
    timeout 10 xdotool windowfocus --sync "$E2E_OTHER_WINDOW" 2>/dev/null || true
    # The dialog opens with its name field focused.
    timeout 30 xdotool type --delay 20 "$(e2e_dialog_name "$file")"
    sleep 0.2
    timeout 10 xdotool key Return
    # On a slow machine the name field's completion list may open late and take that Return for
    # itself; the dialog then still waits for one.
    if ! e2e_wait_until_alone 50 quiet; then
        timeout 10 xdotool key Return
        e2e_wait_until_alone
    fi
}

e2e_wait_for_file() {
    for _ in $(seq 1 200); do
        [ -s "$1" ] && return 0
        sleep 0.1
    done
    e2e_screenshot "$E2E_WORK/file.xwd"
    fail "$1 was not written; in the folder: $(ls -A "$(dirname "$1")")"
}

# Waits up to $1 seconds for the program to end; returns its exit status.
e2e_wait_exit() {
    local status
    for _ in $(seq 1 $(($1 * 10))); do
        if ! kill -0 "$TIKMER_PID" 2>/dev/null; then
            status=0
            wait "$TIKMER_PID" || status=$?
            TIKMER_PID=""
            return "$status"
        fi
        sleep 0.1
    done
    e2e_screenshot "$E2E_WORK/exit.xwd"
    fail "the program did not end within $1 s"
}
