#!/usr/bin/env bash
# tikmer.exe under Wine and openbox, from the keyboard alone: a Space held down starts the clock once,
# Enter records laps, R resets, Space stops; the list has the keyboard focus from the first showing on,
# after a minimise (Ctrl+M) and a restore and after Alt+Tab away and back, so that the arrow keys and a
# typed row number choose the row that Delete removes; Ctrl+S opens the Save menu below the Save button
# and the arrow keys, Enter and the dialog save the text file; Shift+Delete clears the list; Alt+F4 ends
# the program with status 0.
export TIKMER_E2E_PROGRAM_KEYS=yes
# shellcheck source=win_e2e_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/win_e2e_lib.sh"
[ "${TIKMER_E2E_WM:-}" = openbox ] || fail "minimising and Alt+Tab need a window manager; set TIKMER_E2E_WM=openbox"

# Presses keys, then gives the program time to act. Two presses of one key lie further apart than
# Wine's double-click time.
key() {
    timeout 10 xdotool key --clearmodifiers "$@"
    sleep 0.7
}

out=$E2E_WORK/out
mkdir "$out"

# Ctrl+S, then the text entry and the name $1 from the keyboard; the rows saved must be $2...
save_by_keys() {
    local file=$1 ox oy X Y left top height
    shift
    key ctrl+s
    e2e_wait_for menu
    read -r ox oy < <(e2e_window_origin)
    read -r left top _ height <<< "$Wyeksportuj_RECT"
    eval "$(timeout 10 xdotool getwindowgeometry --shell "$E2E_OTHER_WINDOW" | grep '^[XY]=')"
    [ "$X $Y" = "$((ox + left)) $((oy + top + height))" ] ||
        fail "the Save menu opened at $X,$Y, not below the Save button at $((ox + left)),$((oy + top + height))"
    rm -f "$file.txt"
    e2e_save_from_menu 1 "$file"
    e2e_wait_for_file "$file.txt"
    cp "$file.txt" "$E2E_OUT/"
    python3 "$E2E_HERE/screen.py" laps "$file.txt" "$COLUMNS" "$@" > /dev/null ||
        fail "$(basename "$file").txt does not hold the rows $*"
}

e2e_start_tikmer
e2e_wait_for_state "Normal IsViewable"
# The pointer rests on the screen's corner, away from the window, for the whole session.
timeout 10 xdotool mousemove 0 0
sleep 0.3
e2e_screenshot "$E2E_WORK/idle.xwd"
timeout 10 xdotool keydown space
sleep 1
timeout 10 xdotool keyup space
sleep 0.3
e2e_screenshot "$E2E_WORK/held1.xwd"
sleep 0.5
e2e_screenshot "$E2E_WORK/held2.xwd"
changed=$(e2e_differing_pixels "$E2E_WORK/idle.xwd" "$E2E_WORK/held1.xwd" czas)
[ "$changed" -gt 20 ] || fail "a held Space did not start the clock ($changed pixels changed)"
changed=$(e2e_differing_pixels "$E2E_WORK/held1.xwd" "$E2E_WORK/held2.xwd" czas)
[ "$changed" -gt 20 ] || fail "the clock stands after a held Space: it was started and stopped again"

key Return
key Return
key r
key KP_Enter
key space
# The list has had the focus since the window first showed: the second row, then Delete.
key Home
key Down
key Delete
save_by_keys "$out/first" "1 Następny" "4 Reset" "4 Następny" "5 Stop"

key ctrl+m
e2e_wait_for_state "Iconic IsUnMapped"
timeout 10 xdotool windowactivate "$TIKMER_WINDOW" || fail "the window could not be activated"
e2e_wait_for_state "Normal IsViewable"
sleep 0.5
# After the restore: the last row but one.
key End
key Up
key Delete
# A row's number typed selects that row.
key 5
key Delete

# Alt+Tab to another window and back.
xmessage -geometry +0+0 "Tikmer" &
E2E_PIDS+=($!)
for _ in $(seq 1 100); do
    other=$(timeout 10 xdotool search --onlyvisible --name '^xmessage$' 2>/dev/null | head -n 1 || true)
    [ -n "$other" ] && break
    sleep 0.1
done
[ -n "$other" ] || fail "no other window to switch to"
timeout 10 xdotool windowactivate --sync "$other" 2>/dev/null || true
sleep 0.5
[ "$(timeout 10 xdotool getactivewindow)" = "$other" ] || fail "the other window did not become active"
key alt+Tab
[ "$(timeout 10 xdotool getactivewindow)" = "$TIKMER_WINDOW" ] || fail "Alt+Tab did not come back to the program"
key Home
key Delete
save_by_keys "$out/second" "4 Reset"

key shift+Delete
save_by_keys "$out/cleared"

timeout 10 xdotool key --clearmodifiers alt+F4
status=0
e2e_wait_exit 20 || status=$?
[ "$status" = 0 ] || fail "Alt+F4 ended the program with status $status"
echo "windows keys: ok"
