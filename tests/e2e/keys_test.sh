#!/usr/bin/env bash
# A whole session from the keyboard alone under openbox, on the system whose launcher TIKMER_E2E_LIB
# names, against the same session by mouse. A Space held down for a second starts the clock once: it
# runs, and no Stop row appears until Space is pressed again. Enter records laps, R resets, Space stops;
# the list has the keyboard focus from the first showing on, after a minimise (Ctrl+M) and a restore and
# after Alt+Tab away and back, so that the arrow keys and a typed row number choose the row that Delete
# removes; Ctrl+S opens the Save menu below the Save button, where a click opens it, and the arrow keys,
# Enter and the dialog save the text file; Shift+Delete clears the list; Alt+F4 ends the program with
# status 0. Both sessions save the same rows.
# openbox keeps Alt+F4 for itself; here the program gets it, as under a desktop that leaves it alone.
export TIKMER_E2E_PROGRAM_KEYS=yes
# shellcheck source=e2e_lib.sh
source "$TIKMER_E2E_LIB"
e2e_start_display
[ "${E2E_WM:-}" = openbox ] || fail "minimising and Alt+Tab need a window manager; set TIKMER_E2E_WM=openbox"
# The server repeats a held key 30 times a second after a fifth of one, as desktops set it.
timeout 10 xset r on
timeout 10 xset r rate 200 30
timeout 10 xset q | grep -q "auto repeat:  on" || fail "the X server does not repeat held keys"

out=$E2E_WORK/out
mkdir "$out"
# The rows both sessions leave before Wyczyść, and after the keys' further deletions.
rows=("1 Następny" "4 Reset" "4 Następny" "5 Stop")

# Presses keys, then gives the program time to act. Two presses of one key lie further apart than a
# double-click time.
key() {
    timeout 10 xdotool key --clearmodifiers "$@"
    sleep 0.7
}

# Checks that the text file $1 holds the rows $2...
check_rows() {
    local file=$1
    shift
    cp "$file" "$E2E_OUT/"
    python3 "$E2E_HERE/screen.py" laps "$file" "$COLUMNS" "$@" > /dev/null ||
        fail "$(basename "$file") does not hold the rows $*"
}

# The session by mouse, saved before and after Wyczyść.
by_mouse() {
    local control
    for control in StartStop Next Next Reset Next StartStop; do
        e2e_click "$control"
        sleep 0.7
    done
    # The second row of the list, then Usuń.
    # shellcheck disable=SC2086 # a point is two words
    e2e_click czasy $E2E_SECOND_ROW
    sleep 0.3
    e2e_click UsunZaznaczone
    sleep 0.3
    e2e_save_as 1 "$out/mouse"
    e2e_wait_for_file "$out/mouse.txt"
    check_rows "$out/mouse.txt" "${rows[@]}"
    e2e_click UsunWszystkie
    sleep 0.3
    e2e_save_as 1 "$out/mouse-cleared"
    e2e_wait_for_file "$out/mouse-cleared.txt"
    check_rows "$out/mouse-cleared.txt"
    e2e_click Zamknij
    e2e_wait_exit 20 || fail "the program ended with status $? after Zamknij"
}

# Ctrl+S, then the text entry and the name $1 from the keyboard; the rows saved must be $2...
save_by_keys() {
    local file=$1 ox oy X Y
    shift
    key ctrl+s
    e2e_wait_for menu
    read -r ox oy < <(e2e_window_origin)
    e2e_point Wyeksportuj 0 "${Wyeksportuj_RECT##* }"
    eval "$(timeout 10 xdotool getwindowgeometry --shell "$E2E_OTHER_WINDOW" | grep '^[XY]=')"
    [ "$X $Y" = "$((ox + E2E_X)) $((oy + E2E_Y))" ] ||
        fail "the Save menu opened at $X,$Y, not below the Save button at $((ox + E2E_X)),$((oy + E2E_Y))"
    rm -f "$file.txt"
    e2e_save_from_menu 1 "$file"
    e2e_wait_for_file "$file.txt"
    check_rows "$file.txt" "$@"
}

e2e_start_tikmer
by_mouse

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
save_by_keys "$out/keys" "${rows[@]}"
# The same rows, in the same order, as by mouse: the held Space started the clock once.
diff <(tail -n +2 "$out/mouse.txt" | cut -f 1,3) <(tail -n +2 "$out/keys.txt" | cut -f 1,3) > "$E2E_WORK/rows.diff" ||
    fail "the keys saved other rows than the mouse: $(cat "$E2E_WORK/rows.diff")"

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
other=""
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
echo "keys: ok"
