#!/usr/bin/env bash
# Installs what is missing, builds Tikmer and runs every test tier: unit, ui, e2e and install on Linux,
# then the Windows tier (scripts/test-windows.sh: the Windows build's tests under Wine). Extra arguments
# go to both CTest runs. Fails when either fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${TIKMER_BUILD_DIR:-$root/build}
bash "$root/scripts/build.sh"
status=0
(cd "$build_dir" && ctest --output-on-failure --timeout 600 "$@") || status=1
# The Windows tier compares its outputs with those of the Linux build above.
TIKMER_BUILD_DIR=$build_dir bash "$root/scripts/test-windows.sh" "$@" || status=1
exit $status
