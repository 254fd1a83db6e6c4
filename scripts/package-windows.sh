#!/usr/bin/env bash
# Builds everything that ships for Windows: cross-builds the 64-bit and the 32-bit program
# (scripts/build-windows.sh; extra arguments go to CMake), then strips them, keeps their debug information
# beside them, and packs the NSIS installer of both and an MSI package of each (scripts/windows-packages.sh)
# into <64-bit build folder>/packages, signing all of it when a certificate is given
# (scripts/windows-sign.sh: TIKMER_SIGNING_CERTIFICATE, TIKMER_SIGNING_PASSWORD_FILE). Prints the paths.
#
#   TIKMER_WINDOWS_BUILD_DIR       the 64-bit build folder (default: build-windows)
#   TIKMER_WINDOWS_I686_BUILD_DIR  the 32-bit build folder (default: build-windows-i686)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
x64_build=${TIKMER_WINDOWS_BUILD_DIR:-$root/build-windows}
x86_build=${TIKMER_WINDOWS_I686_BUILD_DIR:-$root/build-windows-i686}

TIKMER_WINDOWS_ARCH=x86_64 TIKMER_WINDOWS_BUILD_DIR=$x64_build bash "$root/scripts/build-windows.sh" "$@"
TIKMER_WINDOWS_ARCH=i686 TIKMER_WINDOWS_BUILD_DIR=$x86_build TIKMER_WINDOWS_X64_BUILD_DIR=$x64_build \
    bash "$root/scripts/build-windows.sh" "$@"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$x64_build/CMakeCache.txt")
[ -n "$version" ] || {
    echo "package-windows.sh: no project version in $x64_build/CMakeCache.txt" >&2
    exit 1
}
packages=$x64_build/packages
bash "$root/scripts/windows-packages.sh" "$x64_build" "$x86_build" "$version" "$packages"
echo "programs:   $packages/x64/tikmer.exe $packages/x86/tikmer.exe $packages/x64/dane.exe $packages/x86/dane.exe"
echo "debug:      $packages/debug/"
echo "installer:  $packages/tikmer-$version-setup.exe"
echo "MSI:        $packages/tikmer-$version-x64.msi $packages/tikmer-$version-x86.msi"
