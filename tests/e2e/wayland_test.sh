#!/usr/bin/env bash
# The window on Wayland, under weston with the pixman renderer. Where no compositor answers, the
# program falls back to X. Headless: in a session that offers both Wayland and XWayland the program
# speaks Wayland, names itself by title and application id, prints nothing, and shows exactly the
# pixels of its artwork that are not in the key colour, which are the ones it shows on a bare X server
# with its X shape; where the user asks for X it shows no key colour through XWayland either; at a
# scale of 2 it shows them doubled, without smoothing. On weston's X11 backend, whose input xdotool
# drives: the running clock's label changes on the screen while only the surface beneath Qt's
# commits, taps with each button leave the window where it is, a drag with each button moves the
# window, the Save menu opens at its point and its dialog saves, the close picture ends the program
# with status 0 and the minimise picture hides the window.
source "$TIKMER_E2E_LIB"
# A strip below weston's 1024 x 768 window on its X11 backend lets the pointer leave and enter it.
e2e_start_x 1024x800x24
background='#00ff00'

# The mask of what is not background in the picture $1 (white on black), written to $2.
footprint() {
    convert "$1" -fill white +opaque "$background" -fill black -opaque "$background" "$2"
}

# The bounding box of the white pixels of mask $1 as "W H X Y".
bounding_box() {
    convert "$1" -format '%@\n' info: 2>/dev/null | sed 's/[x+]/ /g'
}

# The bounding box of the pixels of picture $1 with any red or blue in them, as "W H X Y": the figure
# without the background, also where a shadow darkens the background's green.
coloured_box() {
    convert "$1" -channel RB -separate +channel -evaluate-sequence Max -threshold 1% -format '%@\n' info: |
        sed 's/[x+]/ /g'
}

# Picture $1 with everything outside the white pixels of mask $2 made black, written to $3.
within() {
    convert "$1" "$2" -compose Darken -composite "$3"
}

# The reference: the window on bare X over a root in the background colour, cut out by its X shape.
xsetroot -solid "$background"
xdotool mousemove 0 0
e2e_start_tikmer
read -r ox oy < <(e2e_window_origin)
e2e_screenshot "$E2E_WORK/x.png"
convert "$E2E_WORK/x.png" -crop "444x383+$ox+$oy" +repage "$E2E_WORK/reference.png"
footprint "$E2E_WORK/reference.png" "$E2E_WORK/reference-mask.png"
read -r rw rh rx ry < <(bounding_box "$E2E_WORK/reference-mask.png")
read -r cw ch cx cy < <(coloured_box "$E2E_WORK/reference.png")
within "$E2E_WORK/reference.png" "$E2E_WORK/reference-mask.png" "$E2E_WORK/reference-figure.png"
e2e_click Zamknij
e2e_wait_exit 10 > /dev/null || fail "the program did not end on bare X"

weston_log="$E2E_WORK/weston.log"
export XDG_RUNTIME_DIR="$E2E_WORK/runtime"
mkdir -m 0700 "$XDG_RUNTIME_DIR"

# A Wayland session whose compositor cannot be reached: the program speaks X instead.
E2E_PROGRAM_ENV="WAYLAND_DISPLAY=tikmer-nowhere" e2e_start_tikmer
grep -q 'wayland' "$E2E_WORK/tikmer.log" || fail "the program did not try Wayland first: $(cat "$E2E_WORK/tikmer.log")"
e2e_click Zamknij
e2e_wait_exit 10 > /dev/null || fail "the program did not end on X after Wayland failed"
printf '[core]\nidle-time=0\n[shell]\nbackground-color=0xff%s\npanel-position=none\n' "${background#\#}" \
    > "$E2E_WORK/weston.ini"

# Starts weston with the backend $1 (and further options) on the socket "tikmer" and waits for it.
start_weston() {
    local backend=$1
    shift
    rm -f "$XDG_RUNTIME_DIR/tikmer" "$weston_log"
    weston --backend="$backend" --use-pixman --debug --socket=tikmer --width=1024 --height=768 \
        --config="$E2E_WORK/weston.ini" "$@" > "$weston_log" 2>&1 &
    WESTON_PID=$!
    E2E_PIDS+=("$WESTON_PID")
    for _ in $(seq 1 200); do
        [ -S "$XDG_RUNTIME_DIR/tikmer" ] && { sleep 0.5; return 0; }
        kill -0 "$WESTON_PID" 2>/dev/null || fail "weston exited: $(cat "$weston_log")"
        sleep 0.05
    done
    fail "weston did not start: $(cat "$weston_log")"
}

stop_weston() {
    kill "$WESTON_PID" 2>/dev/null || true
    wait "$WESTON_PID" 2>/dev/null || true
}

# Starts the program in the Wayland session, with further environment settings $@, logging the
# Wayland requests it makes.
# libwayland's log names an object interface@id, from 1.23 on (Debian 13) interface#id: the
# checks of the log take both.
start_in_session() {
    env -u QT_QPA_PLATFORM -u DISPLAY WAYLAND_DISPLAY=tikmer WAYLAND_DEBUG=client "$@" "$TIKMER" \
        > "$E2E_WORK/tikmer.log" 2>&1 &
    TIKMER_PID=$!
    E2E_PIDS+=("$TIKMER_PID")
}

# Saves weston's screen as PNG to $1.
weston_screenshot() {
    rm -f "$XDG_RUNTIME_DIR"/wayland-screenshot-*.png
    (cd "$XDG_RUNTIME_DIR" && WAYLAND_DISPLAY=tikmer timeout 20 weston-screenshooter) ||
        fail "weston-screenshooter failed"
    mv "$XDG_RUNTIME_DIR"/wayland-screenshot-*.png "$1"
}

# Where weston draws the pointer, once it has one ("X Y"), and the pointer's picture covered there by
# the background.
pointer=""
pointer_at() {
    xdotool mousemove --sync "$1" "$2"
    pointer="$1 $2"
    sleep 0.2
}
# Weston draws the pointer at the screen's origin until it first sees it move, which under load can
# be after the first moves: that corner is covered too.
without_pointer() {
    [ -z "$pointer" ] && return 0
    local x y
    read -r x y <<< "$pointer"
    mogrify -fill "$background" -draw "rectangle $((x - 4)),$((y - 4)) $((x + 36)),$((y + 44))" \
        -draw "rectangle 0,0 40,48" "$1"
}

# Waits until the screen shows something beside the background, the same in three screenshots in a
# row (under load weston may show a frame or two of a window still being placed), and sets wx, wy to
# the window's origin on the screen, the reference's bounding box taken back.
wait_for_window() {
    local previous="" before="" box w h x y
    for _ in $(seq 1 40); do
        weston_screenshot "$E2E_WORK/screen.png"
        without_pointer "$E2E_WORK/screen.png"
        footprint "$E2E_WORK/screen.png" "$E2E_WORK/screen-mask.png"
        box=$(bounding_box "$E2E_WORK/screen-mask.png")
        read -r w h x y <<< "$box"
        if [ "$w" -gt 1 ] && [ "$box" = "$previous" ] && [ "$box" = "$before" ]; then
            wx=$((x - rx))
            wy=$((y - ry))
            return 0
        fi
        kill -0 "$TIKMER_PID" 2>/dev/null || fail "the program exited: $(tail -5 "$E2E_WORK/tikmer.log")"
        before=$previous
        previous=$box
        sleep 0.25
    done
    fail "no window appeared on weston's screen"
}

# Number of pixels of the screenshot $1 in the key colour.
key_pixels() {
    # Without the alpha channel that ImageMagick 7 may add, which would count in the mean.
    convert "$1" -alpha off -fill black +opaque '#dd3086' -fill white -opaque '#dd3086' -format '%[fx:int(mean*w*h)]' info:
}

# --- Headless, with XWayland beside it: the session's own choice, Wayland.
start_weston headless-backend.so --xwayland
xwayland_display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$weston_log" | head -n 1)
[ -n "$xwayland_display" ] || fail "weston started no XWayland: $(cat "$weston_log")"
start_in_session DISPLAY="$xwayland_display"
wait_for_window
grep -q 'xdg_toplevel[@#][0-9]*\.set_title("Tikmer")' "$E2E_WORK/tikmer.log" ||
    fail "the program did not speak Wayland with DISPLAY and WAYLAND_DISPLAY set"
grep -q 'xdg_toplevel[@#][0-9]*\.set_app_id("io.github.tikmer.Tikmer")' "$E2E_WORK/tikmer.log" ||
    fail "the window names no application id, by which the desktop finds its icon"
[ "$(key_pixels "$E2E_WORK/screen.png")" = 0 ] || fail "Wayland: key-coloured pixels show"
# The footprint is the reference's, pixel for pixel, and so are the colours within it.
convert "$E2E_WORK/screen-mask.png" -crop "444x383+$wx+$wy" +repage "$E2E_WORK/wayland-mask.png"
differing=$(compare -metric AE "$E2E_WORK/reference-mask.png" "$E2E_WORK/wayland-mask.png" null: 2>&1 || true)
[ "$differing" = 0 ] || fail "Wayland: the window's footprint differs from the artwork's in $differing pixels"
convert "$E2E_WORK/screen.png" -crop "444x383+$wx+$wy" +repage "$E2E_WORK/wayland.png"
differing=$(compare -metric AE -fuzz 3% "$E2E_WORK/reference.png" "$E2E_WORK/wayland.png" null: 2>&1 || true)
[ "$differing" = 0 ] || fail "Wayland: $differing pixels of the figure differ from bare X"
kill "$TIKMER_PID"
wait "$TIKMER_PID" 2>/dev/null || true

# A normal start on Wayland prints nothing on standard output or standard error.
env -u QT_QPA_PLATFORM DISPLAY="$xwayland_display" WAYLAND_DISPLAY=tikmer "$TIKMER" \
    > "$E2E_WORK/quiet.out" 2> "$E2E_WORK/quiet.err" &
TIKMER_PID=$!
E2E_PIDS+=("$TIKMER_PID")
wait_for_window
kill "$TIKMER_PID"
wait "$TIKMER_PID" 2>/dev/null || true
[ ! -s "$E2E_WORK/quiet.out" ] && [ ! -s "$E2E_WORK/quiet.err" ] ||
    fail "Wayland: the program printed: $(cat "$E2E_WORK/quiet.out" "$E2E_WORK/quiet.err")"

# --- Headless, with the user's choice of X: through XWayland.
start_in_session DISPLAY="$xwayland_display" QT_QPA_PLATFORM=xcb
wait_for_window
! grep -q 'xdg_toplevel' "$E2E_WORK/tikmer.log" || fail "QT_QPA_PLATFORM=xcb did not keep the program on X"
[ "$(key_pixels "$E2E_WORK/screen.png")" = 0 ] || fail "XWayland: key-coloured pixels show"
# X window positions under XWayland are not screen positions: the figure is found by its colours,
# where weston's shadow is only a darker green.
read -r w h x y < <(coloured_box "$E2E_WORK/screen.png")
[ "$w $h" = "$cw $ch" ] || fail "XWayland: the figure is ${w}x$h, not ${cw}x$ch"
convert "$E2E_WORK/screen.png" -crop "444x383+$((x - cx))+$((y - cy))" +repage "$E2E_WORK/xwayland.png"
# Outside the figure only the background shows, at most darkened by that shadow: no red and no blue in
# any pixel, so no box of the key colour, white or grey.
read -r red blue < <(convert "$E2E_WORK/xwayland.png" \( "$E2E_WORK/reference-mask.png" -negate \) \
    -compose Darken -composite -format '%[fx:int(255*maxima.r)] %[fx:int(255*maxima.b)]\n' info:)
[ "$red" -le 2 ] && [ "$blue" -le 2 ] || fail "XWayland: a box shows around the figure (red $red, blue $blue)"
within "$E2E_WORK/xwayland.png" "$E2E_WORK/reference-mask.png" "$E2E_WORK/xwayland-figure.png"
differing=$(compare -metric AE -fuzz 3% "$E2E_WORK/reference-figure.png" "$E2E_WORK/xwayland-figure.png" null: 2>&1 || true)
[ "$differing" = 0 ] || fail "XWayland: $differing pixels of the figure differ from bare X"
kill "$TIKMER_PID"
wait "$TIKMER_PID" 2>/dev/null || true
stop_weston

# --- Headless at a scale of 2: every pixel of the artwork is a square of 2 x 2 screen pixels, and the
# footprint is the reference's, doubled.
start_weston headless-backend.so --scale=2
start_in_session
wait_for_window
x2=$(((wx + rx) - 2 * rx))
y2=$(((wy + ry) - 2 * ry))
convert "$E2E_WORK/reference.png" -sample 200% "$E2E_WORK/reference-2x.png"
convert "$E2E_WORK/reference-mask.png" -sample 200% "$E2E_WORK/reference-mask-2x.png"
convert "$E2E_WORK/screen-mask.png" -crop "888x766+$x2+$y2" +repage "$E2E_WORK/wayland-mask-2x.png"
differing=$(compare -metric AE "$E2E_WORK/reference-mask-2x.png" "$E2E_WORK/wayland-mask-2x.png" null: 2>&1 || true)
[ "$differing" = 0 ] || fail "Wayland at scale 2: the footprint differs from the doubled artwork's in $differing pixels"
# The lap list (232, 198, 200 x 145) draws its text at the screen's resolution: it is left out.
convert "$E2E_WORK/screen.png" -crop "888x766+$x2+$y2" +repage "$E2E_WORK/wayland-2x.png"
for picture in reference-2x wayland-2x; do
    mogrify -fill black -draw "rectangle 464,396 863,685" "$E2E_WORK/$picture.png"
done
differing=$(compare -metric AE -fuzz 3% "$E2E_WORK/reference-2x.png" "$E2E_WORK/wayland-2x.png" null: 2>&1 || true)
[ "$differing" = 0 ] || fail "Wayland at scale 2: $differing pixels differ from the doubled figure on bare X"
kill "$TIKMER_PID"
wait "$TIKMER_PID" 2>/dev/null || true
stop_weston

# --- weston's X11 backend: input from the X server beneath, through xdotool. Weston draws the pointer
# too; it rests where the window shows none of the figure, first in the screen's corner, later over
# the window's lap list.
start_weston x11-backend.so
start_in_session
# Weston follows the pointer once it has seen it enter its window, which it may miss when its window
# is mapped under the pointer: the pointer leaves to the strip below and comes back.
pointer_at 500 790
pointer_at 1001 3
pointer_at 1000 2
wait_for_window

# The wl_surface of the window (the one with the xdg role) and the one beneath it that shows its pixels.
window_surface=$(grep -o 'xdg_wm_base[@#][0-9]*\.get_xdg_surface(new id xdg_surface[@#][0-9]*, wl_surface[@#][0-9]*)' \
    "$E2E_WORK/tikmer.log" | head -n 1 | sed 's/.*wl_surface[@#]\([0-9]*\))/\1/')
plane_surface=$(grep -o "get_subsurface(new id wl_subsurface[@#][0-9]*, wl_surface[@#][0-9]*, wl_surface[@#]$window_surface)" \
    "$E2E_WORK/tikmer.log" | head -n 1 | sed 's/.*, wl_surface[@#]\([0-9]*\), .*/\1/')
[ -n "$window_surface" ] && [ -n "$plane_surface" ] ||
    fail "the window's pixels have no surface beneath Qt's: $(grep -c subsurface "$E2E_WORK/tikmer.log") sub-surface lines"
# Commits of surface $1 in the program's log after line $2.
commits_after() {
    tail -n +"$(($2 + 1))" "$E2E_WORK/tikmer.log" | grep -c "wl_surface[@#]$1\.commit()" || true
}
# The clock's label, cut from a screenshot of weston's screen.
label_shot() {
    weston_screenshot "$E2E_WORK/whole.png"
    convert "$E2E_WORK/whole.png" -crop "74x15+$((wx + 72))+$((wy + 306))" +repage "$1"
}
# Start: the running label reaches the screen, and its frames commit only the surface beneath.
e2e_point StartStop
pointer_at $((wx + E2E_X)) $((wy + E2E_Y))
xdotool click 1
pointer_at $((wx + 330)) $((wy + 270))
sleep 0.5
logged=$(wc -l < "$E2E_WORK/tikmer.log")
label_shot "$E2E_WORK/label-1.png"
sleep 1
label_shot "$E2E_WORK/label-2.png"
differing=$(compare -metric AE "$E2E_WORK/label-1.png" "$E2E_WORK/label-2.png" null: 2>&1 || true)
[ "$differing" != 0 ] || fail "Wayland: the running clock's label did not change on the screen"
[ "$(commits_after "$plane_surface" "$logged")" -ge 10 ] ||
    fail "Wayland: the running clock committed $(commits_after "$plane_surface" "$logged") frames beneath Qt's surface"
[ "$(commits_after "$window_surface" "$logged")" = 0 ] ||
    fail "Wayland: the running clock committed Qt's surface $(commits_after "$window_surface" "$logged") times"
# Stop: the label holds still on the screen.
e2e_point StartStop
pointer_at $((wx + E2E_X)) $((wy + E2E_Y))
xdotool click 1
pointer_at $((wx + 330)) $((wy + 270))
sleep 0.5
label_shot "$E2E_WORK/label-3.png"
sleep 0.5
label_shot "$E2E_WORK/label-4.png"
differing=$(compare -metric AE "$E2E_WORK/label-3.png" "$E2E_WORK/label-4.png" null: 2>&1 || true)
[ "$differing" = 0 ] || fail "Wayland: the stopped clock's label changed on the screen in $differing pixels"
drag_on_weston() {
    local button=$1 dx=$2 dy=$3 x=$((wx + 150)) y=$((wy + 60)) step
    pointer_at "$x" "$y"
    xdotool mousedown "$button"
    sleep 0.2
    for step in 1 2 3 4 5; do
        xdotool mousemove --sync $((x + dx * step / 5)) $((y + dy * step / 5))
        sleep 0.1
    done
    xdotool mouseup "$button"
    pointer="$((x + dx)) $((y + dy))"
    sleep 0.3
}
# Taps on the bear's head with each button, then the free pointer moves on: the window stays.
for button in 1 1 3 2 1; do
    ox=$wx
    oy=$wy
    pointer_at $((wx + 150)) $((wy + 60))
    xdotool mousedown "$button" mouseup "$button"
    for step in 1 2 3 4 5; do
        pointer_at $((wx + 150 + 20 * step)) $((wy + 60 + 10 * step))
    done
    pointer_at $((wx + 330)) $((wy + 270))
    wait_for_window
    [ "$wx $wy" = "$ox $oy" ] || fail "Wayland: the window moved from $ox,$oy to $wx,$wy after a tap with button $button"
done
for drag in "1 50 30" "3 -60 20" "2 30 -40"; do
    read -r button dx dy <<< "$drag"
    ox=$wx
    oy=$wy
    drag_on_weston "$button" "$dx" "$dy"
    # The pointer moves on, to the lap list where the window should now be.
    pointer_at $((ox + dx + 330)) $((oy + dy + 270))
    sleep 0.3
    wait_for_window
    [ "$wx $wy" = "$((ox + dx)) $((oy + dy))" ] ||
        fail "Wayland: window at $wx,$wy after a drag with button $button by $dx,$dy from $ox,$oy"
done

# The Save menu: the program places it at window point (370, 373); weston shows it below the window.
e2e_point Wyeksportuj
xdotool mousemove --sync $((wx + E2E_X)) $((wy + E2E_Y)) click 1
sleep 1
grep -q 'xdg_positioner[@#][0-9]*\.set_anchor_rect(370, 373, 1, 1)' "$E2E_WORK/tikmer.log" ||
    fail "the Save menu is not placed at window point (370, 373): $(grep -o 'set_anchor_rect([^)]*)' "$E2E_WORK/tikmer.log")"
weston_screenshot "$E2E_WORK/menu.png"
left=$(convert "$E2E_WORK/menu.png" -crop "600x40+$wx+$((wy + 383))" +repage -fill white +opaque "$background" \
    -fill black -opaque "$background" -format '%@' info: | sed 's/.*x[0-9]*+\([0-9]*\)+.*/\1/')
[ "$left" = 370 ] || fail "the Save menu's left edge is at window x $left, not 370"
xdotool key Down Down Return
sleep 1
out="$E2E_WORK/out"
mkdir "$out"
xdotool type --delay 15 "$out/obraz"
xdotool key Return
e2e_wait_for_file "$out/obraz.jpg"
[ "$(identify -format '%m %w' "$out/obraz.jpg")" = "JPEG 560" ] || fail "the picture saved on Wayland is no JPEG 560 wide"

e2e_point Zamknij
xdotool mousemove --sync $((wx + E2E_X)) $((wy + E2E_Y)) click 1
status=0
e2e_wait_exit 10 || status=$?
[ "$status" = 0 ] || fail "Wayland: exit status $status after the close picture"

pointer_at 1000 2
start_in_session
wait_for_window
e2e_point Minimalizuj
pointer_at $((wx + E2E_X)) $((wy + E2E_Y))
xdotool click 1
sleep 1
grep -q 'xdg_toplevel[@#][0-9]*\.set_minimized()' "$E2E_WORK/tikmer.log" || fail "Wayland: the window asked for no minimising"
weston_screenshot "$E2E_WORK/minimised.png"
without_pointer "$E2E_WORK/minimised.png"
footprint "$E2E_WORK/minimised.png" "$E2E_WORK/minimised-mask.png"
shown=$(convert "$E2E_WORK/minimised-mask.png" -alpha off -crop "444x383+$wx+$wy" +repage -format '%[fx:int(mean*w*h)]' info:)
[ "$shown" = 0 ] || fail "Wayland: $shown pixels of the window still show after the minimise picture"
echo "wayland: ok"
