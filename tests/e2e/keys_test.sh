#!/usr/bin/env bash
# A whole session from the keyboard alone, under openbox, against the same session by mouse: Space
# starts, Enter records laps, R resets, Space stops, the arrow keys choose a row and Delete removes it,
# Ctrl+S opens the Save menu where the Save button opens it and the arrow keys, Enter and the dialog
# save the text file, Shift+Delete clears the list, Ctrl+M minimises and Alt+F4 ends the program with
# status 0. Both sessions save the same rows. A Space held down for a second starts the clock once:
# it runs, and no Stop row appears until Space is pressed again.
# openbox keeps Alt+F4 for itself; here the program gets it, as under a desktop that leaves it alone.
export TIKMER_E2E_PROGRAM_KEYS=yes
source "$TIKMER_E2E_LIB"
e2e_start_x
e2e_start_wm openbox
# The server repeats a held key 30 times a second after a fifth of one, as desktops set it.
xset r on
xset r rate 200 30
xset q | grep -q "auto repeat:  on" || fail "the X server does not repeat held keys"

out="$E2E_WORK/out"
mkdir "$out"

# The rows of a saved text file as their numbers and kinds: the times differ from session to session.
row_kinds() {
    tail -n +2 "$1" | tr -d '\r' | awk -F'\t' '{print $1, $3}'
}

# The keys go to whatever has the focus in the window; the pointer rests away from it.
key() {
    xdotool key --clearmodifiers "$@"
    sleep 0.4
}

# The session by mouse, saved before and after Wyczyść. Two clicks on one button lie further apart
# than a double click.
by_mouse() {
    local control
    for control in StartStop Next Next Reset Next StartStop; do
        e2e_click "$control"
        sleep 0.7
    done
    # The second row of the list, then Usuń.
    e2e_click czasy 68 42
    sleep 0.3
    e2e_click UsunZaznaczone
    sleep 0.3
    e2e_save_as 1 "$out/mouse"
    e2e_wait_for_file "$out/mouse.txt"
    e2e_click UsunWszystkie
    sleep 0.3
    e2e_save_as 1 "$out/mouse-cleared"
    e2e_wait_for_file "$out/mouse-cleared.txt"
    e2e_click Zamknij
    e2e_wait_exit 10 || fail "the program ended with status $? after Zamknij"
}

# Ctrl+S, then the first entry of the Save menu and the name $1 in the dialog, all from the keyboard.
# The menu opens below the Save button's bottom left corner, as a click opens it.
save_by_keys() {
    local ox oy X Y
    key ctrl+s
    e2e_wait_for menu
    read -r ox oy < <(e2e_window_origin)
    e2e_point Wyeksportuj 0 "${Wyeksportuj_RECT##* }"
    eval "$(xdotool getwindowgeometry --shell "$E2E_OTHER_WINDOW" | grep '^[XY]=')"
    [ "$X $Y" = "$((ox + E2E_X)) $((oy + E2E_Y))" ] ||
        fail "the Save menu opened at $X,$Y, not below the Save button at $((ox + E2E_X)),$((oy + E2E_Y))"
    e2e_save_from_menu 1 "$1"
    e2e_wait_for_file "$1.txt"
}

e2e_start_tikmer
by_mouse

e2e_start_tikmer
# The pointer rests on the screen's corner, away from the window, for the whole session.
xdotool mousemove --sync 0 0 2>/dev/null || true
e2e_screenshot "$E2E_WORK/idle.xwd"
xdotool keydown space
sleep 1
xdotool keyup space
sleep 0.3
e2e_screenshot "$E2E_WORK/held1.xwd"
sleep 0.5
e2e_screenshot "$E2E_WORK/held2.xwd"
[ "$(e2e_differing_pixels "$E2E_WORK/idle.xwd" "$E2E_WORK/held1.xwd" czas)" -gt 20 ] || fail "a held Space did not start the clock"
[ "$(e2e_differing_pixels "$E2E_WORK/held1.xwd" "$E2E_WORK/held2.xwd" czas)" -gt 20 ] ||
    fail "the clock stands after a held Space: it was started and stopped again"
key Return
key Return
key r
key KP_Enter
key space
# From the first row down to the second, then Delete.
key Home
key Down
key Delete
save_by_keys "$out/keys"
key shift+Delete
save_by_keys "$out/keys-cleared"

key ctrl+m
e2e_wait_for_state Iconic
xdotool windowactivate "$TIKMER_WINDOW"
e2e_wait_for_state Normal
sleep 0.5
xdotool key --clearmodifiers alt+F4
status=0
e2e_wait_exit 10 || status=$?
[ "$status" = 0 ] || fail "Alt+F4 ended the program with status $status"

# The same rows, in the same order, with one Stop row: the held Space started the clock once.
row_kinds "$out/mouse.txt" > "$out/mouse.rows"
row_kinds "$out/keys.txt" > "$out/keys.rows"
[ "$(wc -l < "$out/mouse.rows")" = 4 ] || fail "the mouse session saved $(cat -A "$out/mouse.txt")"
[ "$(grep -c ' Stop$' "$out/keys.rows")" = 1 ] || fail "Stop rows by keys: $(cat -A "$out/keys.txt")"
diff "$out/mouse.rows" "$out/keys.rows" > "$E2E_WORK/rows.diff" ||
    fail "the keys saved other rows than the mouse: $(cat "$E2E_WORK/rows.diff")"
head -n 1 "$out/keys.txt" | cmp -s - <(head -n 1 "$out/mouse.txt") || fail "the header lines differ"
time_field='[0-9][0-9]:[0-9][0-9]:[0-9][0-9]\.[0-9][0-9][0-9]'
[ "$(tail -n +2 "$out/keys.txt" | cut -f 2 | grep -cx "$time_field")" = 4 ] ||
    fail "times by keys: $(cat -A "$out/keys.txt")"
for cleared in mouse-cleared keys-cleared; do
    [ "$(wc -l < "$out/$cleared.txt")" = 1 ] || fail "rows after clearing: $(cat -A "$out/$cleared.txt")"
done
echo "keys: ok"
