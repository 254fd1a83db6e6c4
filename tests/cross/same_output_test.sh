#!/usr/bin/env bash
# The same inputs give the same files on Linux and on Windows. Runs CrossOutput of the Linux build and
# of the Windows build (under Wine), then compares what they wrote: the store, the text export and the
# JPEG of a bitmap byte for byte, and the program's store that each build packed from assets/ (the
# Windows build packs it with the tool built for the machine it builds on, so the Windows dane.exe packs
# the same items here and must give the same bytes); the Linux build's CrossLayout then compares the
# exported pictures by size and the place of their text.
#
#   LINUX_TESTS=... WINDOWS_TESTS=... EMULATOR=... LINUX_STORE=... WINDOWS_STORE=... WINDOWS_DANE=...
#   STORE_ARGUMENTS=... ASSETS=... same_output_test.sh
#
# Exits with 77, which CTest reports as skipped, where the Linux build is missing.
set -euo pipefail

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

if [ ! -x "$LINUX_TESTS" ] || [ ! -f "$LINUX_STORE" ]; then
    echo "the Linux build ($LINUX_TESTS) is missing; build it first with scripts/build.sh"
    exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

QT_QPA_PLATFORM=offscreen TIKMER_CROSS_OUTPUT="$work/linux" "$LINUX_TESTS" --gtest_filter='CrossOutput.*' \
    >"$work/linux.log" 2>&1 || {
    cat "$work/linux.log"
    fail "the Linux build could not write its samples"
}
# Wine's drive Z: is the Linux root.
TIKMER_CROSS_OUTPUT="Z:$work/windows" "$EMULATOR" "$WINDOWS_TESTS" --gtest_filter='CrossOutput.*' \
    >"$work/windows.log" 2>&1 || {
    cat "$work/windows.log"
    fail "the Windows build could not write its samples"
}

for file in store.dane laps.txt bitmap.jpg; do
    cmp "$work/linux/$file" "$work/windows/$file" || fail "$file differs between Linux and Windows"
done
cmp "$LINUX_STORE" "$WINDOWS_STORE" || fail "the program's store differs between Linux and Windows"
mapfile -t store_arguments <"$STORE_ARGUMENTS"
(cd "$ASSETS" && "$EMULATOR" "$WINDOWS_DANE" pack "Z:$work/windows-program.dane" "${store_arguments[@]}") \
    >"$work/dane.log" 2>&1 || {
    cat "$work/dane.log"
    fail "the Windows dane.exe could not pack the program's store"
}
cmp "$work/windows-program.dane" "$WINDOWS_STORE" || fail "the Windows dane.exe packs the program's store otherwise"

TIKMER_CROSS_LINUX="$work/linux" TIKMER_CROSS_WINDOWS="$work/windows" QT_QPA_PLATFORM=offscreen \
    "$LINUX_TESTS" --gtest_filter='CrossLayout.*' >"$work/layout.log" 2>&1 || {
    cat "$work/layout.log"
    fail "the exported pictures differ in size or layout"
}
grep -q '^\[  PASSED  \] 1 test' "$work/layout.log" || {
    cat "$work/layout.log"
    fail "the layout comparison did not run"
}
echo "Linux and Windows write the same store, text and JPEG bytes, and pictures of the same layout"
