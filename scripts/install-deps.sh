#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Tikmer need, by their names in this
# machine's release (Debian 12 or 13). Does nothing when everything is already there.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config clang clang-format
    qt6-base-dev qt6-base-private-dev libwayland-dev qt6-translations-l10n libpng-dev zlib1g-dev libjpeg-dev libdeflate-dev libfontconfig-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-wine fonts-liberation fontconfig locales
    xvfb xdotool imagemagick x11-utils x11-xserver-utils libjpeg-turbo-progs
    openbox mutter dbus-daemon weston xwayland qt6-wayland at-spi2-core python3-pyatspi
    desktop-file-utils appstream dpkg-dev file
    xfwm4 kwin-x11 kwin-wayland sway grim
    lintian groff-base python3-gi libxcb1-dev
)

# shellcheck source=debian-release.sh
source "$(dirname "$0")/debian-release.sh"
case $debian_release in
# The sanitizer and libFuzzer runtimes of the release's default clang (fuzz/run.sh).
bookworm) packages+=(libclang-rt-14-dev) ;;
trixie) packages+=(libclang-rt-19-dev) ;;
esac

exec bash "$(dirname "$0")/apt-install-missing.sh" "${packages[@]}"
