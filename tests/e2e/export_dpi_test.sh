#!/usr/bin/env bash
# The picture export at the desktop's resolution (Xft.dpi): two rows saved at 96, 120, 144 and 192
# pixels per inch, and with none set. The text is as high at 96 as with none, never lower at a higher
# resolution and higher at 144 and 192 than at 96, where Qt scales the window by 2; and no column's
# text reaches the next column at 90 or 220.
source "$TIKMER_E2E_LIB"
# Room for the window and its save dialog at twice the size.
e2e_start_x 1920x1200x24
out="$E2E_WORK/out"
mkdir "$out"

# Saves two rows as a picture with the resolution $1 (or none) and sets text_height to its text height.
picture_text_height() {
    local dpi=$1
    if [ "$dpi" = none ]; then
        xrdb -load /dev/null
        E2E_SCALE=1
    else
        echo "Xft.dpi: $dpi" | xrdb -load -
        E2E_SCALE=$(((dpi + 48) / 96))
    fi
    e2e_start_tikmer
    e2e_record_session
    e2e_save_as 2 "$out/at-$dpi"
    e2e_wait_for_file "$out/at-$dpi.jpg"
    e2e_click Zamknij
    e2e_wait_exit 10 > /dev/null || fail "at $dpi: the program did not end cleanly"

    local width height t
    read -r width height < <(identify -format '%w %h\n' "$out/at-$dpi.jpg")
    [ "$width" = 560 ] || fail "at $dpi: the picture is $width wide"
    # Two rows of text height t give (t + 8) * 2 + t + 32 pixels.
    t=$(((height - 48) / 3))
    [ $((3 * t + 48)) = "$height" ] || fail "at $dpi: height $height does not fit two rows"
    # The three pixels left of each column are white in every line: no text runs into the column.
    local column darkest
    for column in 90 220; do
        darkest=$(convert "$out/at-$dpi.jpg" -crop "3x${height}+$((column - 3))+0" +repage -colorspace Gray \
            -format '%[fx:int(255*minima)]' info:)
        [ "$darkest" -ge 128 ] || fail "at $dpi: text runs into the column at $column (grey $darkest)"
    done
    text_height=$t
}

declare -A height
for dpi in none 96 120 144 192; do
    picture_text_height "$dpi"
    height[$dpi]=$text_height
    echo "text height at $dpi: ${height[$dpi]}"
done

[ "${height[96]}" = "${height[none]}" ] || fail "at 96: ${height[96]}, with none set: ${height[none]}"
[ "${height[120]}" -ge "${height[96]}" ] && [ "${height[144]}" -ge "${height[120]}" ] &&
    [ "${height[192]}" -ge "${height[144]}" ] ||
    fail "the text gets lower as the resolution rises: 96 ${height[96]}, 120 ${height[120]}, 144 ${height[144]}, 192 ${height[192]}"
[ "${height[144]}" -gt "${height[96]}" ] && [ "${height[192]}" -gt "${height[96]}" ] ||
    fail "the text is no higher at 144 (${height[144]}) or 192 (${height[192]}) than at 96 (${height[96]})"
echo "export at the desktop's resolution: ok"
