#!/usr/bin/env bash
# tikmer.exe's lap journal under Wine: laps recorded and one deleted survive taskkill /F, and the next
# start asks, in a box before its window, whether to bring them back; Tak, the default, restores the
# rows exactly, and Zamknij then leaves no journal in %LOCALAPPDATA%\Tikmer.
# shellcheck source=win_e2e_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/win_e2e_lib.sh"
state=$(e2e_state_folder)
out=$E2E_WORK/out
mkdir "$out"

e2e_start_tikmer
e2e_record_session 2
# The second of the three rows.
# shellcheck disable=SC2086 # a point is two words
e2e_click czasy $E2E_SECOND_ROW
e2e_click UsunZaznaczone
e2e_rest_pointer
e2e_save_as 1 "$out/before"
e2e_wait_for_file "$out/before.txt"
[ "$(wc -l < "$out/before.txt")" = 3 ] || fail "two rows expected before the kill: $(cat -A "$out/before.txt")"

bash "$E2E_ROOT/scripts/wine-run.sh" taskkill /F /IM tikmer.exe > "$E2E_WORK/taskkill.log" 2>&1 ||
    fail "taskkill failed: $(cat "$E2E_WORK/taskkill.log")"
e2e_wait_exit 20 || true
ls "$state"/laps-*.journal > /dev/null 2>&1 || fail "no journal after the kill: $(ls -A "$state")"

# The question comes alone, before the window; Return answers Tak.
e2e_start_to_question
e2e_answer_question Return
e2e_save_as 1 "$out/restored"
e2e_wait_for_file "$out/restored.txt"
cmp -s "$out/before.txt" "$out/restored.txt" ||
    fail "restored rows differ: $(diff <(cat -A "$out/before.txt") <(cat -A "$out/restored.txt"))"

e2e_click Zamknij
status=0
e2e_wait_exit 20 || status=$?
[ "$status" = 0 ] || fail "exit status $status"
! ls "$state"/laps-*.journal > /dev/null 2>&1 || fail "a journal stayed after Zamknij: $(ls -A "$state")"
echo "windows journal: ok"
