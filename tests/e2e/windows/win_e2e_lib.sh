#!/usr/bin/env bash
# The launcher of the Windows end-to-end tests: tikmer.exe (TIKMER) under Wine on an X display, driven by
# e2e_driver.sh. Source this file.
#
# The tests use the Wine session and Xvfb display of scripts/test-windows.sh (TIKMER_WINEPREFIX and
# DISPLAY); run alone, a script starts both for itself. With TIKMER_E2E_WM the program runs under that
# window manager. With TIKMER_E2E_DPI the screen has that many pixels per inch, in a Wine prefix of the
# test's own so that no other test sees it; window points are then layout pixels times E2E_SCALE.
# shellcheck source=../e2e_driver.sh
source "$(dirname "${BASH_SOURCE[0]}")/../e2e_driver.sh"

if [ -z "${TIKMER:-}" ] || [ ! -f "$TIKMER" ]; then
    fail "TIKMER does not name tikmer.exe"
fi

e2e_stop_wine_session() {
    bash "$E2E_ROOT/scripts/wine-session.sh" stop
}

# The program's state folder, %LOCALAPPDATA%\Tikmer, as Linux sees it in the Wine prefix.
e2e_state_folder() {
    local user
    for user in "$TIKMER_WINEPREFIX"/drive_c/users/*/AppData/Local; do
        [ "$(basename "$(dirname "$(dirname "$user")")")" = Public ] && continue
        echo "$user/Tikmer"
        return 0
    done
    fail "no user folder in the Wine prefix $TIKMER_WINEPREFIX"
}

# Starts tikmer.exe under Wine. Wine runs a program in the process that started it, so the window's
# _NET_WM_PID is that id.
e2e_launch() {
    bash "$E2E_ROOT/scripts/wine-run.sh" "$TIKMER" "$@" > "$E2E_WORK/tikmer.log" 2>&1 &
    TIKMER_PID=$!
}

# The Linux file $1 as Wine's drive Z: names it.
e2e_dialog_name() {
    echo "Z:${1//\//\\}"
}

# The display, the Wine session and the window manager are ready once this file is sourced.
e2e_start_display() {
    :
}

[ -n "${DISPLAY:-}" ] || e2e_start_x
if [ -n "${TIKMER_E2E_DPI:-}" ]; then
    # The program's whole factor: the resolution over 96, rounded half up.
    E2E_SCALE=$(((TIKMER_E2E_DPI + 48) / 96))
    export TIKMER_WINEPREFIX=$E2E_WORK/prefix
    E2E_PIDS+=(e2e_stop_wine_session)
    bash "$E2E_ROOT/scripts/wine-session.sh" prepare || fail "no Wine prefix"
    # Wine takes the screen's resolution from the user's desktop settings, before the hardware
    # profile's; each program reads it once, as it starts.
    bash "$E2E_ROOT/scripts/wine-run.sh" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD \
        /d "$TIKMER_E2E_DPI" /f > "$E2E_WORK/reg.log" 2>&1 || fail "cannot set the resolution: $(cat "$E2E_WORK/reg.log")"
    bash "$E2E_ROOT/scripts/wine-session.sh" start || fail "no Wine session"
elif [ -z "${TIKMER_WINEPREFIX:-}" ]; then
    export TIKMER_WINEPREFIX=$E2E_WORK/prefix
    E2E_PIDS+=(e2e_stop_wine_session)
    bash "$E2E_ROOT/scripts/wine-session.sh" start || fail "no Wine session"
fi
# A lap journal left by another test's program, ended by a kill, would be offered first.
rm -rf "$(e2e_state_folder)"
[ -z "${TIKMER_E2E_WM:-}" ] || e2e_start_wm "$TIKMER_E2E_WM"
