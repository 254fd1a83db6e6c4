#!/usr/bin/env bash
# tikmer.exe under Wine as a screen reader sees it through MSAA: AccessibilityClient.exe, a process of
# its own, reads the window's client object, its eight buttons, the time label and the list, presses
# Start/Stop twice through the default action and sees the time run and stand. Zamknij then ends the
# program with status 0.
# shellcheck source=win_e2e_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/win_e2e_lib.sh"
[ -f "${TIKMER_ACCESSIBILITY_CLIENT:-}" ] || fail "TIKMER_ACCESSIBILITY_CLIENT does not name the client"

e2e_start_tikmer
status=0
timeout 120 bash "$E2E_ROOT/scripts/wine-run.sh" "$TIKMER_ACCESSIBILITY_CLIENT" > "$E2E_OUT/client.log" 2>&1 ||
    status=$?
# Wine's own messages go to the same log; the client's lines are those of its own forms.
grep -E '^(client|[0-9]+ |time|accessibility|FAIL)' "$E2E_OUT/client.log" || true
[ "$status" = 0 ] || fail "the accessibility client failed with status $status: $(grep -v '^[0-9]' "$E2E_OUT/client.log" | tail -5)"

e2e_click Zamknij
status=0
e2e_wait_exit 20 || status=$?
[ "$status" = 0 ] || fail "exit status $status"
echo "windows accessibility: ok"
