#!/usr/bin/env bash
# Where no window system can be reached, the program says why on standard error and ends with status
# 1 rather than aborting.
source "$TIKMER_E2E_LIB"
status=0
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb timeout 60 "$TIKMER" \
    > "$E2E_WORK/out.log" 2> "$E2E_WORK/err.log" || status=$?
[ "$status" = 1 ] || fail "exit status $status: $(cat "$E2E_WORK/err.log")"
grep -q '^tikmer: .*platform plugin' "$E2E_WORK/err.log" || fail "no message: $(cat "$E2E_WORK/err.log")"
echo "startup failure: ok"
