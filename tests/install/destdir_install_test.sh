#!/usr/bin/env bash
# Installs the build into a temporary root (DESTDIR) and checks that it is a well-formed desktop
# program: exactly the expected files, a valid desktop entry and AppStream metainfo that agree with
# each other and with the installed files, and a program that starts from the entry's Exec line.
source "$TIKMER_E2E_LIB"
root="$E2E_WORK/root"
app_id="$TIKMER_APP_ID"
desktop="usr/share/applications/$app_id.desktop"
metainfo="usr/share/metainfo/$app_id.metainfo.xml"
icon="usr/share/icons/hicolor/48x48/apps/tikmer.png"

DESTDIR="$root" cmake --install "$TIKMER_BUILD_DIR" --prefix /usr > "$E2E_WORK/install.log" ||
    fail "install failed: $(cat "$E2E_WORK/install.log")"

expected=$(printf '%s\n' usr/bin/tikmer "$desktop" "$icon" "$metainfo" | sort)
installed=$(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | sort)
[ "$installed" = "$expected" ] ||
    fail "installed files differ from the expected ones:$(diff <(echo "$expected") <(echo "$installed"))"

[ -x "$root/usr/bin/tikmer" ] || fail "usr/bin/tikmer is not executable"
for file in "$desktop" "$icon" "$metainfo"; do
    [ "$(stat -c %a "$root/$file")" = 644 ] || fail "$file has mode $(stat -c %a "$root/$file")"
done
cmp -s "$root/$icon" "$TIKMER_SOURCE_DIR/assets/icon/tikmer.png" || fail "the icon is not the 48 x 48 asset"
file "$root/$icon" | grep -q 'PNG image data, 48 x 48' || fail "the icon is not a 48 x 48 PNG"
# Nothing of the build tree may be needed at run time.
if readelf -d "$root/usr/bin/tikmer" | grep -E 'RPATH|RUNPATH' | grep -qF "$TIKMER_BUILD_DIR"; then
    fail "the installed program still looks for libraries in the build tree"
fi

desktop-file-validate "$root/$desktop" || fail "desktop-file-validate rejects the desktop entry"
appstreamcli validate --no-net "$root/$metainfo" || fail "appstreamcli rejects the metainfo"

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
