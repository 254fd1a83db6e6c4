#!/usr/bin/env bash
# Runs a Windows program under Wine and exits with its exit status:
#
#   bash scripts/wine-run.sh PROGRAM.exe [ARGUMENTS...]
#
# The toolchain file cmake/toolchains/mingw-w64-x86_64.cmake names it as CMAKE_CROSSCOMPILING_EMULATOR,
# so CTest runs every test of the Windows build through it. The prefix is TIKMER_WINEPREFIX, created on
# first use; start a session (scripts/wine-session.sh) around a test run to keep one wineserver for all.
# Programs that open windows need an X server in DISPLAY; without one Wine still runs console programs,
# but creating a window fails.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# Where this machine cannot run the program at all (the 32-bit tier on a kernel that runs no 32-bit
# program, scripts/test-windows.sh), TIKMER_WINE_UNAVAILABLE says why: a test program's list of tests is
# empty, and anything else fails with that reason.
if [ -n "${TIKMER_WINE_UNAVAILABLE:-}" ]; then
    [ "${2:-}" = --gtest_list_tests ] && exit 0
    echo "wine-run.sh: not run: $TIKMER_WINE_UNAVAILABLE" >&2
    exit 1
fi
source "$here/wine-session.sh"
[ -f "$tikmer_wine_prefix/.tikmer-ready" ] || bash "$here/wine-session.sh" prepare
tikmer_wine_environment
exec "$tikmer_wine_loader" "$@"
