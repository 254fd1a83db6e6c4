#!/usr/bin/env bash
# tikmer.exe under Wine, bare X or the window manager named by TIKMER_E2E_WM: one window titled Tikmer of
# the table's size; where the background picture is key-coloured the screen shows the root window's
# colour, elsewhere the picture; the lap list lies on its rectangle with its columns; Zamknij ends the
# program with status 0.
# shellcheck source=win_e2e_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/win_e2e_lib.sh"
where=${TIKMER_E2E_WM:-bare X}

# A root colour that the artwork does not use, so a cut-out shows plainly.
root_rgb="32 64 160"
# shellcheck disable=SC2086 # the colour is three words
timeout 10 xsetroot -solid "$(printf '#%02x%02x%02x' $root_rgb)"
e2e_start_tikmer
eval "$(timeout 10 xdotool getwindowgeometry --shell "$TIKMER_WINDOW")"
[ "$WIDTH" = "$WINDOW_W" ] && [ "$HEIGHT" = "$WINDOW_H" ] || fail "$where: window is ${WIDTH}x${HEIGHT}"

e2e_rest_pointer
e2e_screenshot "$E2E_WORK/idle.xwd"
e2e_check_skin "$E2E_WORK/idle.xwd" "$root_rgb" || fail "$where: the skin is not as drawn"
e2e_check_list "$E2E_WORK/idle.xwd"

e2e_click Zamknij
status=0
e2e_wait_exit 20 || status=$?
[ "$status" = 0 ] || fail "$where: exit status $status"
echo "windows skin ($where): ok"
