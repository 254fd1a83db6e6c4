#!/usr/bin/env bash
# Sourced by the install scripts: sets debian_release to the Debian release whose package names this
# machine takes, bookworm (Debian 12) or trixie (Debian 13), read from /etc/os-release
# (TIKMER_OS_RELEASE names another file). Any other release takes the newest known set, and says so.
os_release=${TIKMER_OS_RELEASE:-/etc/os-release}
codename=$(. "$os_release" 2>/dev/null && echo "${VERSION_CODENAME:-}")
version=$(. "$os_release" 2>/dev/null && echo "${VERSION_ID:-}")
case "$codename/$version" in
bookworm/* | */12) debian_release=bookworm ;;
trixie/* | */13) debian_release=trixie ;;
*)
    debian_release=trixie
    echo "Unknown release '${codename:-$version}' in $os_release: using Debian 13 (trixie)'s package names." >&2
    ;;
esac
unset os_release codename version
