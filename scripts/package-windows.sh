#!/usr/bin/env bash
# Builds the Windows installer: cross-builds the project (scripts/build-windows.sh, extra arguments go
# to CMake), then packs tikmer.exe with NSIS into <build folder>/packages/tikmer-<version>-setup.exe
# (scripts/windows-installer.sh) and prints the paths of the program and the installer.
#
#   TIKMER_WINDOWS_BUILD_DIR  the build folder (default: build-windows)
#   TIKMER_WINDOWS_EXE        the program to pack (default: <build folder>/app/tikmer.exe)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${TIKMER_WINDOWS_BUILD_DIR:-$root/build-windows}
export TIKMER_WINDOWS_BUILD_DIR=$build_dir

bash "$root/scripts/build-windows.sh" "$@"

program=${TIKMER_WINDOWS_EXE:-$build_dir/app/tikmer.exe}
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")
[ -n "$version" ] || {
    echo "package-windows.sh: no project version in $build_dir/CMakeCache.txt" >&2
    exit 1
}
installer=$build_dir/packages/tikmer-$version-setup.exe
bash "$root/scripts/windows-installer.sh" "$program" "$version" "$installer"
echo "program:   $(realpath "$program")"
echo "installer: $installer"
