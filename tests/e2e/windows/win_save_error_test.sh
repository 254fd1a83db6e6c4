#!/usr/bin/env bash
# tikmer.exe under Wine: a text export into a folder that does not exist is taken by the save dialog and
# reaches the save: the program shows the save's error in a message box, writes nothing, makes no
# folder, and keeps its rows for the next save.
# shellcheck source=win_e2e_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/win_e2e_lib.sh"

win_start_tikmer
win_click StartStop
sleep 1.2
win_click Next
sleep 0.3
win_click StartStop
win_rest_pointer

out=$WIN_WORK/out
mkdir "$out"
win_save_as 1 "$out/laps"
win_wait_for_file "$out/laps.txt"
cp "$out/laps.txt" "$WIN_OUT/"

# The save into a missing folder: the dialog takes the name, the save fails and says so.
win_click Wyeksportuj
win_wait_for menu
timeout 10 xdotool key --delay 100 Down Return
win_wait_for dialog
timeout 10 xdotool windowfocus --sync "$OTHER_WINDOW" 2>/dev/null || true
timeout 30 xdotool type --delay 20 "Z:${out//\//\\}\\brak\\wynik.txt"
sleep 0.2
timeout 10 xdotool key Return
dialog=$OTHER_WINDOW
for _ in $(seq 1 100); do
    timeout 10 xwininfo -id "$dialog" >/dev/null 2>&1 || break
    sleep 0.1
done
win_wait_for dialog
error_box=$OTHER_WINDOW
[ "$error_box" != "$dialog" ] || fail "the save dialog did not take a name in a missing folder"
win_screenshot "$WIN_WORK/error.xwd"
cp "$WIN_WORK/error.xwd" "$WIN_OUT/"
timeout 10 xdotool windowfocus --sync "$error_box" 2>/dev/null || true
timeout 10 xdotool key Return
win_wait_until_alone
[ ! -e "$out/brak" ] || fail "the failed save made the folder"
[ "$(ls -A "$out" | tr '\n' ' ')" = "laps.txt " ] || fail "in the folder: $(ls -A "$out")"

# The rows are still there: the next save writes them.
rm "$out/laps.txt"
win_save_as 1 "$out/again"
win_wait_for_file "$out/again.txt"
cmp "$WIN_OUT/laps.txt" "$out/again.txt" || fail "the rows changed after the failed save"

win_click Zamknij
status=0
win_wait_exit 20 || status=$?
[ "$status" = 0 ] || fail "exit status $status"
echo "windows save into a missing folder: ok"
