#!/usr/bin/env bash
# The skinned window in a real X server, bare or under the window manager named by TIKMER_E2E_WM: the
# key colour shows what lies beneath the window, the time label and the hand move while the stopwatch
# runs, a tap on the background with any mouse button leaves the window where it is and a click on a
# button still works after it, a drag on the background with any mouse button moves the window by the
# drag and ends with that button's release, a button lights up under the pointer, the minimise picture iconifies the window
# (where a window manager can), and the close picture ends the program with status 0.
source "$TIKMER_E2E_LIB"
e2e_start_x
wm=${TIKMER_E2E_WM:-}
[ -n "$wm" ] && e2e_start_wm "$wm"
where=${wm:-bare X}

# Number of pixels that differ between the same rectangle ("WxH+X+Y") of two screenshots.
differing_pixels() {
    convert "$1" -crop "$3" +repage "$E2E_WORK/a.png"
    convert "$2" -crop "$3" +repage "$E2E_WORK/b.png"
    compare -metric AE "$E2E_WORK/a.png" "$E2E_WORK/b.png" null: 2>&1 || true
}

# A rectangle of the window ("W H X Y" in window points, or the name of a control) as a crop geometry
# on the screen.
on_screen() {
    local ox oy rect left top width height
    read -r ox oy < <(e2e_window_origin)
    if [ $# = 1 ]; then
        rect=${1}_RECT
        read -r left top width height <<< "${!rect}"
        set -- "$width" "$height" "$left" "$top"
    fi
    echo "${1}x${2}+$((ox + $3))+$((oy + $4))"
}

e2e_screenshot "$E2E_WORK/root.png"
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
e2e_screenshot "$E2E_WORK/idle.png"

# The window's corner is in the key colour: there the screen shows what lay there before. The bear's
# head and the panel are the window's own.
for point in "2 2" "441 380" "5 200"; do
    read -r x y <<< "$point"
    [ "$(e2e_pixel "$E2E_WORK/idle.png" $((ox + x)) $((oy + y)))" = "$(e2e_pixel "$E2E_WORK/root.png" $((ox + x)) $((oy + y)))" ] ||
        fail "$where: key-coloured window point ($x, $y) does not show the root window"
done
for point in "150 60" "300 170" "108 275"; do
    read -r x y <<< "$point"
    colour=$(e2e_pixel "$E2E_WORK/idle.png" $((ox + x)) $((oy + y)))
    [ "$colour" != "$KEY_RGB" ] && [ "$colour" != "$(e2e_pixel "$E2E_WORK/root.png" $((ox + x)) $((oy + y)))" ] ||
        fail "$where: window point ($x, $y) of the figure is not drawn ($colour)"
done

# Start, wait, and compare: the label's and the hand's pixels change.
e2e_click StartStop
e2e_rest_pointer
sleep 1.3
e2e_screenshot "$E2E_WORK/running.png"
label=$(differing_pixels "$E2E_WORK/idle.png" "$E2E_WORK/running.png" "$(on_screen czas)")
[ "$label" -gt 20 ] || fail "the time label did not change ($label pixels)"
# The upper half of the dial, where the hand sweeps during the first seconds.
hand=$(differing_pixels "$E2E_WORK/idle.png" "$E2E_WORK/running.png" "$(on_screen 120 90 48 180)")
[ "$hand" -gt 20 ] || fail "the hand did not move ($hand pixels)"

# Taps on the bear's head with each button, as a touchpad or a touch screen gives them, are no moves:
# the window stays where it is while the free pointer moves on.
read -r ox oy < <(e2e_window_origin)
for button in 1 1 3 2 1; do
    # shellcheck disable=SC2086 # a point is two words
    e2e_tap $E2E_HEAD_POINT "$button"
    [ "$(e2e_window_origin)" = "$ox $oy" ] ||
        fail "$where: the window moved from $ox,$oy to $(e2e_window_origin) after a tap with button $button"
done
# After the taps a click on a button still works: Start/Stop stops the clock, and its label holds still.
e2e_click StartStop
e2e_rest_pointer
sleep 0.1
e2e_screenshot "$E2E_WORK/stopped-1.png"
sleep 0.5
e2e_screenshot "$E2E_WORK/stopped-2.png"
label=$(differing_pixels "$E2E_WORK/stopped-1.png" "$E2E_WORK/stopped-2.png" "$(on_screen czas)")
[ "$label" = 0 ] || fail "$where: the clock did not stop on a click after the taps ($label pixels changed)"

# A drag on the bear's head with each button, after the taps, moves the window by the drag; after the
# release the window stays where it is while the pointer moves on.
for drag in "1 50 30" "3 -60 20" "2 30 -40"; do
    read -r button dx dy <<< "$drag"
    read -r ox oy < <(e2e_window_origin)
    # shellcheck disable=SC2086 # a point is two words
    e2e_drag $E2E_HEAD_POINT "$button" "$dx" "$dy"
    read -r nx ny < <(e2e_window_origin)
    [ "$nx" = $((ox + dx)) ] && [ "$ny" = $((oy + dy)) ] ||
        fail "$where: window at $nx,$ny after a drag with button $button by $dx,$dy from $ox,$oy"
    xdotool mousemove --sync $((nx + 250)) $((ny + 40))
    sleep 0.3
    xdotool mousemove --sync $((nx + 320)) $((ny + 100))
    sleep 0.3
    [ "$(e2e_window_origin)" = "$nx $ny" ] ||
        fail "$where: the window still follows the pointer after the release of button $button"
done

# Hover the close picture: it lights up; leave it over a key-coloured pixel: it goes back.
e2e_rest_pointer
sleep 0.1
e2e_screenshot "$E2E_WORK/before-hover.png"
e2e_point_to Zamknij
sleep 0.2
e2e_screenshot "$E2E_WORK/hover.png"
lit=$(differing_pixels "$E2E_WORK/before-hover.png" "$E2E_WORK/hover.png" "$(on_screen Zamknij)")
[ "$lit" -gt 20 ] || fail "$where: the close picture did not change under the pointer ($lit pixels)"
# shellcheck disable=SC2086 # a point is two words
e2e_point_to $E2E_KEY_POINT
sleep 0.2
e2e_screenshot "$E2E_WORK/after-hover.png"
back=$(differing_pixels "$E2E_WORK/before-hover.png" "$E2E_WORK/after-hover.png" "$(on_screen Zamknij)")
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
