#!/usr/bin/env bash
# The Windows tier: cross-builds the Windows targets (scripts/build-windows.sh) and runs their tests
# under Wine (CTest label windows), in a throwaway Wine prefix with one persistent wineserver and one
# Xvfb display for the whole run. Extra arguments go to CTest. TIKMER_WINDOWS_ARCH=i686 runs the 32-bit
# build's tier in a 32-bit prefix under 32-bit Wine; its installer tests need the 64-bit build too.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=windows-arch.sh
source "$root/scripts/windows-arch.sh"
export TIKMER_WINDOWS_ARCH=$tikmer_windows_arch
build_dir=$tikmer_windows_build_dir

bash "$root/scripts/install-windows-deps.sh"

# The 32-bit tier asks the machine first. Where the kernel runs no 32-bit program, 32-bit Wine cannot
# start: the tier still builds and packs everything and reads what ships without running it (the tests
# labelled windows_static), and counts the tests that need Wine as skipped.
if [ "$tikmer_windows_arch" = i686 ]; then
    i386_status=0
    i386_line=$(bash "$root/scripts/i386-check.sh") || i386_status=$?
    if [ "$i386_status" -eq 1 ]; then
        echo "The 32-bit Windows tier skips its tests under Wine: $i386_line."
        export TIKMER_WINE_UNAVAILABLE=$i386_line
        bash "$root/scripts/build-windows.sh"
        cd "$build_dir"
        ctest --output-on-failure --timeout 600 -L windows_static "$@"
        scripts=$(ctest -N -LE windows_static "$@" | sed -n 's/^Total Tests: //p')
        programs=$(find . -name '*]_include.cmake' | wc -l)
        echo "The 32-bit Windows tier skipped ${scripts:-0} scripted tests and the cases of $programs test" \
            "programs, which need 32-bit Wine: $i386_line."
        exit 0
    elif [ "$i386_status" -ne 0 ]; then
        echo "$i386_line" >&2
        exit 1
    fi
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/tikmer-windows-tier.XXXXXX")
export TIKMER_WINEPREFIX=$work/prefix
XVFB_PID=""
finish() {
    bash "$root/scripts/wine-session.sh" stop || true
    if [ -n "$XVFB_PID" ]; then
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap finish EXIT

# Wine shows its desktop, which the screen's device context belongs to, on an X display; without one
# every program that asks for the screen waits ten seconds for a desktop that never comes.
# shellcheck source=../tests/support/start_xvfb.sh
source "$root/tests/support/start_xvfb.sh"
start_xvfb "$work"
bash "$root/scripts/wine-session.sh" start

bash "$root/scripts/build-windows.sh"
cd "$build_dir"
# Now and then Wine fails to start a program at all: it exits at once, with no output and before the
# program's first line runs. Such a test runs once more; a test that fails twice fails.
ctest --output-on-failure --timeout 600 --parallel "$(nproc)" --repeat until-pass:2 "$@"
