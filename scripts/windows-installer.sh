#!/usr/bin/env bash
# Builds the Windows installer of a built tikmer.exe with NSIS (packaging/windows/tikmer.nsi):
#
#   bash scripts/windows-installer.sh PROGRAM.exe VERSION OUTPUT-setup.exe
#
# scripts/package-windows.sh calls it after the build, and the installer test with the program it tests.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
script=$(basename "$0")

if [ $# -ne 3 ]; then
    echo "usage: $script PROGRAM.exe VERSION OUTPUT-setup.exe" >&2
    exit 2
fi
program=$1
version=$2
output=$3
fail() {
    echo "$script: $*" >&2
    exit 1
}
[ -f "$program" ] || fail "the program $program is missing; build it with scripts/build-windows.sh"
[[ "$version" =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "the version $version is not of the form 1.2.3"
command -v makensis >/dev/null || fail "makensis is missing; run scripts/install-windows-deps.sh"

program=$(realpath "$program")
mkdir -p "$(dirname "$output")"
output=$(realpath "$output")
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# makensis prints every step; its log is shown only when it fails.
if ! makensis -NOCD -INPUTCHARSET UTF8 -V2 \
    -DVERSION="$version" -DPROGRAM="$program" -DICON="$root/assets/icon/tikmer.ico" -DLICENSE="$root/LICENSE" -DOUTFILE="$output" \
    "$root/packaging/windows/tikmer.nsi" >"$log" 2>&1; then
    cat "$log" >&2
    fail "makensis could not build $output"
fi
