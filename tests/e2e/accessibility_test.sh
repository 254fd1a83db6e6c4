#!/usr/bin/env bash
# The program as assistive technology sees it, through a real AT-SPI client (pyatspi) on the session's
# accessibility bus: see accessibility_check.py.
source "$TIKMER_E2E_LIB"
e2e_start_x
e2e_start_session_bus
/usr/libexec/at-spi-bus-launcher --launch-immediately > "$E2E_WORK/at-spi.log" 2>&1 &
E2E_PIDS+=($!)
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 e2e_start_tikmer
# Debian's pyatspi is a module of the system's Python.
timeout 60 /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/accessibility_check.py" ||
    fail "the accessibility check failed (at-spi: $(tail -3 "$E2E_WORK/at-spi.log"))"
