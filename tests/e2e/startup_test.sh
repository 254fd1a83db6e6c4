#!/usr/bin/env bash
# The program starts, maps one window of 444 x 383 centred on the screen, and its close picture ends
# it with status 0. In a session as a desktop gives it (a runtime folder of its own), nothing is
# printed on standard output or standard error from start to end.
source "$TIKMER_E2E_LIB"
e2e_start_x
e2e_runtime_dir
e2e_start_tikmer
eval "$(xdotool getwindowgeometry --shell "$TIKMER_WINDOW")"
[ "$WIDTH" = 444 ] && [ "$HEIGHT" = 383 ] || fail "window is ${WIDTH}x${HEIGHT}"
[ "$X" = $(((1024 - 444) / 2)) ] && [ "$Y" = $(((768 - 383) / 2)) ] || fail "window at $X,$Y is not centred"
e2e_click Zamknij
status=0
e2e_wait_exit 10 || status=$?
[ "$status" = 0 ] || fail "exit status $status"
[ ! -s "$E2E_WORK/tikmer.log" ] || fail "the program printed: $(cat "$E2E_WORK/tikmer.log")"
echo "startup: ok"
