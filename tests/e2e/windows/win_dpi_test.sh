#!/usr/bin/env bash
# tikmer.exe under Wine on a screen of TIKMER_E2E_DPI pixels per inch (144: the whole factor 2): the
# window is the layout times the factor, and every pixel of its picture a square block of that many
# pixels a side, key-coloured ones showing the root window; the lap list lies on its rectangle times
# the factor with its columns as much wider; Start lights up under the pointer and starts the clock
# where the factor puts it; Zamknij ends the program with status 0.
# shellcheck source=win_e2e_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/win_e2e_lib.sh"
[ "$E2E_SCALE" -ge 2 ] || fail "TIKMER_E2E_DPI=${TIKMER_E2E_DPI:-} asks for no scaling"

root_rgb="32 64 160"
# shellcheck disable=SC2086 # the colour is three words
timeout 10 xsetroot -solid "$(printf '#%02x%02x%02x' $root_rgb)"
e2e_start_tikmer
eval "$(timeout 10 xdotool getwindowgeometry --shell "$TIKMER_WINDOW")"
[ "$WIDTH" = $((WINDOW_W * E2E_SCALE)) ] && [ "$HEIGHT" = $((WINDOW_H * E2E_SCALE)) ] ||
    fail "at $TIKMER_E2E_DPI dpi the window is ${WIDTH}x${HEIGHT}, expected the layout ${WINDOW_W}x${WINDOW_H} times $E2E_SCALE"

e2e_rest_pointer
e2e_screenshot "$E2E_WORK/idle.xwd"
e2e_check_skin "$E2E_WORK/idle.xwd" "$root_rgb" ||
    fail "the skin is not drawn at $E2E_SCALE times its size"
e2e_check_list "$E2E_WORK/idle.xwd"
e2e_button_shows "$E2E_WORK/idle.xwd" StartStop idle "$root_rgb"

e2e_point_to StartStop
e2e_wait_for_button StartStop hover "$root_rgb"
timeout 10 xdotool click 1
sleep 0.2
e2e_rest_pointer
e2e_wait_for_button StartStop idle "$root_rgb"
e2e_screenshot "$E2E_WORK/running1.xwd"
sleep 0.5
e2e_screenshot "$E2E_WORK/running2.xwd"
changed=$(e2e_differing_pixels "$E2E_WORK/idle.xwd" "$E2E_WORK/running1.xwd" czas)
[ "$changed" -gt 80 ] || fail "the time label did not start ($changed pixels changed)"
changed=$(e2e_differing_pixels "$E2E_WORK/running1.xwd" "$E2E_WORK/running2.xwd" czas)
[ "$changed" -gt 80 ] || fail "the time label does not run ($changed pixels changed in half a second)"

e2e_click Zamknij
status=0
e2e_wait_exit 20 || status=$?
[ "$status" = 0 ] || fail "exit status $status"
echo "windows at $TIKMER_E2E_DPI dpi: ok"
