#!/usr/bin/env bash
# Installs what is missing, builds Tikmer and runs every test tier: unit, ui, e2e and install on Linux,
# then the Windows tiers (scripts/test-windows.sh: the 64-bit and the 32-bit Windows builds' tests under
# Wine). Extra arguments go to every CTest run. Fails when either fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${TIKMER_BUILD_DIR:-$root/build}
bash "$root/scripts/build.sh"
status=0
(cd "$build_dir" && ctest --output-on-failure --timeout 600 "$@") || status=1
# The Windows tier compares its outputs with those of the Linux build above.
TIKMER_BUILD_DIR=$build_dir bash "$root/scripts/test-windows.sh" "$@" || status=1
# The 32-bit Windows build under 32-bit Wine: its unit and cross-output tests, the window, the laps and
# both exports, and the installers, MSI packages and signing of both builds. The hover, minimise and
# high-resolution checks depend on no processor, and the 64-bit tier above runs them.
TIKMER_BUILD_DIR=$build_dir TIKMER_WINDOWS_ARCH=i686 bash "$root/scripts/test-windows.sh" \
    -E 'windows_e2e_(hover|minimise_openbox|dpi|skin_openbox)_test' "$@" || status=1
exit $status
