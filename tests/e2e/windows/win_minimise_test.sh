#!/usr/bin/env bash
# tikmer.exe under Wine and the window manager named by TIKMER_E2E_WM: Minimalizuj has the window
# manager iconify the window, which is then unmapped while the program runs on; activating the window
# brings it back mapped and drawn as before; Zamknij then ends the program with status 0. Without a
# window manager nobody iconifies: Wine asks the window manager to, and the window stays as it is.
# shellcheck source=win_e2e_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/win_e2e_lib.sh"
[ -n "${TIKMER_E2E_WM:-}" ] || fail "iconifying needs a window manager; set TIKMER_E2E_WM"

root_rgb="32 64 160"
# shellcheck disable=SC2086 # the colour is three words
timeout 10 xsetroot -solid "$(printf '#%02x%02x%02x' $root_rgb)"
win_start_tikmer
win_wait_for_state "Normal IsViewable"
read -r ox oy < <(win_origin)

win_click Minimalizuj
win_wait_for_state "Iconic IsUnMapped"
sleep 1
kill -0 "$TIKMER_PID" 2>/dev/null || fail "the program ended when its window was minimised"
win_screenshot "$WIN_WORK/iconic.xwd"
# Where the window was, the screen shows the root.
read -r x y <<< "$E2E_HEAD_POINT"
[ "$(python3 "$WIN_HERE/winshot.py" pixel "$WIN_WORK/iconic.xwd" $((ox + x)) $((oy + y)))" = "$root_rgb" ] ||
    fail "the minimised window still shows"

timeout 10 xdotool windowactivate "$TIKMER_WINDOW" || fail "the window could not be activated"
win_wait_for_state "Normal IsViewable"
[ "$(win_origin)" = "$ox $oy" ] || fail "the window came back at $(win_origin), not at $ox $oy"
win_rest_pointer
win_screenshot "$WIN_WORK/restored.xwd"
python3 "$WIN_HERE/winshot.py" skin "$WIN_WORK/restored.xwd" "$WIN_ROOT/assets/oknon.bmp" \
    "$WIN_ROOT/TikmerKod/ControlTable.h" "$ox" "$oy" "$root_rgb" || fail "the restored window is not drawn"

win_click Zamknij
status=0
win_wait_exit 20 || status=$?
[ "$status" = 0 ] || fail "exit status $status"
echo "windows minimise ($TIKMER_E2E_WM): ok"
