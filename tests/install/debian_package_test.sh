#!/usr/bin/env bash
# Builds the Debian package with CPack and checks its control fields and contents: the library
# dependencies computed from the program, the fonts and the Wayland platform it opens by name, and the
# installed files with their owners and modes.
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cpack -G DEB --config "$TIKMER_BUILD_DIR/CPackConfig.cmake" -B "$work" > "$work/cpack.log" 2>&1 ||
    fail "cpack failed: $(cat "$work/cpack.log")"
shopt -s nullglob
packages=("$work"/tikmer_"$TIKMER_VERSION"_*.deb)
[ ${#packages[@]} = 1 ] || fail "expected one tikmer_${TIKMER_VERSION}_<arch>.deb, found: $(ls "$work")"
deb=${packages[0]}

field() {
    dpkg-deb -f "$deb" "$1"
}
[ "$(field Package)" = tikmer ] || fail "package name '$(field Package)'"
[ "$(field Version)" = "$TIKMER_VERSION" ] || fail "package version '$(field Version)'"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "architecture '$(field Architecture)'"
[ -n "$(field Maintainer)" ] || fail "no maintainer"
[ "$(field Description | wc -l)" -gt 1 ] || fail "no long description"
field Description | awk 'length > 80 {exit 1}' || fail "description lines longer than 80 characters"
depended=$(field Depends | tr ',' '\n' | sed 's/(.*//; s/ //g')
depends_on() {
    grep -qxF "$1" <<< "$depended" || fail "Depends lacks $1: $(field Depends)"
}
depends_on fonts-wine
depends_on fonts-liberation
# Qt's Wayland platform, which the program asks for in a Wayland session.
depends_on qt6-wayland

dpkg-deb -x "$deb" "$work/tree"
program="$work/tree/usr/bin/tikmer"
file "$program" | grep -q ', stripped' || fail "the packaged program is not stripped"
# Every library the program links to directly must come from a package it depends on.
needed=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
[ -n "$needed" ] || fail "the packaged program names no libraries"
for library in $needed; do
    path=$(ldd "$program" | awk -v name="$library" '$1 == name {print $3}')
    [ -n "$path" ] || fail "$library is not found on this machine"
    owner=""
    for candidate in "$path" "$(realpath "$path")" "${path#/usr}" "/usr$path"; do
        owner=$(dpkg -S "$candidate" 2>/dev/null | head -n 1 | sed 's/[:,].*//') && [ -n "$owner" ] && break
    done
    [ -n "$owner" ] || fail "no installed package owns $path"
    depends_on "$owner"
done

dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $1, $2, $6}' | sort > "$work/contents"
sort > "$work/expected" <<LIST
-rwxr-xr-x root/root ./usr/bin/tikmer
-rw-r--r-- root/root ./usr/share/applications/$TIKMER_APP_ID.desktop
-rw-r--r-- root/root ./usr/share/icons/hicolor/48x48/apps/tikmer.png
-rw-r--r-- root/root ./usr/share/metainfo/$TIKMER_APP_ID.metainfo.xml
-rw-r--r-- root/root ./usr/share/doc/tikmer/copyright
-rw-r--r-- root/root ./usr/share/doc/tikmer/changelog.gz
-rw-r--r-- root/root ./usr/share/man/man1/tikmer.1.gz
LIST
diff "$work/expected" "$work/contents" > "$work/diff" || fail "package contents differ: $(cat "$work/diff")"

# The AppStream check that lintian runs from Debian 13 on (appstreamcli validate-tree), here with the
# one warning the project cannot answer yet, the missing homepage, let through by name.
# shellcheck source=appstream_check.sh
source "$(dirname "${BASH_SOURCE[0]}")/appstream_check.sh"
appstream_check validate-tree "$work/tree" > "$work/appstream.log" ||
    fail "appstreamcli validate-tree rejects the package: $(cat "$work/appstream.log")"

# Debian's own checker: no error and no warning. Its informational notes (hardening of a program that
# calls no fortified functions, for example) are not failures. Its AppStream tag is checked above,
# where lintian knows it, since lintian reports the missing homepage too.
command -v lintian > /dev/null || fail "lintian is missing; run scripts/install-deps.sh"
suppressed=()
lintian-explain-tags appstream-metadata-validation-failed > /dev/null 2>&1 &&
    suppressed=(--suppress-tags appstream-metadata-validation-failed)
lintian --fail-on error,warning --tag-display-limit 0 "${suppressed[@]}" "$deb" > "$work/lintian.log" 2>&1 ||
    fail "lintian reports on the package: $(cat "$work/lintian.log")"

echo "debian package: ok"
