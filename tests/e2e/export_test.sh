#!/usr/bin/env bash
# Saving the lap list as the user does: the Save button opens the menu, an entry opens the save
# dialog, a file name typed without extension and Enter write the text file or the JPEG picture.
source "$TIKMER_E2E_LIB"
e2e_start_x
e2e_start_tikmer

e2e_record_session

out="$E2E_WORK/out"
mkdir "$out"

e2e_save_as 1 "$out/wyniki"
e2e_wait_for_file "$out/wyniki.txt"
od -c "$out/wyniki.txt" > "$E2E_WORK/wyniki.dump"
time_field='[0-9][0-9]:[0-9][0-9]:[0-9][0-9]\.[0-9][0-9][0-9]'
printf '#\tCzas\t\tAkcja\r\n' | cmp -s - <(head -n 1 "$out/wyniki.txt") ||
    fail "header line: $(head -n 1 "$E2E_WORK/wyniki.dump")"
[ "$(wc -l < "$out/wyniki.txt")" = 3 ] || fail "expected 3 lines: $(cat "$E2E_WORK/wyniki.dump")"
LC_ALL=C grep -q "^1	${time_field}	Nast"$'\xea'"pny"$'\r'"\$" "$out/wyniki.txt" ||
    fail "no Next row in Windows-1250: $(cat "$E2E_WORK/wyniki.dump")"
LC_ALL=C grep -q "^2	${time_field}	Stop"$'\r'"\$" "$out/wyniki.txt" ||
    fail "no Stop row: $(cat "$E2E_WORK/wyniki.dump")"

e2e_save_as 2 "$out/obraz"
e2e_wait_for_file "$out/obraz.jpg"
read -r format width height < <(identify -format '%m %w %h\n' "$out/obraz.jpg")
[ "$format" = JPEG ] && [ "$width" = 560 ] || fail "picture is $format ${width}x${height}"
# Two rows of text height t give (t + 8) * 2 + t + 32 pixels.
t=$(((height - 48) / 3))
[ $((3 * t + 48)) = "$height" ] && [ "$t" -ge 10 ] && [ "$t" -le 40 ] ||
    fail "height $height does not fit two rows"

[ "$(ls -A "$out" | sort | tr '\n' ' ')" = "obraz.jpg wyniki.txt " ] || fail "in the folder: $(ls -A "$out")"
kill -0 "$TIKMER_PID" 2>/dev/null || fail "the program ended"
echo "export: ok"
