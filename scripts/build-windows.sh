#!/usr/bin/env bash
# Cross-builds Tikmer for Windows with MinGW-w64 into its own build folder: the program tikmer.exe, the
# asset store tool dane.exe and their tests. Extra arguments go to CMake. Building runs no Windows
# program and needs no Wine: the artwork is packed by the asset store tool built for this machine, and
# the tests are listed when they run.
#
#   TIKMER_WINDOWS_ARCH       x86_64 (64-bit, the default) or i686 (32-bit)
#   TIKMER_WINDOWS_BUILD_DIR  the build folder (default: build-windows, or build-windows-i686)
#   TIKMER_WINDOWS_DEPS       the folder of the static libpng, libjpeg-turbo and libdeflate, built once
#                             from Debian's source packages (default:
#                             ~/.cache/tikmer/windows-libraries-<arch>)
#   TIKMER_WINDOWS_X64_BUILD_DIR  for the 32-bit build: the 64-bit one, whose program its installer
#                             tests also pack (default: build-windows)
#   TIKMER_BUILD_DIR          the Linux build, whose outputs the Windows tier compares with its own
#   TIKMER_WERROR=ON          warnings are errors
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=windows-arch.sh
source "$root/scripts/windows-arch.sh"
build_dir=$tikmer_windows_build_dir
deps=$tikmer_windows_deps
native_build_dir=${TIKMER_BUILD_DIR:-$root/build}

bash "$root/scripts/install-windows-deps.sh"
mkdir -p "$deps"
# Builds in other work trees may share the folder; one builds the libraries, the others wait for it.
(
    flock 9
    bash "$root/scripts/windows-libraries.sh" "$deps" "$tikmer_windows_arch"
) 9>"$deps.lock"

# CMake keeps the libraries it found in its cache; where they lie outside the folder asked for now, the
# build is configured afresh.
fresh=()
found=$(sed -n 's/^PNG_PNG_INCLUDE_DIR:PATH=//p' "$build_dir/CMakeCache.txt" 2>/dev/null || true)
if [ -n "$found" ] && [ "$found" != "$deps/include" ]; then
    fresh=(--fresh)
fi
# The 32-bit build's installer tests also pack the 64-bit program.
arch_options=()
if [ "$tikmer_windows_arch" = i686 ]; then
    arch_options=(-DTIKMER_WINDOWS_X64_BUILD_DIR="${TIKMER_WINDOWS_X64_BUILD_DIR:-$root/build-windows}")
fi
cmake "${fresh[@]}" -S "$root" -B "$build_dir" -G Ninja "${arch_options[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/mingw-w64-$tikmer_windows_arch.cmake" \
    -DTIKMER_WINDOWS_DEPS="$deps" \
    -DTIKMER_NATIVE_BUILD_DIR="$native_build_dir" \
    -DTIKMER_BENCH=OFF \
    -DTIKMER_WERROR="${TIKMER_WERROR:-OFF}" "$@"
cmake --build "$build_dir"
