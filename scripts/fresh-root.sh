#!/usr/bin/env bash
# Runs a command in a fresh Debian root, as on a new machine: the root is made with debootstrap when it
# is missing, the repository's committed HEAD is cloned into it (/root/tikmer, the command's working
# folder; a later run moves that clone to the new HEAD and keeps its untracked build folders), and the
# command runs there under chroot with /proc, /sys, /dev, /dev/pts and /dev/shm mounted, as root, with
# a bare environment: no session bus, no display, no runtime folder. dbus-x11, which would start a
# session bus for whoever asks, is kept out of the root. Must run as root.
#
#     bash scripts/fresh-root.sh bookworm|trixie ROOTDIR [-- COMMAND...]   # default: bash -l
#
# TIKMER_DEBIAN_MIRROR names the mirror (default http://deb.debian.org/debian).
set -euo pipefail

usage() {
    echo "usage: $0 bookworm|trixie|RELEASE ROOTDIR [-- COMMAND...]" >&2
    exit 2
}
[ $# -ge 2 ] || usage
release=$1
target=$2
shift 2
if [ $# -gt 0 ]; then
    [ "$1" = -- ] || usage
    shift
fi
[ $# -gt 0 ] || set -- bash -l
[ "$(id -u)" -eq 0 ] || { echo "$0: chroot and mount need root" >&2; exit 1; }

repository=$(cd "$(dirname "$0")/.." && pwd)
mirror=${TIKMER_DEBIAN_MIRROR:-http://deb.debian.org/debian}
mkdir -p "$target"
target=$(cd "$target" && pwd)

if [ ! -e "$target/etc/os-release" ]; then
    bash "$repository/scripts/apt-install-missing.sh" debootstrap
    debootstrap "$release" "$target" "$mirror"
fi
# The root's release must be the one asked for: a bookworm root passed as trixie proves nothing.
codename=$(. "$target/etc/os-release" && echo "${VERSION_CODENAME:-}")
[ "$codename" = "$release" ] || { echo "$0: $target holds $codename, not $release" >&2; exit 1; }

# Name resolution for apt inside the root, and no service started by a package's installation: a
# daemon left running in the root would outlive the command and hold its mounts.
cp /etc/resolv.conf "$target/etc/resolv.conf"
printf '#!/bin/sh\nexit 101\n' > "$target/usr/sbin/policy-rc.d"
chmod 0755 "$target/usr/sbin/policy-rc.d"
# dbus-x11 would let a program without a bus start one of its own; apt may never install it here.
if chroot "$target" dpkg-query -W -f='${Status}' dbus-x11 2>/dev/null | grep -q "install ok installed"; then
    echo "$0: dbus-x11 is installed in $target; this root is not fresh" >&2
    exit 1
fi
printf 'Package: dbus-x11\nPin: release *\nPin-Priority: -1\n' > "$target/etc/apt/preferences.d/no-dbus-x11"

# The committed HEAD, not the work tree's uncommitted state.
if [ -d "$target/root/tikmer/.git" ]; then
    git -C "$target/root/tikmer" fetch --quiet "$repository" HEAD
    git -C "$target/root/tikmer" checkout --quiet --force --detach FETCH_HEAD
else
    git clone --quiet "$repository" "$target/root/tikmer"
fi
echo "$target: $(. "$target/etc/os-release" && echo "$PRETTY_NAME"), Tikmer at $(git -C "$target/root/tikmer" rev-parse --short HEAD)"

mounted=()
unmount_all() {
    local i
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount "${mounted[i]}" 2>/dev/null || umount --lazy "${mounted[i]}" || true
    done
}
trap unmount_all EXIT
# Each run mounts its own layer over whatever another run in the same root has mounted there, and
# takes the topmost layer away at its end: the layers are alike, so every run that is left keeps one.
mount_in_root() {
    local point=$target$1
    shift
    mkdir -p "$point"
    mount "$@" "$point"
    mounted+=("$point")
}
mount_in_root /proc -t proc proc
mount_in_root /sys --bind /sys
mount_in_root /dev --bind /dev
# What is mounted under the root's /dev afterwards must stay out of the machine's /dev.
mount --make-private "$target/dev"
mount_in_root /dev/pts --bind /dev/pts
mount_in_root /dev/shm -t tmpfs -o mode=1777,nosuid,nodev shm

status=0
chroot "$target" /usr/bin/env -i HOME=/root USER=root LOGNAME=root SHELL=/bin/bash TERM="${TERM:-dumb}" \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    bash -c 'cd /root/tikmer && exec "$@"' fresh-root "$@" || status=$?
exit $status
