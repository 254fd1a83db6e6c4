#!/usr/bin/env bash
# The lap journal as a user meets it: laps recorded and one deleted survive SIGKILL, and the next start
# asks, before its window shows, whether to bring them back. Tak restores the rows exactly; Nie starts
# with an empty list and sets the old journal aside. A normal close leaves nothing and the next start
# asks nothing; the end of a session (SIGTERM, SIGHUP) keeps the rows for the next start. Two programs
# at once keep their own rows.
source "$TIKMER_E2E_LIB"
e2e_start_x
state=$(e2e_state_folder)
out="$E2E_WORK/out"
mkdir -p "$out"
window_size=${WINDOW_W}x$WINDOW_H

# Starts the program. With $1 = Return (Tak, the default) or Escape (Nie) it expects the question box
# first, alone, and answers it with that key; with $1 = none it expects the main window at once.
start_answering() {
    if [ "$1" = none ]; then
        e2e_start_tikmer
        [ "$(e2e_other_windows)" = "" ] || fail "another window came with the main window: $(e2e_describe_windows)"
        [ "$(e2e_window_size "$TIKMER_WINDOW")" = "$window_size" ] || fail "the main window is $(e2e_window_size "$TIKMER_WINDOW")"
    else
        e2e_start_to_question
        e2e_answer_question "$1"
    fi
}

next() { e2e_click Next; sleep 0.3; }
close_normally() {
    e2e_click Zamknij
    e2e_wait_exit 20 || fail "the program ended with $?"
}
journals() { find "$state" -maxdepth 1 -name 'laps-*.journal' 2> /dev/null | sort; }
# The rows that the program shows, as its text export writes them.
export_rows() {
    rm -f "$out/$1.txt"
    e2e_save_as 1 "$out/$1"
    e2e_wait_for_file "$out/$1.txt"
}

# Laps, one of them deleted (row 2, the second row of the list), then SIGKILL.
start_answering none
e2e_record_session 3
# shellcheck disable=SC2086 # a point is two words
e2e_click czasy $E2E_SECOND_ROW
sleep 0.3
e2e_click UsunZaznaczone
sleep 0.3
export_rows before
[ "$(wc -l < "$out/before.txt")" = 4 ] || fail "three rows expected before the kill: $(cat -A "$out/before.txt")"
kill -KILL "$TIKMER_PID"
wait "$TIKMER_PID" 2> /dev/null || true
[ "$(journals | wc -l)" = 1 ] || fail "no journal after the kill: $(ls -A "$state")"

start_answering Return
export_rows restored
cmp -s "$out/before.txt" "$out/restored.txt" ||
    fail "restored rows differ: $(diff <(cat -A "$out/before.txt") <(cat -A "$out/restored.txt"))"

# Nie: an empty list, the old journal set aside under its date.
kill -KILL "$TIKMER_PID"
wait "$TIKMER_PID" 2> /dev/null || true
start_answering Escape
export_rows declined
[ "$(wc -l < "$out/declined.txt")" = 1 ] || fail "the list is not empty after Nie: $(cat -A "$out/declined.txt")"
aside=$(find "$state" -maxdepth 1 -name 'set-aside-*.journal')
[ -n "$aside" ] || fail "nothing was set aside: $(ls -A "$state")"
grep -q "Reset\|Stop" "$aside" || fail "the journal set aside lost its rows"

# A normal close leaves no journal, and the next start asks nothing.
close_normally
[ -z "$(journals)" ] || fail "a journal stayed after a normal close: $(ls -A "$state")"
start_answering none
close_normally

# The end of a session (SIGTERM, SIGHUP) is no normal close: the journal stays, and the next start
# offers its rows.
for signal in TERM HUP; do
    start_answering none
    e2e_record_session 2
    export_rows "before-$signal"
    kill -"$signal" "$TIKMER_PID"
    wait "$TIKMER_PID" 2> /dev/null || true
    [ "$(journals | wc -l)" = 1 ] || fail "no journal after SIG$signal: $(ls -A "$state")"
    start_answering Return
    export_rows "after-$signal"
    cmp -s "$out/before-$signal.txt" "$out/after-$signal.txt" ||
        fail "rows after SIG$signal differ: $(diff <(cat -A "$out/before-$signal.txt") <(cat -A "$out/after-$signal.txt"))"
    close_normally
    [ -z "$(journals)" ] || fail "a journal stayed after the normal close that followed SIG$signal"
done

# Two programs at once: the second's rows stay its own while the first's are restored.
start_answering none
first_pid=$TIKMER_PID
xdotool windowmove "$TIKMER_WINDOW" 0 0
sleep 0.3
next
next
start_answering none
second_pid=$TIKMER_PID
second_window=$TIKMER_WINDOW
xdotool windowmove "$TIKMER_WINDOW" 570 380
sleep 0.3
next
kill -KILL "$first_pid"
wait "$first_pid" 2> /dev/null || true
start_answering Return
export_rows first
[ "$(wc -l < "$out/first.txt")" = 3 ] || fail "the first program's two rows expected: $(cat -A "$out/first.txt")"
close_normally
TIKMER_PID=$second_pid
TIKMER_WINDOW=$second_window
kill -KILL "$second_pid"
wait "$second_pid" 2> /dev/null || true
start_answering Return
export_rows second
[ "$(wc -l < "$out/second.txt")" = 2 ] || fail "the second program's row expected: $(cat -A "$out/second.txt")"
close_normally
[ -z "$(journals)" ] || fail "journals stayed: $(ls -A "$state")"
echo "journal: ok"
