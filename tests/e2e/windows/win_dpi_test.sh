#!/usr/bin/env bash
# tikmer.exe under Wine on a screen of TIKMER_E2E_DPI pixels per inch (144: the whole factor 2): the
# window is the layout times the factor, and every pixel of its picture a square block of that many
# pixels a side, key-coloured ones showing the root window; the lap list lies on its rectangle times
# the factor with its columns as much wider; Start lights up under the pointer and starts the clock
# where the factor puts it; Zamknij ends the program with status 0.
# shellcheck source=win_e2e_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/win_e2e_lib.sh"
[ "$WIN_SCALE" -ge 2 ] || fail "TIKMER_E2E_DPI=${TIKMER_E2E_DPI:-} asks for no scaling"

root_rgb="32 64 160"
# shellcheck disable=SC2086 # the colour is three words
timeout 10 xsetroot -solid "$(printf '#%02x%02x%02x' $root_rgb)"
win_start_tikmer
eval "$(timeout 10 xdotool getwindowgeometry --shell "$TIKMER_WINDOW")"
[ "$WIDTH" = $((WINDOW_W * WIN_SCALE)) ] && [ "$HEIGHT" = $((WINDOW_H * WIN_SCALE)) ] ||
    fail "at $TIKMER_E2E_DPI dpi the window is ${WIDTH}x${HEIGHT}, expected the layout ${WINDOW_W}x${WINDOW_H} times $WIN_SCALE"

win_rest_pointer
win_screenshot "$WIN_WORK/idle.xwd"
read -r ox oy < <(win_origin)
python3 "$WIN_HERE/winshot.py" skin "$WIN_WORK/idle.xwd" "$WIN_ROOT/assets/oknon.bmp" \
    "$WIN_ROOT/TikmerKod/ControlTable.h" "$ox" "$oy" "$root_rgb" "$WIN_SCALE" ||
    fail "the skin is not drawn at $WIN_SCALE times its size"
win_check_list "$WIN_WORK/idle.xwd"
win_button_shows "$WIN_WORK/idle.xwd" StartStop idle "$root_rgb"

win_point_at StartStop
win_wait_for_button StartStop hover "$root_rgb"
timeout 10 xdotool click 1
sleep 0.2
win_rest_pointer
win_wait_for_button StartStop idle "$root_rgb"
win_screenshot "$WIN_WORK/running1.xwd"
sleep 0.5
win_screenshot "$WIN_WORK/running2.xwd"
changed=$(win_differing_pixels "$WIN_WORK/idle.xwd" "$WIN_WORK/running1.xwd" czas)
[ "$changed" -gt 80 ] || fail "the time label did not start ($changed pixels changed)"
changed=$(win_differing_pixels "$WIN_WORK/running1.xwd" "$WIN_WORK/running2.xwd" czas)
[ "$changed" -gt 80 ] || fail "the time label does not run ($changed pixels changed in half a second)"

win_click Zamknij
status=0
win_wait_exit 20 || status=$?
[ "$status" = 0 ] || fail "exit status $status"
echo "windows at $TIKMER_E2E_DPI dpi: ok"
