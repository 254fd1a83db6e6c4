#!/usr/bin/env bash
# tikmer.exe under Wine, bare X or the window manager named by TIKMER_E2E_WM: taps on the figure with
# each button (press and release at once, as a touchpad gives them), then the free pointer moves on,
# leave the window where it is; drags with each button after them move it by the drag, and it stays
# put once the button is up; a click on Zamknij still ends the program with status 0.
# shellcheck source=win_e2e_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/win_e2e_lib.sh"
where=${TIKMER_E2E_WM:-bare X}

win_start_tikmer
read -r ox oy < <(win_origin)
read -r x y <<< "$E2E_HEAD_POINT"
for button in 1 1 3 2 1; do
    win_point_at "$x" "$y"
    timeout 10 xdotool mousedown "$button" mouseup "$button"
    for step in 1 2 3 4 5; do
        timeout 10 xdotool mousemove $((ox + x + 20 * step)) $((oy + y + 10 * step))
        sleep 0.1
    done
    sleep 0.3
    [ "$(win_origin)" = "$ox $oy" ] ||
        fail "$where: the window moved from $ox,$oy to $(win_origin) after a tap with button $button"
done

for drag in "1 50 30" "3 -60 20" "2 30 -40"; do
    read -r button dx dy <<< "$drag"
    read -r ox oy < <(win_origin)
    win_point_at "$x" "$y"
    timeout 10 xdotool mousedown "$button"
    sleep 0.2
    for step in $(seq 1 10); do
        timeout 10 xdotool mousemove $((ox + x + dx * step / 10)) $((oy + y + dy * step / 10))
        sleep 0.1
    done
    timeout 10 xdotool mouseup "$button"
    sleep 0.5
    read -r nx ny < <(win_origin)
    [ "$nx $ny" = "$((ox + dx)) $((oy + dy))" ] ||
        fail "$where: window at $nx,$ny after a drag with button $button by $dx,$dy from $ox,$oy"
    timeout 10 xdotool mousemove $((nx + 250)) $((ny + 40))
    sleep 0.3
    [ "$(win_origin)" = "$nx $ny" ] || fail "$where: the window still follows the pointer after the release of button $button"
done

win_click Zamknij
status=0
win_wait_exit 20 || status=$?
[ "$status" = 0 ] || fail "$where: exit status $status"
echo "windows move ($where): ok"
