#!/usr/bin/env bash
# Installs the Debian 12 packages that cross-building Tikmer for Windows and testing it under Wine need.
# Does nothing when everything is already there.
set -euo pipefail

packages=(
    # The cross compilers with the POSIX thread model (std::thread, std::mutex) and their binutils.
    gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev
    libz-mingw-w64-dev
    # libjpeg-turbo's SIMD code, which the Linux package has too.
    nasm
    # Fetching, checking and unpacking the source packages of libpng, libjpeg-turbo and libdeflate.
    dpkg-dev debian-archive-keyring xz-utils
    cmake ninja-build
    # GoogleTest's sources (/usr/src/googletest), built with the tests for Windows.
    googletest
    # Wine's desktop needs an X display: Xvfb for the tests, and xdpyinfo to see that it is up.
    wine wine64 xvfb x11-utils
    # Wine's X11 driver loads these when it runs (alpha blending, input, screen size, cursors); the
    # package only recommends them. Tahoma and the other fonts of Wine.
    libxrender1 libxrandr2 libxi6 libxcursor1 libxfixes3 libxinerama1 libxcomposite1 fonts-wine
    nsis
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
