#!/usr/bin/env bash
# The program as assistive technology sees it, through a real AT-SPI client (pyatspi) on the session's
# accessibility bus: see accessibility_check.py.
source "$TIKMER_E2E_LIB"
e2e_start_x
dbus-daemon --session --nofork --nopidfile --address="unix:path=$E2E_WORK/bus" > "$E2E_WORK/dbus.log" 2>&1 &
E2E_PIDS+=($!)
export DBUS_SESSION_BUS_ADDRESS="unix:path=$E2E_WORK/bus"
for _ in $(seq 1 100); do
    [ -S "$E2E_WORK/bus" ] && break
    sleep 0.05
done
/usr/libexec/at-spi-bus-launcher --launch-immediately > "$E2E_WORK/at-spi.log" 2>&1 &
E2E_PIDS+=($!)
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 e2e_start_tikmer
# Debian's pyatspi is a module of the system's Python.
timeout 60 /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/accessibility_check.py" ||
    fail "the accessibility check failed (at-spi: $(tail -3 "$E2E_WORK/at-spi.log"))"
