#!/usr/bin/env bash
# The store's item list as the build reads it: a well-formed list gives the tool's arguments and the
# header's rows, and every kind of bad line stops the configuration with a message that names it.
#
#   CMAKE=path/to/cmake bash stored_pictures_list_test.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
cmake=${CMAKE:-cmake}
failures=0

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/assets" "$work/assets/folder"
printf 'x' >"$work/assets/a.png"
printf 'y' >"$work/assets/b b.bmp"
printf 'z' >"$work/assets/c.bmp"
cat >"$work/driver.cmake" <<'DRIVER'
cmake_minimum_required(VERSION 3.25)
include(${ROOT}/TikmerKod/description/StoredPictures.cmake)
read_stored_pictures(${LIST} ${ASSETS})
message("arguments: ${stored_picture_arguments}")
message("count: ${stored_picture_count}")
message("rows:\n${stored_picture_rows}")
DRIVER

# read LIST_TEXT: runs the build's reader on a list with this text; its messages in $output.
read_list() {
    printf '%b' "$1" >"$work/list.txt"
    output=$("$cmake" -DROOT="$root" -DLIST="$work/list.txt" -DASSETS="$work/assets" -P "$work/driver.cmake" 2>&1)
}

# A list with comments, blank lines, tabs and the four levels.
if read_list '# the items\n\ntlo\tc.bmp  max\n  punkt a.png default\nhand a.png none\nfast c.bmp fastest\n'; then
    for expected in 'arguments: tlo=c.bmp:max;punkt=a.png:default;hand=a.png:none;fast=c.bmp:fastest' \
        'count: 4' '{"tlo", "c.bmp", TCompressionLevel::clMax},' '{"fast", "c.bmp", TCompressionLevel::clFastest},'; do
        if ! grep -qF -- "$expected" <<<"$output"; then
            echo "FAIL: a good list: no \"$expected\" in:"
            echo "$output"
            failures=$((failures + 1))
        fi
    done
else
    echo "FAIL: a good list was refused:"
    echo "$output"
    failures=$((failures + 1))
fi

# Bad lists: the text of the list, then what the message must say.
while IFS='|' read -r what text message; do
    if read_list "$text"; then
        echo "FAIL: $what was taken: $output"
        failures=$((failures + 1))
    elif ! grep -qF -- "$message" <<<"$output"; then
        echo "FAIL: $what: no \"$message\" in:"
        echo "$output"
        failures=$((failures + 1))
    fi
done <<'CASES'
an unknown level|tlo c.bmp strongest\n|"tlo c.bmp strongest" is not an item
a missing level|tlo c.bmp\n|"tlo c.bmp" is not an item
a trailing comment|tlo c.bmp max # packed hard\n|"tlo c.bmp max # packed hard" is not an item
a name with the tool's separator|t=lo c.bmp max\n|"t=lo c.bmp max" is not an item
a file with a quote|tlo c".bmp max\n|is not an item
a file name with a space|tlo b b.bmp max\n|"tlo b b.bmp max" is not an item
an item listed twice|tlo c.bmp max\npunkt a.png none\ntlo a.png none\n|the item tlo is listed twice
a missing file|tlo c.bmp max\npunkt d.png none\n|the item punkt names d.png, which
a folder for a file|tlo folder none\n|the item tlo names folder, which
a list of comments only|# nothing yet\n\n|lists no item
CASES

[ "$failures" -eq 0 ] && echo "the store's item list: every case as expected"
exit $((failures > 0))
