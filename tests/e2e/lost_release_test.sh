#!/usr/bin/env bash
# A button's release that the window never hears of ends what the press began. Under openbox, with each
# button: a press on the bear's head, Ctrl+S (the Save menu takes the pointer), the release over the
# menu, Escape, and a long move: the window stays where it was, and the next click on Start/Stop works
# at once.
source "$TIKMER_E2E_LIB"
e2e_start_display
e2e_start_wm openbox
e2e_start_tikmer
read -r ox oy < <(e2e_window_origin)

for button in 1 2 3; do
    # shellcheck disable=SC2086 # a point is two words
    e2e_point_to $E2E_HEAD_POINT
    timeout 10 xdotool mousedown "$button"
    sleep 0.2
    timeout 10 xdotool key ctrl+s
    e2e_wait_for menu
    timeout 10 xdotool mouseup "$button"
    sleep 0.2
    timeout 10 xdotool key Escape
    e2e_wait_until_alone
    for step in $(seq 1 10); do
        timeout 10 xdotool mousemove $((ox + E2E_X + 12 * step)) $((oy + E2E_Y + 9 * step))
        sleep 0.1
    done
    sleep 0.3
    [ "$(e2e_window_origin)" = "$ox $oy" ] ||
        fail "button $button: the window moved from $ox,$oy to $(e2e_window_origin) with no button held"
done

e2e_rest_pointer
e2e_screenshot "$E2E_WORK/idle.xwd"
e2e_click StartStop
sleep 1
e2e_screenshot "$E2E_WORK/running.xwd"
label=$(e2e_differing_pixels "$E2E_WORK/idle.xwd" "$E2E_WORK/running.xwd" czas)
[ "$label" -gt 0 ] || fail "the click on Start/Stop after the lost releases did not start the clock"
[ "$(e2e_window_origin)" = "$ox $oy" ] || fail "the window moved at the click on Start/Stop"
echo "a release lost to the Save menu left no move behind, with each button, and the next click worked"
