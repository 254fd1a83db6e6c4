#!/usr/bin/env bash
# tikmer.exe's lap journal under Wine: laps recorded and one deleted survive taskkill /F, and the next
# start asks, in a box before its window, whether to bring them back; Tak, the default, restores the
# rows exactly, and Zamknij then leaves no journal in %LOCALAPPDATA%\Tikmer.
# shellcheck source=win_e2e_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/win_e2e_lib.sh"
state=$(win_state_folder)
out=$WIN_WORK/out
mkdir "$out"

win_start_tikmer
win_click StartStop
win_click Next
# A second press within the double-click time would be the second of a double-click, which clicks nothing.
sleep 0.6
win_click Next
win_click StartStop
# The second of the three rows: below the list's header, one row down.
win_click czasy 60 30
win_click UsunZaznaczone
win_rest_pointer
win_save_as 1 "$out/before"
win_wait_for_file "$out/before.txt"
[ "$(wc -l < "$out/before.txt")" = 3 ] || fail "two rows expected before the kill: $(cat -A "$out/before.txt")"

bash "$WIN_ROOT/scripts/wine-run.sh" taskkill /F /IM tikmer.exe > "$WIN_WORK/taskkill.log" 2>&1 ||
    fail "taskkill failed: $(cat "$WIN_WORK/taskkill.log")"
win_wait_exit 20 || true
ls "$state"/laps-*.journal > /dev/null 2>&1 || fail "no journal after the kill: $(ls -A "$state")"

# The question comes alone, before the window: a window of another size than the main window's.
bash "$WIN_ROOT/scripts/wine-run.sh" "$TIKMER" > "$WIN_WORK/tikmer.log" 2>&1 &
TIKMER_PID=$!
question=""
for _ in $(seq 1 200); do
    for window in $(timeout 10 xdotool search --onlyvisible --pid "$TIKMER_PID" 2>/dev/null); do
        size=$(timeout 10 xdotool getwindowgeometry --shell "$window" | awk -F= '/^WIDTH=/{w=$2} /^HEIGHT=/{h=$2} END{print w "x" h}')
        [ "$size" != "$((WINDOW_W * WIN_SCALE))x$((WINDOW_H * WIN_SCALE))" ] ||
            fail "the main window showed before the question"
        question=$window
    done
    [ -n "$question" ] && break
    kill -0 "$TIKMER_PID" 2>/dev/null || fail "the program exited early"
    sleep 0.1
done
[ -n "$question" ] || fail "no question appeared within 20 s"
sleep 0.5
timeout 10 xdotool windowfocus --sync "$question" 2>/dev/null || true
timeout 10 xdotool key Return
TIKMER_WINDOW=""
for _ in $(seq 1 200); do
    for window in $(timeout 10 xdotool search --onlyvisible --pid "$TIKMER_PID" 2>/dev/null); do
        [ "$window" != "$question" ] && [ "$(timeout 10 xdotool getwindowname "$window")" = Tikmer ] &&
            TIKMER_WINDOW=$window
    done
    [ -n "$TIKMER_WINDOW" ] && break
    sleep 0.1
done
[ -n "$TIKMER_WINDOW" ] || fail "no main window after the answer"
sleep 0.5
win_save_as 1 "$out/restored"
win_wait_for_file "$out/restored.txt"
cmp -s "$out/before.txt" "$out/restored.txt" ||
    fail "restored rows differ: $(diff <(cat -A "$out/before.txt") <(cat -A "$out/restored.txt"))"

win_click Zamknij
status=0
win_wait_exit 20 || status=$?
[ "$status" = 0 ] || fail "exit status $status"
! ls "$state"/laps-*.journal > /dev/null 2>&1 || fail "a journal stayed after Zamknij: $(ls -A "$state")"
echo "windows journal: ok"
