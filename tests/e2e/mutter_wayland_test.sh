#!/usr/bin/env bash
# The window under mutter on Wayland, headless with a virtual monitor, its pointer driven through
# mutter's remote desktop interface and the program's Wayland requests read from its protocol log.
# mutter ends its own move of a window only on a left or middle release: the left and the middle
# button move the window there, the right button does not (a move it began would never end), and after
# a right-button drag a click on the close picture reaches the program and ends it with status 0. Taps
# with each button ask for no move.
source "$TIKMER_E2E_LIB"
e2e_start_session_bus
e2e_runtime_dir
socket=tikmer-mutter
mutter --wayland --headless --no-x11 --virtual-monitor 1024x768 --wayland-display "$socket" \
    > "$E2E_WORK/mutter.log" 2>&1 &
MUTTER_PID=$!
E2E_PIDS+=("$MUTTER_PID")
for _ in $(seq 1 300); do
    [ -S "$XDG_RUNTIME_DIR/$socket" ] && break
    kill -0 "$MUTTER_PID" 2>/dev/null || fail "mutter exited: $(cat "$E2E_WORK/mutter.log")"
    sleep 0.1
done
[ -S "$XDG_RUNTIME_DIR/$socket" ] || fail "mutter did not start: $(cat "$E2E_WORK/mutter.log")"
sleep 1

# One process holds mutter's remote desktop session and moves the pointer, answering each command.
coproc POINTER { /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/mutter_pointer.py" 2> "$E2E_WORK/pointer.log"; }
E2E_PIDS+=("$POINTER_PID")
pointer_command() {
    local answer=""
    echo "$*" >&"${POINTER[1]}"
    read -r -t 15 answer <&"${POINTER[0]}" || true
    [ "$answer" = ok ] || fail "mutter's remote desktop did not take '$*': $(cat "$E2E_WORK/pointer.log")"
}
answer=""
read -r -t 15 answer <&"${POINTER[0]}" || true
[ "$answer" = ok ] || fail "mutter gave no remote desktop session: $(cat "$E2E_WORK/pointer.log")"
# Buttons as the kernel numbers them.
declare -A code=([1]=272 [2]=274 [3]=273)
move_by() { pointer_command move "$1" "$2"; }
press() { pointer_command press "${code[$1]}"; }
release() { pointer_command release "${code[$1]}"; }

# libwayland's log names an object interface@id, from 1.23 on (Debian 13) interface#id: the
# checks of the log take both.
env -u QT_QPA_PLATFORM -u DISPLAY WAYLAND_DISPLAY="$socket" WAYLAND_DEBUG=client "$TIKMER" \
    > "$E2E_WORK/tikmer.log" 2>&1 &
TIKMER_PID=$!
E2E_PIDS+=("$TIKMER_PID")
for _ in $(seq 1 100); do
    grep -q 'xdg_surface[@#][0-9]*\.ack_configure' "$E2E_WORK/tikmer.log" && break
    kill -0 "$TIKMER_PID" 2>/dev/null || fail "the program exited: $(tail -5 "$E2E_WORK/tikmer.log")"
    sleep 0.1
done
sleep 1

# The pointer's last position on the window as the program was told it ("X Y", whole pixels).
pointer_on_window() {
    grep -o 'wl_pointer[@#][0-9]*\.\(enter([0-9]*, wl_surface[@#][0-9]*, \|motion([0-9]*, \)[-0-9.]*, [-0-9.]*)' \
        "$E2E_WORK/tikmer.log" | tail -n 1 | sed 's/.*, \([-0-9]*\)[.0-9]*, \([-0-9]*\)[.0-9]*)$/\1 \2/'
}
# Brings the pointer to window point (X, Y).
pointer_to() {
    local x y
    for _ in 1 2 3; do
        read -r x y < <(pointer_on_window)
        [ "$x $y" = "$1 $2" ] && return 0
        move_by $(($1 - x)) $(($2 - y))
        sleep 0.3
    done
    fail "the pointer is at window point $(pointer_on_window), not at $1,$2"
}
moves_asked() {
    grep -c 'xdg_toplevel[@#][0-9]*\.move(' "$E2E_WORK/tikmer.log" || true
}

# Into the window: from the screen's corner across it until the program hears of the pointer.
move_by -3000 -3000
for _ in $(seq 1 30); do
    move_by 30 25
    sleep 0.1
    [ -n "$(pointer_on_window)" ] && break
done
[ -n "$(pointer_on_window)" ] || fail "the pointer never reached the window"
# Onto the bear's head.
pointer_to 150 60

# Taps with each button ask for no move.
for button in 1 3 2 1; do
    press "$button"
    release "$button"
    sleep 0.3
done
[ "$(moves_asked)" = 0 ] || fail "taps asked mutter for $(moves_asked) moves"

# Drags: the left and the middle button move the window, and the move ends with their release; the
# right button asks for no move.
drag() {
    press "$1"
    sleep 0.1
    for _ in $(seq 1 15); do
        move_by 2 1
        sleep 0.03
    done
    release "$1"
    sleep 0.5
}
drag 1
[ "$(moves_asked)" = 1 ] || fail "a left-button drag asked for $(moves_asked) moves, not 1"
pointer_to 150 60
drag 2
[ "$(moves_asked)" = 2 ] || fail "a middle-button drag asked for $(moves_asked) moves in all, not 2"
pointer_to 150 60
drag 3
[ "$(moves_asked)" = 2 ] || fail "a right-button drag asked mutter for a move it could not end"

# The pointer is the program's again: a click on the close picture ends it.
e2e_point Zamknij
pointer_to "$E2E_X" "$E2E_Y"
press 1
release 1
status=0
# Under a loaded machine mutter takes its time over the program's leaving.
e2e_wait_exit 40 || status=$?
[ "$status" = 0 ] || fail "exit status $status after the close picture"
echo "mutter on Wayland: ok"
