#!/usr/bin/env bash
# Installs the Debian packages that cross-building Tikmer for Windows and testing it under Wine need,
# whose names Debian 12 and 13 share. Does nothing when everything is already there.
set -euo pipefail

packages=(
    # The cross compilers with the POSIX thread model (std::thread, std::mutex) and their binutils.
    gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev
    # The same for 32-bit Windows.
    gcc-mingw-w64-i686-posix g++-mingw-w64-i686-posix binutils-mingw-w64-i686 mingw-w64-i686-dev
    libz-mingw-w64-dev
    # libjpeg-turbo's SIMD code, which the Linux package has too.
    nasm
    # Fetching, checking and unpacking the source packages of libpng, libjpeg-turbo and libdeflate.
    dpkg-dev debian-archive-keyring xz-utils
    cmake ninja-build
    # The asset store tool for this machine, which packs the artwork while the Windows build builds.
    g++ zlib1g-dev qt6-base-dev
    # GoogleTest's sources (/usr/src/googletest), built with the tests for Windows.
    googletest
    # Wine's desktop needs an X display: Xvfb for the tests, and xdpyinfo to see that it is up.
    wine wine64 xvfb x11-utils
    # Wine's X11 driver loads these when it runs (alpha blending, input, screen size, cursors); the
    # package only recommends them. Tahoma and the other fonts of Wine.
    libxrender1 libxrandr2 libxi6 libxcursor1 libxfixes3 libxinerama1 libxcomposite1 fonts-wine
    # The installers: NSIS, MSI packages (wixl, and msiinfo and msiextract to read them back), code
    # signing and the throwaway certificate of its test; 7z reads the installer's contents back.
    nsis msitools wixl osslsigncode openssl p7zip-full
    # The e2e tier drives tikmer.exe from X: clicks and keys, the root's colour, root screenshots
    # (ImageMagick's import), and one run under a window manager.
    xdotool x11-xserver-utils imagemagick openbox
)

# 32-bit Wine, for the 32-bit build's tests in a 32-bit prefix, and for 32-bit programs in a 64-bit one:
# only where the kernel runs 32-bit programs at all. Elsewhere the packages' own install steps fail, and
# the 32-bit tier says that it skips its tests (scripts/test-windows.sh). wine32 is a package of the i386
# architecture, which dpkg must know before apt can find it.
here=$(dirname "$0")
i386_status=0
i386_line=$(bash "$here/i386-check.sh") || i386_status=$?
if [ "$i386_status" -ne 1 ]; then
    packages+=(wine32:i386)
    if ! dpkg --print-foreign-architectures | grep -qx i386; then
        sudo=""
        [ "$(id -u)" -eq 0 ] || sudo="sudo"
        $sudo dpkg --add-architecture i386
    fi
else
    echo "$i386_line; 32-bit Wine is not installed" >&2
fi

exec bash "$here/apt-install-missing.sh" "${packages[@]}"
