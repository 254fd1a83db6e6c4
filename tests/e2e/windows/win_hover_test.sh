#!/usr/bin/env bash
# tikmer.exe under Wine: a picture button shows its hover picture, drawn over the background, while the
# pointer is over it, and its idle picture again once the pointer has left it for the background, for a
# key-coloured part of the window or for somewhere off the window.
# shellcheck source=win_e2e_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/win_e2e_lib.sh"

root_rgb="32 64 160"
# shellcheck disable=SC2086 # the colour is three words
timeout 10 xsetroot -solid "$(printf '#%02x%02x%02x' $root_rgb)"
e2e_start_tikmer
e2e_rest_pointer
e2e_screenshot "$E2E_WORK/idle.xwd"
for button in StartStop Minimalizuj Zamknij; do
    e2e_button_shows "$E2E_WORK/idle.xwd" "$button" idle "$root_rgb"
done

# Each button is left a different way: over the bear's head, over the key colour right of the close
# button, where the window lets the root show, and off the window.
for case in "StartStop $E2E_HEAD_POINT" "Minimalizuj $E2E_KEY_POINT" "Zamknij off"; do
    read -r button x y <<< "$case"
    e2e_point_to "$button"
    e2e_wait_for_button "$button" hover "$root_rgb"
    if [ "$x" = off ]; then
        read -r ox oy < <(e2e_window_origin)
        [ "$ox" -gt 5 ] && [ "$oy" -gt 5 ] || fail "the window covers the screen's corner at $ox,$oy"
        timeout 10 xdotool mousemove 5 5
    else
        e2e_point_to "$x" "$y"
    fi
    e2e_wait_for_button "$button" idle "$root_rgb"
done

e2e_click Zamknij
status=0
e2e_wait_exit 20 || status=$?
[ "$status" = 0 ] || fail "exit status $status"
echo "windows hover: ok"
