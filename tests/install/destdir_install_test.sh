#!/usr/bin/env bash
# Installs the build into a temporary root (DESTDIR) and checks that it is a well-formed desktop
# program: exactly the expected files, a valid desktop entry and AppStream metainfo that agree with
# each other and with the installed files, and a program that starts from the entry's Exec line.
source "$TIKMER_E2E_LIB"
# shellcheck source=appstream_check.sh
source "$(dirname "${BASH_SOURCE[0]}")/appstream_check.sh"
root="$E2E_WORK/root"
app_id="$TIKMER_APP_ID"
desktop="usr/share/applications/$app_id.desktop"
metainfo="usr/share/metainfo/$app_id.metainfo.xml"
icon="usr/share/icons/hicolor/48x48/apps/tikmer.png"

DESTDIR="$root" cmake --install "$TIKMER_BUILD_DIR" --prefix /usr > "$E2E_WORK/install.log" ||
    fail "install failed: $(cat "$E2E_WORK/install.log")"

copyright="usr/share/doc/tikmer/copyright"
changelog="usr/share/doc/tikmer/changelog.gz"
manual="usr/share/man/man1/tikmer.1.gz"
expected=$(printf '%s\n' usr/bin/tikmer "$desktop" "$icon" "$metainfo" "$copyright" "$changelog" "$manual" | sort)
installed=$(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | sort)
[ "$installed" = "$expected" ] ||
    fail "installed files differ from the expected ones:$(diff <(echo "$expected") <(echo "$installed"))"

[ -x "$root/usr/bin/tikmer" ] || fail "usr/bin/tikmer is not executable"
for file in "$desktop" "$icon" "$metainfo" "$copyright" "$changelog" "$manual"; do
    [ "$(stat -c %a "$root/$file")" = 644 ] || fail "$file has mode $(stat -c %a "$root/$file")"
done
cmp -s "$root/$icon" "$TIKMER_SOURCE_DIR/assets/icon/tikmer.png" || fail "the icon is not the 48 x 48 asset"
file "$root/$icon" | grep -q 'PNG image data, 48 x 48' || fail "the icon is not a 48 x 48 PNG"
# Nothing of the build tree may be needed at run time.
if readelf -d "$root/usr/bin/tikmer" | grep -E 'RPATH|RUNPATH' | grep -qF "$TIKMER_BUILD_DIR"; then
    fail "the installed program still looks for libraries in the build tree"
fi

desktop-file-validate "$root/$desktop" || fail "desktop-file-validate rejects the desktop entry"
appstream_check validate "$root/$metainfo" || fail "appstreamcli rejects the metainfo"

desktop_key() {
    sed -n "s/^$1=//p" "$root/$desktop"
}
[ "$(desktop_key Name)" = Tikmer ] || fail "desktop Name is '$(desktop_key Name)'"
[ -n "$(desktop_key Comment)" ] || fail "no English comment"
[ -n "$(desktop_key 'Comment\[pl\]')" ] || fail "no Polish comment"
for category in Utility Clock; do
    [[ ";$(desktop_key Categories)" == *";$category;"* ]] || fail "the categories lack $category"
done
icon_name=$(desktop_key Icon)
[ -f "$root/usr/share/icons/hicolor/48x48/apps/$icon_name.png" ] || fail "no installed icon named '$icon_name'"

metainfo_text=$(tr '\n' ' ' < "$root/$metainfo")
metainfo_value() {
    grep -o "<$1[^>]*>[^<]*</$1>" <<< "$metainfo_text" | head -n 1 | sed 's/<[^>]*>//g'
}
[ "$(metainfo_value id)" = "$app_id" ] || fail "metainfo id '$(metainfo_value id)' is not $app_id"
[ "$(metainfo_value launchable)" = "$app_id.desktop" ] ||
    fail "the metainfo launches '$(metainfo_value launchable)', not the installed desktop entry"
[ "$(metainfo_value binary)" = tikmer ] || fail "the metainfo provides binary '$(metainfo_value binary)'"
grep -q '<description>.*<p>' <<< "$metainfo_text" || fail "the metainfo has no description"
# The screenshot's address names a picture kept in data/screenshots, of the size the metainfo states.
image=$(grep -o '<screenshot[^>]*>.*</screenshot>' <<< "$metainfo_text" | grep -o '<image [^>]*>https://[^<]*</image>' |
    head -n 1) || fail "no screenshot image"
picture="$TIKMER_SOURCE_DIR/data/screenshots/$(sed 's|</image>||; s|.*/||' <<< "$image")"
[ -f "$picture" ] || fail "the screenshot $picture is missing"
size=$(sed 's/.*width="\([0-9]*\)" height="\([0-9]*\)".*/\1 x \2/' <<< "$image")
file "$picture" | grep -qF "PNG image data, $size," || fail "the screenshot is not $size: $(file "$picture")"
newest_release=$(grep -o '<release [^>]*version="[^"]*"' <<< "$metainfo_text" | head -n 1 | sed 's/.*version="//;s/"$//')
[ "$newest_release" = "$TIKMER_VERSION" ] ||
    fail "the newest release in the metainfo is '$newest_release', the project is $TIKMER_VERSION"

# The licence: the same MIT text at the root, in the metainfo and in Debian's copyright file, which
# a machine can read.
grep -qx 'MIT License' "$TIKMER_SOURCE_DIR/LICENSE" || fail "LICENSE at the root is not the MIT licence"
[ "$(metainfo_value project_license)" = MIT ] || fail "the metainfo's project licence is '$(metainfo_value project_license)'"
grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$root/$copyright" ||
    fail "the copyright file is not in the machine-readable format"
grep -qx 'License: Expat' "$root/$copyright" || fail "the copyright file does not name the MIT (Expat) licence"
licence_words() {
    sed -n '/^ *Permission is hereby granted/,$p' | sed 's/^ //; s/^\.$//' | tr -s ' \n' ' '
}
[ "$(licence_words < "$root/$copyright")" = "$(licence_words < "$TIKMER_SOURCE_DIR/LICENSE")" ] ||
    fail "the copyright file's licence text differs from LICENSE"
# The changelog and the manual page speak of the version being installed.
changelog_version=$(gzip -dc "$root/$changelog" | head -n 1 | sed -n 's/^tikmer (\([^)]*\)).*/\1/p')
[ "$changelog_version" = "$TIKMER_VERSION" ] ||
    fail "the changelog's newest entry is '$changelog_version', the project is $TIKMER_VERSION"
gzip -dc "$root/$manual" | grep -q "^\.TH TIKMER 1 .*\"Tikmer $TIKMER_VERSION\"" ||
    fail "the manual page is not tikmer(1) of version $TIKMER_VERSION: $(gzip -dc "$root/$manual" | head -n 1)"
warnings=$(gzip -dc "$root/$manual" | LC_ALL=C.UTF-8 MANWIDTH=80 groff -man -Tutf8 -ww -z 2>&1)
[ -z "$warnings" ] || fail "groff warns about the manual page: $warnings"
for section in NAME SYNOPSIS DESCRIPTION FILES 'EXIT STATUS'; do
    gzip -dc "$root/$manual" | grep -qx "\.SH \"\?$section\"\?" || fail "the manual page has no $section section"
done

# Start the program the way a desktop does: the Exec line, without field codes, on the installed PATH.
exec_line=$(desktop_key Exec | sed 's/ *%[fFuUdDnNickvm]//g')
read -r -a exec_words <<< "$exec_line"
TIKMER=$(PATH="$root/usr/bin" command -v "${exec_words[0]}") || fail "Exec '$exec_line' names no installed program"
e2e_start_x
e2e_start_tikmer "${exec_words[@]:1}"
window_class=$(xprop -id "$TIKMER_WINDOW" WM_CLASS)
grep -qF "\"$(desktop_key StartupWMClass)\"" <<< "$window_class" ||
    fail "the window's $window_class does not match StartupWMClass=$(desktop_key StartupWMClass)"
echo "destdir install: ok"
