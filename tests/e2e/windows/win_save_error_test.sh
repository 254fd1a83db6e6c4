#!/usr/bin/env bash
# tikmer.exe under Wine: a text export into a folder that does not exist is taken by the save dialog and
# reaches the save: the program shows the save's error in a message box, writes nothing, makes no
# folder, and keeps its rows for the next save.
# shellcheck source=win_e2e_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/win_e2e_lib.sh"

e2e_start_tikmer
e2e_record_session

out=$E2E_WORK/out
mkdir "$out"
e2e_save_as 1 "$out/laps"
e2e_wait_for_file "$out/laps.txt"
cp "$out/laps.txt" "$E2E_OUT/"

# The save into a missing folder: the dialog takes the name, the save fails and says so.
e2e_click Wyeksportuj
e2e_wait_for menu
timeout 10 xdotool key --delay 100 Down Return
e2e_wait_for dialog
timeout 10 xdotool windowfocus --sync "$E2E_OTHER_WINDOW" 2>/dev/null || true
timeout 30 xdotool type --delay 20 "Z:${out//\//\\}\\brak\\wynik.txt"
sleep 0.2
timeout 10 xdotool key Return
dialog=$E2E_OTHER_WINDOW
for _ in $(seq 1 100); do
    timeout 10 xwininfo -id "$dialog" >/dev/null 2>&1 || break
    sleep 0.1
done
e2e_wait_for dialog
error_box=$E2E_OTHER_WINDOW
[ "$error_box" != "$dialog" ] || fail "the save dialog did not take a name in a missing folder"
e2e_screenshot "$E2E_WORK/error.xwd"
cp "$E2E_WORK/error.xwd" "$E2E_OUT/"
timeout 10 xdotool windowfocus --sync "$error_box" 2>/dev/null || true
timeout 10 xdotool key Return
e2e_wait_until_alone
[ ! -e "$out/brak" ] || fail "the failed save made the folder"
[ "$(ls -A "$out" | tr '\n' ' ')" = "laps.txt " ] || fail "in the folder: $(ls -A "$out")"

# The rows are still there: the next save writes them.
rm "$out/laps.txt"
e2e_save_as 1 "$out/again"
e2e_wait_for_file "$out/again.txt"
cmp "$E2E_OUT/laps.txt" "$out/again.txt" || fail "the rows changed after the failed save"

e2e_click Zamknij
status=0
e2e_wait_exit 20 || status=$?
[ "$status" = 0 ] || fail "exit status $status"
echo "windows save into a missing folder: ok"
