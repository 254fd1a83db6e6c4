#!/usr/bin/env bash
# Shared helpers of the Windows end-to-end tests: tikmer.exe (TIKMER) started under Wine on an X display,
# its window found, its controls clicked where the control table places them, screenshots of the root
# window and the menu and save dialog answered from the keyboard. Source this file; every helper fails
# the test loudly and keeps the last screenshot in TIKMER_E2E_OUTPUT.
#
# The tests use the Wine session and Xvfb display of scripts/test-windows.sh (TIKMER_WINEPREFIX and
# DISPLAY); run alone, a script starts both for itself. With TIKMER_E2E_WM=openbox the program runs
# under openbox. With TIKMER_E2E_DPI the screen has that many pixels per inch, in a Wine prefix of the
# test's own so that no other test sees it; window points are then layout pixels times WIN_SCALE.
set -euo pipefail
WIN_HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
WIN_ROOT=$(cd "$WIN_HERE/../../.." && pwd)
# shellcheck source-path=SCRIPTDIR source=../../support/start_xvfb.sh
source "$WIN_ROOT/tests/support/start_xvfb.sh"

if [ -z "${TIKMER:-}" ] || [ ! -f "$TIKMER" ]; then
    echo "FAIL: TIKMER does not name tikmer.exe" >&2
    exit 1
fi
WIN_WORK=$(mktemp -d "${TMPDIR:-/tmp}/tikmer-win-e2e.XXXXXX")
WIN_OUT=${TIKMER_E2E_OUTPUT:-$WIN_WORK/output}
mkdir -p "$WIN_OUT"
WIN_SHOT=$WIN_WORK/last.xwd
WIN_PIDS=()
WIN_OWN_SESSION=no
TIKMER_PID=""

win_cleanup() {
    local i
    if [ -n "$TIKMER_PID" ] && kill -0 "$TIKMER_PID" 2>/dev/null; then
        kill "$TIKMER_PID" 2>/dev/null || true
        wait "$TIKMER_PID" 2>/dev/null || true
    fi
    if [ "$WIN_OWN_SESSION" = yes ]; then
        bash "$WIN_ROOT/scripts/wine-session.sh" stop || true
    fi
    for ((i = ${#WIN_PIDS[@]} - 1; i >= 0; i--)); do
        kill "${WIN_PIDS[i]}" 2>/dev/null || true
        wait "${WIN_PIDS[i]}" 2>/dev/null || true
    done
    rm -rf "$WIN_WORK"
}
trap win_cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    if [ -s "$WIN_SHOT" ]; then
        python3 "$WIN_HERE/winshot.py" png "$WIN_SHOT" "$WIN_OUT/failure.png" &&
            echo "the last screenshot: $WIN_OUT/failure.png" >&2
    fi
    if [ -n "$TIKMER_PID" ]; then
        echo "windows of the program: $(win_describe_windows)" >&2
        [ -s "$WIN_WORK/tikmer.log" ] && echo "its output: $(tail -n 20 "$WIN_WORK/tikmer.log")" >&2
    fi
    exit 1
}

win_describe_windows() {
    local window
    for window in $(timeout 10 xdotool search --onlyvisible --pid "$TIKMER_PID" 2>/dev/null); do
        printf '[%s "%s" %s] ' "$window" "$(timeout 10 xdotool getwindowname "$window" 2>/dev/null)" \
            "$(timeout 10 xwininfo -id "$window" 2>/dev/null | sed -n 's/^ *-geometry //p')"
    done
}

# The control table as shell variables (see control_table.py): WINDOW_W, WINDOW_H, KEY_RGB, NAME_RECT,
# COLUMNS, and for each button NAME_PICTURES, its idle and hover picture files in assets/.
eval "$(python3 "$WIN_HERE/../control_table.py" "$WIN_ROOT/TikmerKod/ControlTable.h")"
# Window points that no control holds: one on the bear's head, where the pointer rests lighting no
# button and where taps and drags start, and a key-coloured one right of the close button.
E2E_HEAD_POINT="150 60"
E2E_KEY_POINT="441 140"

if [ -z "${DISPLAY:-}" ]; then
    start_xvfb "$WIN_WORK" 1024x768x24 || fail "Xvfb did not start"
    WIN_PIDS+=("$XVFB_PID")
fi
WIN_SCALE=1
if [ -n "${TIKMER_E2E_DPI:-}" ]; then
    # The program's whole factor: the resolution over 96, rounded half up.
    WIN_SCALE=$(((TIKMER_E2E_DPI + 48) / 96))
    export TIKMER_WINEPREFIX=$WIN_WORK/prefix
    WIN_OWN_SESSION=yes
    bash "$WIN_ROOT/scripts/wine-session.sh" prepare || fail "no Wine prefix"
    # Wine takes the screen's resolution from the user's desktop settings, before the hardware
    # profile's; each program reads it once, as it starts.
    bash "$WIN_ROOT/scripts/wine-run.sh" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD \
        /d "$TIKMER_E2E_DPI" /f > "$WIN_WORK/reg.log" 2>&1 || fail "cannot set the resolution: $(cat "$WIN_WORK/reg.log")"
    bash "$WIN_ROOT/scripts/wine-session.sh" start || fail "no Wine session"
elif [ -z "${TIKMER_WINEPREFIX:-}" ]; then
    export TIKMER_WINEPREFIX=$WIN_WORK/prefix
    WIN_OWN_SESSION=yes
    bash "$WIN_ROOT/scripts/wine-session.sh" start || fail "no Wine session"
fi
if [ -n "${TIKMER_E2E_WM:-}" ]; then
    [ "$TIKMER_E2E_WM" = openbox ] || fail "no window manager called $TIKMER_E2E_WM"
    openbox_options=(--sm-disable)
    # openbox closes the active window on Alt+F4 itself; with TIKMER_E2E_PROGRAM_KEYS=yes it leaves that
    # key to the program, as a desktop that binds it otherwise does.
    if [ "${TIKMER_E2E_PROGRAM_KEYS:-}" = yes ]; then
        sed '/<keybind key="A-F4">/,/<\/keybind>/d' /etc/xdg/openbox/rc.xml > "$WIN_WORK/openbox.xml"
        openbox_options+=(--config-file "$WIN_WORK/openbox.xml")
    fi
    openbox "${openbox_options[@]}" > "$WIN_WORK/wm.log" 2>&1 &
    WIN_PIDS+=($!)
    for _ in $(seq 1 200); do
        timeout 10 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
        sleep 0.1
    done
    timeout 10 xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id" || fail "openbox did not start"
    sleep 1
fi

# Saves a screenshot of the root window to $1, and keeps it as the last one for a failure. Wine gives its
# windows a colormap of their own, and xwd -root then reads each such window by itself over its whole
# rectangle, its shape left out: a colour-keyed window's cut-out pixels come out black instead of what
# the screen shows there. import reads the root with one request, as the screen shows it.
win_screenshot() {
    local file=$1
    timeout 20 import -window root "xwd:$file" || fail "no screenshot"
    [ "$file" = "$WIN_SHOT" ] || cp "$file" "$WIN_SHOT"
}

# The program's state folder, %LOCALAPPDATA%\Tikmer, as Linux sees it in the Wine prefix.
win_state_folder() {
    local user
    for user in "$TIKMER_WINEPREFIX"/drive_c/users/*/AppData/Local; do
        [ "$(basename "$(dirname "$(dirname "$user")")")" = Public ] && continue
        echo "$user/Tikmer"
        return 0
    done
    fail "no user folder in the Wine prefix $TIKMER_WINEPREFIX"
}

# Starts tikmer.exe under Wine and sets TIKMER_PID and TIKMER_WINDOW once its window titled Tikmer is
# shown. Wine runs a program in the process that started it, so the window's _NET_WM_PID is that id.
win_start_tikmer() {
    # A lap journal left by another test's program, ended by a kill, would be offered first.
    [ "${WIN_KEEP_JOURNALS:-}" = yes ] || rm -rf "$(win_state_folder)"
    bash "$WIN_ROOT/scripts/wine-run.sh" "$TIKMER" "$@" > "$WIN_WORK/tikmer.log" 2>&1 &
    TIKMER_PID=$!
    local window
    for _ in $(seq 1 200); do
        for window in $(timeout 10 xdotool search --onlyvisible --pid "$TIKMER_PID" 2>/dev/null); do
            if [ "$(timeout 10 xdotool getwindowname "$window")" = Tikmer ]; then
                TIKMER_WINDOW=$window
                # Wine maps the window before its first paint reaches the server.
                sleep 0.5
                return 0
            fi
        done
        kill -0 "$TIKMER_PID" 2>/dev/null || fail "the program exited early"
        sleep 0.1
    done
    win_screenshot "$WIN_SHOT"
    fail "no window titled Tikmer appeared within 20 s"
}

# The window's WM_STATE as the window manager set it (Normal, Iconic or Withdrawn) and its map state.
win_window_state() {
    echo "$(timeout 10 xprop -id "$TIKMER_WINDOW" WM_STATE 2>/dev/null | sed -n 's/^[[:space:]]*window state: //p')" \
        "$(timeout 10 xwininfo -id "$TIKMER_WINDOW" 2>/dev/null | sed -n 's/^ *Map State: //p')"
}

# Waits up to 20 s for the window's state and map state to be $1, as "STATE MAPSTATE".
win_wait_for_state() {
    for _ in $(seq 1 200); do
        [ "$(win_window_state)" = "$1" ] && return 0
        sleep 0.1
    done
    win_screenshot "$WIN_SHOT"
    fail "the window's state is '$(win_window_state)', not '$1'"
}

# Prints the window's top-left corner on the screen as "X Y".
win_origin() {
    timeout 10 xdotool getwindowgeometry --shell "$TIKMER_WINDOW" |
        awk -F= '/^X=/{x=$2} /^Y=/{y=$2} END{print x, y}'
}

# Moves the pointer to the middle of the control named $1, to the point ($2, $3) of its rectangle, or
# to window point ($1, $2) of the layout.
win_point_at() {
    local x y ox oy left top width height
    if [ $# = 2 ]; then
        x=$(($1 * WIN_SCALE))
        y=$(($2 * WIN_SCALE))
    else
        local rect=${1}_RECT
        [ -n "${!rect:-}" ] || fail "no control $1 in the table"
        read -r left top width height <<< "${!rect}"
        x=$(((2 * left + width) * WIN_SCALE / 2))
        y=$(((2 * top + height) * WIN_SCALE / 2))
        if [ $# = 3 ]; then
            x=$(((left + $2) * WIN_SCALE))
            y=$(((top + $3) * WIN_SCALE))
        fi
    fi
    read -r ox oy < <(win_origin)
    timeout 10 xdotool mousemove $((ox + x)) $((oy + y))
    sleep 0.1
}

win_click() {
    win_point_at "$@"
    timeout 10 xdotool click 1
    sleep 0.2
}

# Parks the pointer on the background, away from every button, so that none is lit.
win_rest_pointer() {
    # shellcheck disable=SC2086 # a point is two words
    win_point_at $E2E_HEAD_POINT
    sleep 0.2
}

# Visible windows of the program other than the main window.
win_other_windows() {
    timeout 10 xdotool search --onlyvisible --pid "$TIKMER_PID" 2>/dev/null | grep -vx "$TIKMER_WINDOW" || true
}

# Waits up to 20 s for another window of the program: a menu ($1 = menu), which Wine shows as an
# override-redirect window, or a dialog ($1 = dialog), which it shows as a managed one. Sets OTHER_WINDOW.
win_wait_for() {
    local kind=$1 want window
    [ "$kind" = menu ] && want=yes || want=no
    for _ in $(seq 1 200); do
        for window in $(win_other_windows); do
            if timeout 10 xwininfo -id "$window" 2>/dev/null | grep -q "Override Redirect State: $want"; then
                OTHER_WINDOW=$window
                sleep 0.3
                return 0
            fi
        done
        sleep 0.1
    done
    win_screenshot "$WIN_SHOT"
    fail "no $kind appeared within 20 s"
}

win_wait_until_alone() {
    for _ in $(seq 1 200); do
        [ -z "$(win_other_windows)" ] && return 0
        sleep 0.1
    done
    win_screenshot "$WIN_SHOT"
    fail "a menu or dialog stayed open"
}

# Saves through the Zapisz button: its menu's entry $1 (1: text, 2: picture), chosen with the arrow keys,
# then the Linux file $2 typed into the save dialog as Wine's drive Z: sees it.
win_save_as() {
    win_click Wyeksportuj
    win_wait_for menu
    win_save_from_menu "$@"
}

# In the open Save menu, chooses entry $1 with the arrow keys and saves as the Linux file $2.
win_save_from_menu() {
    local entry=$1 file=$2 keys=() title
    for _ in $(seq 1 "$entry"); do
        keys+=(Down)
    done
    timeout 10 xdotool key --delay 100 "${keys[@]}" Return
    win_wait_for dialog
    title=$(timeout 10 xdotool getwindowname "$OTHER_WINDOW")
    timeout 10 xdotool windowfocus --sync "$OTHER_WINDOW" 2>/dev/null || true
    # The dialog opens with its name field focused.
    timeout 30 xdotool type --delay 20 "Z:${file//\//\\}"
    sleep 0.2
    timeout 10 xdotool key Return
    win_wait_until_alone
    echo "saved through the dialog \"$title\""
}

win_wait_for_file() {
    for _ in $(seq 1 200); do
        [ -s "$1" ] && return 0
        sleep 0.1
    done
    win_screenshot "$WIN_SHOT"
    fail "$1 was not written; in the folder: $(ls -A "$(dirname "$1")")"
}

# Waits up to $1 seconds for the program to end; returns its exit status.
win_wait_exit() {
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
    win_screenshot "$WIN_SHOT"
    fail "the program did not end within $1 s"
}

# How many pixels of the control $3's rectangle differ between the screenshots $1 and $2.
win_differing_pixels() {
    local rect=${3}_RECT ox oy left top width height
    read -r left top width height <<< "${!rect}"
    read -r ox oy < <(win_origin)
    python3 "$WIN_HERE/winshot.py" differ "$1" "$2" $((ox + left * WIN_SCALE)) $((oy + top * WIN_SCALE)) \
        $((width * WIN_SCALE)) $((height * WIN_SCALE))
}

# Checks that the screenshot $1 shows the button $2 with its $3 picture (idle or hover) drawn over the
# background, and the root colour $4 wherever the two make the key colour, and not the other picture.
# With a fifth argument, quiet, it only returns whether it does.
win_button_shows() {
    local shot=$1 name=$2 which=$3 root=$4 quiet=${5:-} pictures=${2}_PICTURES idle hover shown other ox oy
    [ -n "${!pictures:-}" ] || fail "no button $name in the table"
    read -r idle hover <<< "${!pictures}"
    if [ "$which" = hover ]; then
        shown=$hover other=$idle
    else
        shown=$idle other=$hover
    fi
    read -r ox oy < <(win_origin)
    if [ -n "$quiet" ]; then
        python3 "$WIN_HERE/winshot.py" button "$shot" "$WIN_ROOT/assets/oknon.bmp" "$WIN_ROOT/TikmerKod/ControlTable.h" \
            "$name" "$WIN_ROOT/assets/$shown" "$WIN_ROOT/assets/$other" "$ox" "$oy" "$root" "$WIN_SCALE" > /dev/null 2>&1
        return
    fi
    python3 "$WIN_HERE/winshot.py" button "$shot" "$WIN_ROOT/assets/oknon.bmp" "$WIN_ROOT/TikmerKod/ControlTable.h" \
        "$name" "$WIN_ROOT/assets/$shown" "$WIN_ROOT/assets/$other" "$ox" "$oy" "$root" "$WIN_SCALE" > /dev/null ||
        fail "$name does not show its $which picture"
}

# Waits up to 20 s for the button $1 to show its $2 picture, with the root colour $3 (see
# win_button_shows). Wine notices that the pointer has left a window only at its next look, which comes
# a hover time (400 ms) after the last.
win_wait_for_button() {
    local shot=$WIN_WORK/button.xwd
    for _ in $(seq 1 40); do
        win_screenshot "$shot"
        win_button_shows "$shot" "$1" "$2" "$3" quiet && return 0
        sleep 0.5
    done
    win_button_shows "$shot" "$1" "$2" "$3"
}

# Checks that the screenshot $1 shows the lap list on its rectangle times the scale, a white area with
# nothing of it outside, and its column lines where the table's column widths times the scale put them.
win_check_list() {
    local shot=$1 ox oy left top width height white widths=() found=() i edge
    read -r ox oy < <(win_origin)
    white=$(python3 "$WIN_HERE/winshot.py" child "$shot" "$WIN_ROOT/assets/oknon.bmp" \
        "$WIN_ROOT/TikmerKod/ControlTable.h" czasy "$ox" "$oy" "$WIN_SCALE") || fail "the list is not in its place"
    # shellcheck disable=SC2154 # czasy_RECT comes from the table
    read -r left top width height <<< "$czasy_RECT"
    [ "$white" -gt $((width * height * WIN_SCALE * WIN_SCALE / 2)) ] ||
        fail "only $white pixels of the empty list are white"
    # The lines of the empty rows, in the lower half of the list, below its header.
    read -r -a widths <<< "$COLUMN_WIDTHS"
    read -r -a found < <(python3 "$WIN_HERE/winshot.py" lines "$shot" $((ox + left * WIN_SCALE)) \
        $((oy + (top + height / 2) * WIN_SCALE)) $((width * WIN_SCALE)) $((height * WIN_SCALE / 4)))
    [ "${#found[@]}" = "${#widths[@]}" ] || fail "column lines at ${found[*]:-none} of the list, expected ${#widths[@]}"
    # Each column's right edge lies its width times the scale right of the one before.
    edge=$((found[0] - widths[0] * WIN_SCALE))
    [ "$edge" -ge 0 ] && [ "$edge" -le 3 ] || fail "the first column line is at ${found[0]}, the column is ${widths[0]} wide"
    for ((i = 1; i < ${#widths[@]}; i++)); do
        [ $((found[i] - found[i - 1])) = $((widths[i] * WIN_SCALE)) ] ||
            fail "column lines at ${found[*]}, the columns are ${widths[*]} wide at scale $WIN_SCALE"
    done
}
