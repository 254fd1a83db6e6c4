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
    # The installer.
    nsis
    # The e2e tier drives tikmer.exe from X: clicks and keys, the root's colour, root screenshots
    # (ImageMagick's import), and one run under a window manager.
    xdotool x11-xserver-utils imagemagick openbox
)

exec bash "$(dirname "$0")/apt-install-missing.sh" "${packages[@]}"
