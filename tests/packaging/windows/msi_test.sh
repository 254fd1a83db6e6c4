#!/usr/bin/env bash
# The MSI packages under Wine's msiexec: the x86 package in a 32-bit prefix (the session's,
# TIKMER_WINEPREFIX), the x64 package in a 64-bit prefix of the test's own. Each: a silent install of an
# older version (/i /qn), the upgrade to this one, which replaces it, and the silent uninstall (/x /qn),
# with the folder, the Start-menu shortcut and the uninstall entries checked after each. What Wine does
# not show (the icon of the entry, the all-users Start menu) is read from the package's tables.
#
#   TIKMER_SOURCE_DIR=... TIKMER_VERSION=1.0.0 TIKMER_X64_BUILD=... TIKMER_X86_BUILD=... msi_test.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=install_checks.sh
source "$here/install_checks.sh"

session_prefix=$TIKMER_WINEPREFIX
work=$(mktemp -d)
finish() {
    if [ -d "$work/prefix64" ]; then
        TIKMER_WINEPREFIX=$work/prefix64 TIKMER_WINEARCH=win64 bash "$TIKMER_SOURCE_DIR/scripts/wine-session.sh" stop || true
    fi
    rm -rf "$work"
}
trap finish EXIT

packages=$work/packages
bash "$TIKMER_SOURCE_DIR/scripts/windows-packages.sh" "$TIKMER_X64_BUILD" "$TIKMER_X86_BUILD" "$TIKMER_VERSION" \
    "$packages" >/dev/null

# table MSI TABLE: the table's rows, tab-separated, without its three header lines.
table() {
    msiinfo export "$1" "$2" | tr -d '\r' | tail -n +4
}
property() {
    table "$1" Property | awk -F '\t' -v name="$2" '$1 == name { print $2 }'
}

upgrade_code=""
for arch in x86 x64; do
    msi=$packages/tikmer-$TIKMER_VERSION-$arch.msi
    [ "$(property "$msi" ALLUSERS)" = 1 ] || fail "$arch: the package is not per-machine (ALLUSERS)"
    [ "$(property "$msi" Manufacturer)" = Tikmer ] || fail "$arch: the publisher is not Tikmer"
    [ "$(property "$msi" ProductVersion)" = "$TIKMER_VERSION" ] || fail "$arch: the version is not $TIKMER_VERSION"
    [ "$(property "$msi" ARPPRODUCTICON)" = TikmerIcon ] || fail "$arch: the entry has no icon"
    table "$msi" Icon | grep -q '^TikmerIcon' || fail "$arch: the package carries no icon"
    table "$msi" Shortcut | awk -F '\t' '$2 == "ProgramMenuFolder" && $5 == "[INSTALLDIR]tikmer.exe" && $9 == "TikmerIcon"' |
        grep -q . || fail "$arch: no Start-menu shortcut to the program with its icon"
    code=$(property "$msi" UpgradeCode)
    [[ "$code" =~ ^\{[0-9A-F-]{36}\}$ ]] || fail "$arch: no upgrade code"
    [ -z "$upgrade_code" ] || [ "$code" = "$upgrade_code" ] || fail "the two packages have different upgrade codes"
    upgrade_code=$code
    expected_template=Intel
    [ "$arch" = x64 ] && expected_template=x64
    msiinfo suminfo "$msi" | grep -q "^Template: $expected_template;" || fail "$arch: the package is not for $arch"
done

# Wine puts the shortcut of a per-machine package into the installing user's Start menu, where Windows
# puts it into that of all users; either is accepted here, and exactly one must hold it.
shortcut_of_install() {
    local found=()
    [ -f "$all_users_menu/Tikmer.lnk" ] && found+=("$all_users_menu/Tikmer.lnk")
    [ -f "$user_menu/Tikmer.lnk" ] && found+=("$user_menu/Tikmer.lnk")
    [ ${#found[@]} -eq 1 ] || fail "${#found[@]} Start-menu shortcuts to Tikmer, not one"
    echo "${found[0]}"
}

# msi_cycle ARCH
msi_cycle() {
    local arch=$1 folder=$tikmer_wine_prefix/drive_c/Program\ Files/Tikmer
    local old=$tikmer_wine_prefix/drive_c/tikmer-old.msi new=$tikmer_wine_prefix/drive_c/tikmer-new.msi
    bash "$TIKMER_SOURCE_DIR/scripts/windows-msi.sh" "$packages/$arch/tikmer.exe" "$arch" 0.0.1 "$old"
    cp "$packages/tikmer-$TIKMER_VERSION-$arch.msi" "$new"
    local version key values
    for version in 0.0.1 "$TIKMER_VERSION"; do
        local package='C:\tikmer-new.msi'
        [ "$version" = 0.0.1 ] && package='C:\tikmer-old.msi'
        run_windows msiexec /i "$package" /qn || fail "$arch: msiexec /i of $version ended with status $?"
        cmp "$packages/$arch/tikmer.exe" "$folder/tikmer.exe" || fail "$arch: the installed tikmer.exe is not the package's"
        expect_folder "$folder" "LICENSE.txt tikmer.exe"
        expect_shortcut "$(shortcut_of_install)" 'C:\Program Files\Tikmer\tikmer.exe'
        key=$(expect_one_entry HKLM)
        values=$(key_values "HKLM\\$uninstall_root\\$key")
        expect_value "$values" DisplayVersion REG_SZ "$version"
        expect_value "$values" Publisher REG_SZ Tikmer
        expect_value "$values" WindowsInstaller REG_DWORD 0x1
    done
    run_windows msiexec /x 'C:\tikmer-new.msi' /qn || fail "$arch: msiexec /x ended with status $?"
    [ ! -e "$folder" ] || fail "$arch: the uninstall left $folder: $(ls -A "$folder")"
    [ ! -e "$all_users_menu/Tikmer.lnk" ] && [ ! -e "$user_menu/Tikmer.lnk" ] || fail "$arch: the uninstall left the shortcut"
    expect_no_entry HKLM
    [ -z "$(key_values 'HKLM\Software\Tikmer')" ] || fail "$arch: the uninstall left HKLM\\Software\\Tikmer"
    rm -f "$old" "$new"
    echo "$arch: msiexec /i of 0.0.1, the upgrade to $TIKMER_VERSION and msiexec /x checked"
}

use_prefix "$session_prefix" win32
msi_cycle x86

use_prefix "$work/prefix64" win64
bash "$TIKMER_SOURCE_DIR/scripts/wine-session.sh" start
msi_cycle x64
[ ! -e "$tikmer_wine_prefix/drive_c/Program Files (x86)/Tikmer" ] || fail "the x64 package went into Program Files (x86)"
echo "the MSI packages install, upgrade and uninstall silently, leaving nothing behind"
