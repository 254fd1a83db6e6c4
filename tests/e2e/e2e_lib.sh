#!/usr/bin/env bash
# The launcher of the Linux end-to-end tests: the native program (TIKMER) on the X server of the test,
# driven by e2e_driver.sh. Source this file; each test starts its X server (e2e_start_x) itself.
# shellcheck source=e2e_driver.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e_driver.sh"

# The program runs in a UTF-8 locale, as in every desktop session. Where none is set (a bare root, a
# service) Qt would warn of the C locale on standard error.
[ "$(locale charmap 2>/dev/null)" = UTF-8 ] || export LC_ALL=C.UTF-8

# The program's lap journal goes to a state folder of the test's own, never the user's.
export XDG_STATE_HOME="$E2E_WORK/state"
e2e_state_folder() {
    echo "$XDG_STATE_HOME/tikmer"
}

# Starts the test's X server, with the screen $1 if given, and the window manager that TIKMER_E2E_WM
# names, if any.
e2e_start_display() {
    e2e_start_x "$@"
    [ -z "${TIKMER_E2E_WM:-}" ] || e2e_start_wm "$TIKMER_E2E_WM"
}

# Starts the program on the X server alone, with the settings in E2E_PROGRAM_ENV (VARIABLE=VALUE words)
# added to its environment.
e2e_launch() {
    # shellcheck disable=SC2086 # the settings are a list of words
    env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY ${E2E_PROGRAM_ENV:-} "$TIKMER" "$@" > "$E2E_WORK/tikmer.log" 2>&1 &
    TIKMER_PID=$!
}

e2e_dialog_name() {
    echo "$1"
}
