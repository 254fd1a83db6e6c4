#!/usr/bin/env bash
# tikmer.exe under Wine: Start runs the time label and Stop holds it; Next, Reset and Stop add rows
# numbered as the list numbers them; Zapisz's menu and Wine's save dialog write the rows as
# Windows-1250 text with CR LF and as a baseline JPEG 560 pixels wide at quality 92; Zamknij ends the
# program with status 0.
# shellcheck source=win_e2e_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/win_e2e_lib.sh"
e2e_start_tikmer
e2e_rest_pointer
e2e_screenshot "$E2E_WORK/idle.xwd"

e2e_click StartStop
e2e_rest_pointer
sleep 0.5
e2e_screenshot "$E2E_WORK/running1.xwd"
sleep 0.5
e2e_screenshot "$E2E_WORK/running2.xwd"
changed=$(e2e_differing_pixels "$E2E_WORK/idle.xwd" "$E2E_WORK/running1.xwd" czas)
[ "$changed" -gt 20 ] || fail "the time label did not start ($changed pixels changed)"
changed=$(e2e_differing_pixels "$E2E_WORK/running1.xwd" "$E2E_WORK/running2.xwd" czas)
[ "$changed" -gt 20 ] || fail "the time label does not run ($changed pixels changed in half a second)"

# Next after a second, Reset after another; the Reset row takes the number after the next one.
e2e_click Next
sleep 1
e2e_click Reset
sleep 0.5
e2e_click StartStop
e2e_rest_pointer
e2e_screenshot "$E2E_WORK/stopped1.xwd"
sleep 0.7
e2e_screenshot "$E2E_WORK/stopped2.xwd"
changed=$(e2e_differing_pixels "$E2E_WORK/stopped1.xwd" "$E2E_WORK/stopped2.xwd" czas)
[ "$changed" = 0 ] || fail "the time label still changes after Stop ($changed pixels)"
changed=$(e2e_differing_pixels "$E2E_WORK/idle.xwd" "$E2E_WORK/stopped2.xwd" czas)
[ "$changed" -gt 20 ] || fail "the stopped label shows the time before Start"

out=$E2E_WORK/out
mkdir "$out"
e2e_save_as 1 "$out/laps"
e2e_wait_for_file "$out/laps.txt"
cp "$out/laps.txt" "$E2E_OUT/"
read -r next reset stop < <(python3 "$E2E_HERE/screen.py" laps "$out/laps.txt" "$COLUMNS" \
    "1 Następny" "3 Reset" "3 Stop") || fail "the text export is wrong (kept in $E2E_OUT/laps.txt)"
# Each row holds the time of its click: after about 1.5, 2.5 and 0.5 s, the last since the Reset.
[ "$next" -ge 1000 ] && [ "$reset" -ge $((next + 900)) ] && [ "$stop" -ge 400 ] && [ "$stop" -lt "$reset" ] ||
    fail "row times $next, $reset and $stop ms do not follow the clicks"

e2e_save_as 2 "$out/laps"
e2e_wait_for_file "$out/laps.jpg"
cp "$out/laps.jpg" "$E2E_OUT/"
python3 "$E2E_HERE/screen.py" jpeg "$out/laps.jpg" 560 92 > /dev/null || fail "the picture export is wrong"
[ "$(ls -A "$out" | tr '\n' ' ')" = "laps.jpg laps.txt " ] || fail "in the folder: $(ls -A "$out")"

e2e_click Zamknij
status=0
e2e_wait_exit 20 || status=$?
[ "$status" = 0 ] || fail "exit status $status"
echo "windows laps and export: ok"
