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
e2e_start_tikmer
e2e_wait_for_state "Normal IsViewable"
read -r ox oy < <(e2e_window_origin)

e2e_click Minimalizuj
e2e_wait_for_state "Iconic IsUnMapped"
sleep 1
kill -0 "$TIKMER_PID" 2>/dev/null || fail "the program ended when its window was minimised"
e2e_screenshot "$E2E_WORK/iconic.xwd"
# Where the window was, the screen shows the root.
read -r x y <<< "$E2E_HEAD_POINT"
[ "$(python3 "$E2E_HERE/screen.py" pixel "$E2E_WORK/iconic.xwd" $((ox + x)) $((oy + y)))" = "$root_rgb" ] ||
    fail "the minimised window still shows"

timeout 10 xdotool windowactivate "$TIKMER_WINDOW" || fail "the window could not be activated"
e2e_wait_for_state "Normal IsViewable"
[ "$(e2e_window_origin)" = "$ox $oy" ] || fail "the window came back at $(e2e_window_origin), not at $ox $oy"
e2e_rest_pointer
e2e_screenshot "$E2E_WORK/restored.xwd"
e2e_check_skin "$E2E_WORK/restored.xwd" "$root_rgb" || fail "the restored window is not drawn"

e2e_click Zamknij
status=0
e2e_wait_exit 20 || status=$?
[ "$status" = 0 ] || fail "exit status $status"
echo "windows minimise ($TIKMER_E2E_WM): ok"
