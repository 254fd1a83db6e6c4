#!/usr/bin/env bash
# Installs what is missing, builds the program and makes the Debian package tikmer_<version>_<arch>.deb
# in the build folder's packages/ (or TIKMER_PACKAGE_DIR). Extra arguments go to CMake.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${TIKMER_BUILD_DIR:-$root/build}
package_dir=${TIKMER_PACKAGE_DIR:-$build_dir/packages}
TIKMER_BUILD_TARGETS=tikmer bash "$root/scripts/build.sh" "$@"
mkdir -p "$package_dir"
cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$package_dir"
rm -rf "$package_dir/_CPack_Packages"
ls -1 "$package_dir"/tikmer_*.deb
