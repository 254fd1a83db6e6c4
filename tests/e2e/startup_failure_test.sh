#!/usr/bin/env bash
# Where no desktop can be reached, the program says so in one line of its own on standard error, names
# each display it was given with the system's reason, prints nothing on standard output and ends with
# status 1 rather than aborting.
source "$TIKMER_E2E_LIB"
# A display number that no X server here uses.
number=90
while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do
    number=$((number + 1))
done
mkdir -m 0700 "$E2E_WORK/runtime"
needs="Program potrzebuje pulpitu graficznego \\(X11 lub Wayland\\), a "
# Each case: the environment's settings, then the line expected after "tikmer: ", as a pattern.
cases=(
    "-u DISPLAY -u WAYLAND_DISPLAY|${needs}nie znalazł żadnego: nie ustawiono ani DISPLAY, ani WAYLAND_DISPLAY."
    "-u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb|${needs}nie znalazł żadnego: nie ustawiono ani DISPLAY, ani WAYLAND_DISPLAY."
    "-u WAYLAND_DISPLAY DISPLAY=:$number|${needs}nie może się połączyć: X11 „:$number”: [^;]+\."
    "-u DISPLAY WAYLAND_DISPLAY=tikmer-nowhere|${needs}nie może się połączyć: Wayland „tikmer-nowhere”: [^;]+\."
    "DISPLAY=:$number WAYLAND_DISPLAY=tikmer-nowhere|${needs}nie może się połączyć: Wayland „tikmer-nowhere”: [^;]+; X11 „:$number”: [^;]+\."
)
for case in "${cases[@]}"; do
    settings=${case%%|*}
    expected=${case#*|}
    status=0
    # shellcheck disable=SC2086 # the settings are a list of words
    env -u QT_QPA_PLATFORM $settings XDG_RUNTIME_DIR="$E2E_WORK/runtime" timeout 60 "$TIKMER" \
        > "$E2E_WORK/out.log" 2> "$E2E_WORK/err.log" || status=$?
    [ "$status" = 1 ] || fail "$settings: exit status $status: $(cat "$E2E_WORK/err.log")"
    [ ! -s "$E2E_WORK/out.log" ] || fail "$settings: standard output: $(cat "$E2E_WORK/out.log")"
    [ "$(wc -l < "$E2E_WORK/err.log")" = 1 ] || fail "$settings: not one line: $(cat "$E2E_WORK/err.log")"
    grep -qxE "tikmer: $expected" "$E2E_WORK/err.log" || fail "$settings: the message is: $(cat "$E2E_WORK/err.log")"
done
echo "startup failure: ok"
