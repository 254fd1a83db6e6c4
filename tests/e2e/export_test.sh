#!/usr/bin/env bash
# Saving the lap list as the user does: the Save button opens the menu, an entry opens the save
# dialog, a file name typed without extension and Enter write the text file or the JPEG picture.
source "$TIKMER_E2E_LIB"
e2e_start_x
e2e_start_tikmer

# Visible windows of the program other than the main window.
other_windows() {
    xdotool search --onlyvisible --pid "$TIKMER_PID" 2>/dev/null | grep -vx "$TIKMER_WINDOW" || true
}

wait_for_other_window() {
    local what=$1
    for _ in $(seq 1 100); do
        [ -n "$(other_windows)" ] && { sleep 0.3; return 0; }
        sleep 0.05
    done
    fail "no $what appeared"
}

wait_until_alone() {
    for _ in $(seq 1 100); do
        [ -z "$(other_windows)" ] && return 0
        sleep 0.05
    done
    fail "a menu or dialog stayed open"
}

# Chooses menu entry $1 (1 or 2) of the Save menu and answers the dialog with the name $2.
save_as() {
    local entry=$1 name=$2
    # The Save button's caption lies over the button at window point (370, 349), 66 x 24. The pointer
    # leaves it first: a move to where the pointer already is would keep xdotool waiting.
    xdotool mousemove --sync 0 0
    e2e_click_at 403 361
    wait_for_other_window "Save menu after clicking the Save button"
    local keys=(Down)
    [ "$entry" = 2 ] && keys+=(Down)
    xdotool key "${keys[@]}" Return
    sleep 0.3
    wait_for_other_window "save dialog after choosing entry $entry"
    xdotool type --delay 15 "$name"
    xdotool key Return
    wait_until_alone
}

wait_for_file() {
    for _ in $(seq 1 100); do
        [ -s "$1" ] && return 0
        sleep 0.05
    done
    fail "$1 was not written; in the folder: $(ls -A "$(dirname "$1")")"
}

# Start (the crown), Next (the yellow button) a moment later, then Stop.
e2e_click_at 109 147
sleep 0.4
e2e_click_at 189 183
sleep 0.3
e2e_click_at 109 147
sleep 0.2

out="$E2E_WORK/out"
mkdir "$out"

save_as 1 "$out/wyniki"
wait_for_file "$out/wyniki.txt"
od -c "$out/wyniki.txt" > "$E2E_WORK/wyniki.dump"
time_field='[0-9][0-9]:[0-9][0-9]:[0-9][0-9]\.[0-9][0-9][0-9]'
printf '#\tCzas\t\tAkcja\r\n' | cmp -s - <(head -n 1 "$out/wyniki.txt") ||
    fail "header line: $(head -n 1 "$E2E_WORK/wyniki.dump")"
[ "$(wc -l < "$out/wyniki.txt")" = 3 ] || fail "expected 3 lines: $(cat "$E2E_WORK/wyniki.dump")"
LC_ALL=C grep -q "^1	${time_field}	Nast"$'\xea'"pny"$'\r'"\$" "$out/wyniki.txt" ||
    fail "no Next row in Windows-1250: $(cat "$E2E_WORK/wyniki.dump")"
LC_ALL=C grep -q "^2	${time_field}	Stop"$'\r'"\$" "$out/wyniki.txt" ||
    fail "no Stop row: $(cat "$E2E_WORK/wyniki.dump")"

save_as 2 "$out/obraz"
wait_for_file "$out/obraz.jpg"
read -r format width height < <(identify -format '%m %w %h\n' "$out/obraz.jpg")
[ "$format" = JPEG ] && [ "$width" = 560 ] || fail "picture is $format ${width}x${height}"
# Two rows of text height t give (t + 8) * 2 + t + 32 pixels.
t=$(((height - 48) / 3))
[ $((3 * t + 48)) = "$height" ] && [ "$t" -ge 10 ] && [ "$t" -le 40 ] ||
    fail "height $height does not fit two rows"

[ "$(ls -A "$out" | sort | tr '\n' ' ')" = "obraz.jpg wyniki.txt " ] || fail "in the folder: $(ls -A "$out")"
kill -0 "$TIKMER_PID" 2>/dev/null || fail "the program ended"
echo "export: ok"
