#!/usr/bin/env bash
# Builds the Windows installer of the 64-bit and the 32-bit tikmer.exe with NSIS
# (packaging/windows/tikmer.nsi):
#
#   bash scripts/windows-installer.sh PROGRAM64.exe PROGRAM32.exe VERSION OUTPUT-setup.exe
#
# scripts/windows-packages.sh calls it with the stripped programs, and the installer tests with the
# programs they test. When a certificate is given (scripts/windows-sign.sh), the uninstaller that the
# installer carries is signed before it is packed; the installer itself is signed by the caller.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
script=$(basename "$0")

if [ $# -ne 4 ]; then
    echo "usage: $script PROGRAM64.exe PROGRAM32.exe VERSION OUTPUT-setup.exe" >&2
    exit 2
fi
program64=$1
program32=$2
version=$3
output=$4
fail() {
    echo "$script: $*" >&2
    exit 1
}
for program in "$program64" "$program32"; do
    [ -f "$program" ] || fail "the program $program is missing; build it with scripts/build-windows.sh"
done
[[ "$version" =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "the version $version is not of the form 1.2.3"
command -v makensis >/dev/null || fail "makensis is missing; run scripts/install-windows-deps.sh"

program64=$(realpath "$program64")
program32=$(realpath "$program32")
mkdir -p "$(dirname "$output")"
output=$(realpath "$output")
signing=()
if [ -n "${TIKMER_SIGNING_CERTIFICATE:-}${TIKMER_SIGNING_PASSWORD_FILE:-}" ]; then
    signing=(-DSIGN_UNINSTALLER="bash '$root/scripts/windows-sign.sh'")
fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# makensis prints every step; its log is shown only when it fails.
if ! makensis -NOCD -INPUTCHARSET UTF8 -V2 \
    -DVERSION="$version" -DPROGRAM64="$program64" -DPROGRAM32="$program32" \
    -DICON="$root/assets/icon/tikmer.ico" -DLICENSE="$root/LICENSE" -DOUTFILE="$output" "${signing[@]}" \
    "$root/packaging/windows/tikmer.nsi" >"$log" 2>&1; then
    cat "$log" >&2
    fail "makensis could not build $output"
fi
