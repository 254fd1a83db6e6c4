#!/usr/bin/env bash
# tikmer.exe under Wine, bare X or the window manager named by TIKMER_E2E_WM: taps on the figure with
# each button (press and release at once, as a touchpad gives them), then the free pointer moves on,
# leave the window where it is; drags with each button after them move it by the drag, and it stays
# put once the button is up; a click on Zamknij still ends the program with status 0.
# shellcheck source=win_e2e_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/win_e2e_lib.sh"
where=${TIKMER_E2E_WM:-bare X}

e2e_start_tikmer
e2e_check_taps "$where"
e2e_check_drags "$where"

e2e_click Zamknij
status=0
e2e_wait_exit 20 || status=$?
[ "$status" = 0 ] || fail "$where: exit status $status"
echo "windows move ($where): ok"
