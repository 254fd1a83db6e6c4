#!/usr/bin/env bash
# The window under the Wayland compositor named by TIKMER_E2E_COMPOSITOR: kwin (KWin nested in the X
# server: its output is a window there, whose pointer xdotool drives) or sway (run as an unprivileged
# user, as it insists; first headless, then with an output window on the X server for the pointer;
# screenshots by grim). The figure shows cut out, exactly the pixels it shows on a bare X server, with
# no key colour and no box; taps on it with each button leave the window where it is; drags with each
# button, after the taps, move it by the drag and end with the release (these compositors begin their
# move where the pointer is when the program asks, so the window trails the pointer by up to the drag
# distance); the close picture still ends the program with status 0.
source "$TIKMER_E2E_LIB"
compositor=${TIKMER_E2E_COMPOSITOR:?name the compositor: kwin or sway}
e2e_start_x 1024x800x24
width=1024
height=768
# KWin paints no background of its own: its desktop is black. sway's is set to green.
case $compositor in
kwin) background='#000000' ;;
*) background='#00ff00' ;;
esac
# Qt's default: how far the pointer travels before a press becomes a drag.
drag_distance=10

# The reference: the window on bare X over a root in the background colour, cut out by its X shape.
xsetroot -solid "$background"
xdotool mousemove 0 0
e2e_start_tikmer
read -r ox oy < <(e2e_window_origin)
e2e_screenshot "$E2E_WORK/x.png"
convert "$E2E_WORK/x.png" -crop "444x383+$ox+$oy" +repage "$E2E_WORK/reference.png"
e2e_click Zamknij
e2e_wait_exit 10 > /dev/null || fail "the program did not end on bare X"

# The bounding box of what is not background in picture $1, as "W H X Y".
bounding_box() {
    convert "$1" -fill black -opaque "$background" -fill white +opaque black -format '%@\n' info: 2>/dev/null |
        sed 's/[x+]/ /g'
}
read -r _ _ rx ry < <(bounding_box "$E2E_WORK/reference.png")

# --- The compositors: start, screenshot of the whole screen, pointer.
# The pointer of a compositor whose output is a window on the X server is the X server's: xdotool
# drives it, at the output window's origin (ax, ay) on the X screen.
x_pointer() {
    pointer_to() { xdotool mousemove $((ax + $1)) $((ay + $2)); }
    press() { xdotool mousedown "$1"; }
    release() { xdotool mouseup "$1"; }
    tap() { xdotool mousedown "$1" mouseup "$1"; }
}

# Finds the compositor's output window on the X server, of the screen's size, and sets ax, ay.
find_output_window() {
    local id
    for _ in $(seq 1 100); do
        id=$(xwininfo -root -children 2>/dev/null | awk -v size="${width}x$height" '$0 ~ " " size "\\+" {print $1; exit}')
        if [ -n "$id" ]; then
            ax=$(xwininfo -id "$id" | awk -F: '/Absolute upper-left X/ {print $2 + 0}')
            ay=$(xwininfo -id "$id" | awk -F: '/Absolute upper-left Y/ {print $2 + 0}')
            return 0
        fi
        sleep 0.1
    done
    fail "$compositor shows no output window on the X server"
}

# Waits for the compositor's socket $1 in the runtime folder.
wait_for_socket() {
    for _ in $(seq 1 300); do
        [ -S "$XDG_RUNTIME_DIR/$1" ] && { sleep 1; return 0; }
        kill -0 "$COMPOSITOR_PID" 2>/dev/null || fail "$compositor exited: $(cat "$E2E_WORK/compositor.log")"
        sleep 0.1
    done
    fail "$compositor did not start: $(cat "$E2E_WORK/compositor.log")"
}

stop_compositor() {
    kill "$COMPOSITOR_PID" 2>/dev/null || true
    wait "$COMPOSITOR_PID" 2>/dev/null || true
}

case $compositor in
kwin)
    e2e_start_session_bus
    e2e_runtime_dir
    socket=tikmer-kwin
    # kwin_wayland carries file capabilities, which cannot be executed here; a copy carries none.
    cp "$(command -v kwin_wayland)" "$E2E_WORK/kwin_wayland"
    start_compositor() {
        "$E2E_WORK/kwin_wayland" --x11-display "$DISPLAY" --socket "$socket" --width "$width" \
            --height "$height" --no-lockscreen --no-global-shortcuts > "$E2E_WORK/compositor.log" 2>&1 &
        COMPOSITOR_PID=$!
        E2E_PIDS+=("$COMPOSITOR_PID")
        wait_for_socket "$socket"
        find_output_window
    }
    compositor_screenshot() {
        e2e_screenshot "$E2E_WORK/whole.png"
        # KWin draws the pointer where it last saw it: in the corner where the pointer rests.
        convert "$E2E_WORK/whole.png" -crop "${width}x$height+$ax+$ay" +repage \
            -fill "$background" -draw "rectangle $((width - 60)),0 $width,60" "$1"
    }
    x_pointer
    pointer_rest() {
        pointer_to $((width - 4)) 4
        sleep 0.2
        pointer_to $((width - 24)) $((height + 20))
    }
    start_compositor
    ;;
sway)
    # sway refuses to run as root; an unprivileged user runs it, in a runtime folder of its own that
    # the program and the test, as root, can reach. sway names its socket itself.
    chmod o+x "$E2E_WORK"
    export XDG_RUNTIME_DIR=$E2E_WORK/runtime
    mkdir -m 0700 "$XDG_RUNTIME_DIR"
    socket=wayland-1
    as_user=()
    [ "$(id -u)" = 0 ] && as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
    # Starts sway on the backend $1 (headless, or x11 for an output window on the X server whose
    # input xdotool drives), with the output named $2.
    start_compositor() {
        rm -f "$XDG_RUNTIME_DIR"/wayland-* "$XDG_RUNTIME_DIR"/sway-ipc.*
        printf 'xwayland disable\noutput %s mode %sx%s position 0 0 bg %s solid_color\n' \
            "$2" "$width" "$height" "$background" > "$XDG_RUNTIME_DIR/config"
        [ "$(id -u)" = 0 ] && chown -R nobody:nogroup "$XDG_RUNTIME_DIR"
        "${as_user[@]}" env WLR_BACKENDS="$1" WLR_RENDERER=pixman XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" \
            sway --config "$XDG_RUNTIME_DIR/config" > "$E2E_WORK/compositor.log" 2>&1 &
        COMPOSITOR_PID=$!
        E2E_PIDS+=("$COMPOSITOR_PID")
        wait_for_socket "$socket"
    }
    # wlroots answers a copy with "failed" when the output is disabled or the copy itself fails (grim:
    # "failed to copy output"), which a run on Debian 13 met once: the screenshot is taken again.
    compositor_screenshot() {
        local attempt
        for attempt in 1 2 3; do
            WAYLAND_DISPLAY=$socket timeout 20 grim "$1" 2> "$E2E_WORK/grim.log" && return 0
            sleep 0.5
        done
        fail "grim failed $attempt times: $(cat "$E2E_WORK/grim.log")"
    }
    pointer_rest() { :; }
    ;;
*) fail "no compositor called $compositor" ;;
esac

# libwayland's log names an object interface@id, from 1.23 on (Debian 13) interface#id: the
# checks of the log take both.
start_in_session() {
    env -u QT_QPA_PLATFORM -u DISPLAY WAYLAND_DISPLAY="$socket" XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" \
        WAYLAND_DEBUG=client "$TIKMER" > "$E2E_WORK/tikmer.log" 2>&1 &
    TIKMER_PID=$!
    E2E_PIDS+=("$TIKMER_PID")
}

# Waits until the screen shows the window, the same in three screenshots in a row, and sets wx, wy to
# the window's origin on the screen.
wait_for_window() {
    local previous="" before="" box w h x y
    for _ in $(seq 1 60); do
        compositor_screenshot "$E2E_WORK/screen.png"
        box=$(bounding_box "$E2E_WORK/screen.png")
        read -r w h x y <<< "$box"
        if [ "$w" -gt 1 ] && [ "$box" = "$previous" ] && [ "$box" = "$before" ]; then
            wx=$((x - rx))
            wy=$((y - ry))
            return 0
        fi
        kill -0 "$TIKMER_PID" 2>/dev/null || fail "$compositor: the program exited: $(tail -5 "$E2E_WORK/tikmer.log")"
        before=$previous
        previous=$box
        sleep 0.25
    done
    fail "$compositor: no window appeared on the screen"
}

# Cut out: the window's pixels are the reference's, and no pixel of the key colour shows anywhere.
check_cut_out() {
    convert "$E2E_WORK/screen.png" -crop "444x383+$wx+$wy" +repage "$E2E_WORK/window.png"
    local differing key
    differing=$(compare -metric AE -fuzz 3% "$E2E_WORK/reference.png" "$E2E_WORK/window.png" null: 2>&1 || true)
    [ "$differing" = 0 ] || fail "$compositor ($1): $differing pixels differ from the window on bare X"
    # Without the alpha channel that ImageMagick 7 may add, which would count in the mean.
    key=$(convert "$E2E_WORK/screen.png" -alpha off -fill black +opaque '#dd3086' -fill white -opaque '#dd3086' \
        -format '%[fx:int(mean*w*h)]' info:)
    [ "$key" = 0 ] || fail "$compositor ($1): $key key-coloured pixels show"
}

if [ "$compositor" = sway ]; then
    # Headless, as on a machine without a screen: the window floats at its own size, cut out.
    start_compositor headless HEADLESS-1
    start_in_session
    wait_for_window
    check_cut_out "headless"
    kill "$TIKMER_PID"
    wait "$TIKMER_PID" 2>/dev/null || true
    stop_compositor
    # With an output window on the X server, whose pointer the test drives.
    start_compositor x11 X11-1
    find_output_window
    x_pointer
fi
pointer_rest
start_in_session
wait_for_window
grep -q 'xdg_toplevel[@#][0-9]*\.set_title("Tikmer")' "$E2E_WORK/tikmer.log" ||
    fail "$compositor: the program did not speak Wayland"
check_cut_out "as shown"

# Taps on the bear's head with each button, then the free pointer moves on: the window stays.
for button in 1 1 3 2 1; do
    pointer_to $((wx + 150)) $((wy + 60))
    sleep 0.2
    tap "$button"
    for step in 1 2 3 4 5; do
        pointer_to $((wx + 150 + 20 * step)) $((wy + 60 + 10 * step))
        sleep 0.1
    done
    pointer_rest
    sx=$wx
    sy=$wy
    wait_for_window
    [ "$wx $wy" = "$sx $sy" ] ||
        fail "$compositor: the window moved from $sx,$sy to $wx,$wy after a tap with button $button"
done

# Drags with each button move the window by the drag, give or take the drag distance, and end with
# the release: the pointer moves on and the window stays.
within_drag_distance() {
    local difference=$(($1 - $2))
    [ "${difference#-}" -le $((drag_distance + 3)) ]
}
for drag in "1 50 30" "3 -60 20" "2 30 -40"; do
    read -r button dx dy <<< "$drag"
    sx=$wx
    sy=$wy
    x=$((wx + 150))
    y=$((wy + 60))
    pointer_to "$x" "$y"
    sleep 0.2
    press "$button"
    sleep 0.2
    # In steps of a few pixels, as a hand moves a mouse.
    for step in $(seq 1 25); do
        pointer_to $((x + dx * step / 25)) $((y + dy * step / 25))
        sleep 0.04
    done
    release "$button"
    sleep 0.3
    pointer_to $((x + dx + 200)) $((y + dy + 150))
    sleep 0.2
    pointer_rest
    wait_for_window
    echo "$compositor: a drag with button $button by $dx,$dy moved the window by $((wx - sx)),$((wy - sy))"
    within_drag_distance $((wx - sx)) "$dx" && within_drag_distance $((wy - sy)) "$dy" ||
        fail "$compositor: window at $wx,$wy after a drag with button $button by $dx,$dy from $sx,$sy"
done
check_cut_out "after the drags"

# A click on the close picture still works after all that.
e2e_point Zamknij
pointer_to $((wx + E2E_X)) $((wy + E2E_Y))
sleep 0.3
tap 1
status=0
e2e_wait_exit 10 || status=$?
[ "$status" = 0 ] || fail "$compositor: exit status $status after the close picture"
echo "wayland desktop ($compositor): ok"
