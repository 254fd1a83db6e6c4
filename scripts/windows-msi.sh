#!/usr/bin/env bash
# Builds the MSI package of a built tikmer.exe with wixl (packaging/windows/tikmer.wxs):
#
#   bash scripts/windows-msi.sh PROGRAM.exe x64|x86 VERSION OUTPUT.msi
#
# scripts/windows-packages.sh calls it for both programs, and the MSI test with the program it tests.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
script=$(basename "$0")

if [ $# -ne 4 ]; then
    echo "usage: $script PROGRAM.exe x64|x86 VERSION OUTPUT.msi" >&2
    exit 2
fi
program=$1
arch=$2
version=$3
output=$4
fail() {
    echo "$script: $*" >&2
    exit 1
}
[ -f "$program" ] || fail "the program $program is missing; build it with scripts/build-windows.sh"
case "$arch" in
x64 | x86) ;;
*) fail "the architecture $arch is neither x64 nor x86" ;;
esac
[[ "$version" =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "the version $version is not of the form 1.2.3"
command -v wixl >/dev/null || fail "wixl is missing; run scripts/install-windows-deps.sh"

mkdir -p "$(dirname "$output")"
output=$(realpath "$output")
# wixl finds the files that the package names relative to the folder it runs in.
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cp "$program" "$stage/tikmer.exe"
cp "$root/assets/icon/tikmer.ico" "$stage/tikmer.ico"
cp "$root/LICENSE" "$stage/LICENSE.txt"
if ! (cd "$stage" && wixl -a "$arch" -D Version="$version" -D Arch="$arch" -D Program=tikmer.exe \
    -D Icon=tikmer.ico -D License=LICENSE.txt -o "$output" "$root/packaging/windows/tikmer.wxs") >"$stage/log" 2>&1; then
    cat "$stage/log" >&2
    rm -f "$output"
    fail "wixl could not build $output"
fi
