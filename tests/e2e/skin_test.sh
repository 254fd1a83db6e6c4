#!/usr/bin/env bash
# The skinned window in a real X server, bare or under the window manager named by TIKMER_E2E_WM: the
# key colour shows what lies beneath the window, the time label and the hand move while the stopwatch
# runs, a tap on the background with any mouse button leaves the window where it is and a click on a
# button still works after it, a drag on the background with any mouse button moves the window by the
# drag and ends with that button's release, a button lights up under the pointer, the minimise picture iconifies the window
# (where a window manager can), and the close picture ends the program with status 0.
source "$TIKMER_E2E_LIB"
e2e_start_display
wm=${TIKMER_E2E_WM:-}
where=${wm:-bare X}

e2e_screenshot "$E2E_WORK/root.xwd"
e2e_start_tikmer
[ "$(xdotool getwindowname "$TIKMER_WINDOW")" = Tikmer ] || fail "title is not Tikmer"
# Under load the icon property may arrive a moment after the window is mapped.
icon_found=no
for _ in $(seq 1 40); do
    if xprop -id "$TIKMER_WINDOW" _NET_WM_ICON 2>/dev/null | grep -q "Icon (48 x 48)"; then
        icon_found=yes
        break
    fi
    sleep 0.1
done
[ "$icon_found" = yes ] || fail "no 48 x 48 icon on the window: $(xprop -id "$TIKMER_WINDOW" _NET_WM_ICON 2>&1 | head -c 200)"

# Away from every button, so that no picture is lit.
read -r ox oy < <(e2e_window_origin)
e2e_rest_pointer
e2e_screenshot "$E2E_WORK/idle.xwd"

# The window's corner is in the key colour: there the screen shows what lay there before. The bear's
# head and the panel are the window's own.
for point in "2 2" "441 380" "5 200"; do
    read -r x y <<< "$point"
    [ "$(e2e_pixel "$E2E_WORK/idle.xwd" $((ox + x)) $((oy + y)))" = "$(e2e_pixel "$E2E_WORK/root.xwd" $((ox + x)) $((oy + y)))" ] ||
        fail "$where: key-coloured window point ($x, $y) does not show the root window"
done
for point in "$E2E_HEAD_POINT" "300 170" "108 275"; do
    read -r x y <<< "$point"
    colour=$(e2e_pixel "$E2E_WORK/idle.xwd" $((ox + x)) $((oy + y)))
    [ "$colour" != "$KEY_RGB" ] && [ "$colour" != "$(e2e_pixel "$E2E_WORK/root.xwd" $((ox + x)) $((oy + y)))" ] ||
        fail "$where: window point ($x, $y) of the figure is not drawn ($colour)"
done

# Start, wait, and compare: the label's and the hand's pixels change.
e2e_click StartStop
e2e_rest_pointer
sleep 1.3
e2e_screenshot "$E2E_WORK/running.xwd"
label=$(e2e_differing_pixels "$E2E_WORK/idle.xwd" "$E2E_WORK/running.xwd" czas)
[ "$label" -gt 20 ] || fail "the time label did not change ($label pixels)"
# The upper half of the dial, where the hand sweeps during the first seconds.
hand=$(e2e_differing_pixels "$E2E_WORK/idle.xwd" "$E2E_WORK/running.xwd" 48 180 120 90)
[ "$hand" -gt 20 ] || fail "the hand did not move ($hand pixels)"

e2e_check_taps "$where"
# After the taps a click on a button still works: Start/Stop stops the clock, and its label holds still.
e2e_click StartStop
e2e_rest_pointer
sleep 0.1
e2e_screenshot "$E2E_WORK/stopped-1.xwd"
sleep 0.5
e2e_screenshot "$E2E_WORK/stopped-2.xwd"
label=$(e2e_differing_pixels "$E2E_WORK/stopped-1.xwd" "$E2E_WORK/stopped-2.xwd" czas)
[ "$label" = 0 ] || fail "$where: the clock did not stop on a click after the taps ($label pixels changed)"

# Drags with each button after the taps.
e2e_check_drags "$where"

# Hover the close picture: it lights up; leave it over a key-coloured pixel: it goes back.
e2e_rest_pointer
sleep 0.1
e2e_screenshot "$E2E_WORK/before-hover.xwd"
e2e_point_to Zamknij
sleep 0.2
e2e_screenshot "$E2E_WORK/hover.xwd"
lit=$(e2e_differing_pixels "$E2E_WORK/before-hover.xwd" "$E2E_WORK/hover.xwd" Zamknij)
[ "$lit" -gt 20 ] || fail "$where: the close picture did not change under the pointer ($lit pixels)"
# shellcheck disable=SC2086 # a point is two words
e2e_point_to $E2E_KEY_POINT
sleep 0.2
e2e_screenshot "$E2E_WORK/after-hover.xwd"
back=$(e2e_differing_pixels "$E2E_WORK/before-hover.xwd" "$E2E_WORK/after-hover.xwd" Zamknij)
[ "$back" = 0 ] || fail "$where: the close picture stayed lit after the pointer left over the key colour ($back pixels)"

# Minimising asks the window manager to iconify the window; activating it brings it back. Without a
# window manager nobody iconifies.
if [ -n "$wm" ]; then
    e2e_click Minimalizuj
    e2e_wait_for_state Iconic
    xdotool windowactivate "$TIKMER_WINDOW"
    e2e_wait_for_state Normal
    sleep 0.5
fi

e2e_click Zamknij
status=0
e2e_wait_exit 10 || status=$?
[ "$status" = 0 ] || fail "$where: exit status $status"
echo "skin ($where): ok"
