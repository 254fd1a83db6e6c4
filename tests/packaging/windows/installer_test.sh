#!/usr/bin/env bash
# The NSIS installer under Wine. In a 32-bit prefix (the session's, TIKMER_WINEPREFIX) it puts down the
# 32-bit program; in a 64-bit prefix of the test's own, the 64-bit one. For all users (/AllUsers) and for
# the current user (/CurrentUser), silently: an install of an older version, then the upgrade over it,
# then the uninstall, with the folder, the Start-menu shortcut and the uninstall entries checked after
# each; the entry stays one throughout. A file of the user's in the folder outlives the uninstall.
#
#   TIKMER_SOURCE_DIR=... TIKMER_VERSION=1.0.0 TIKMER_X64_BUILD=... TIKMER_X86_BUILD=... installer_test.sh
#
# The prefixes are changed by the installs: meant for throwaway ones.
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
new_installer=$packages/tikmer-$TIKMER_VERSION-setup.exe
old_installer=$work/tikmer-0.0.1-setup.exe
bash "$TIKMER_SOURCE_DIR/scripts/windows-installer.sh" "$packages/x64/tikmer.exe" "$packages/x86/tikmer.exe" 0.0.1 \
    "$old_installer"

# NSIS's uninstaller copies itself to %TEMP% and returns at once, leaving the copy to do the work with
# _?=<folder>. The test makes that copy itself and waits for it. _?= must stand last and unquoted,
# spaces and all, but Wine quotes every argument with a space; cmd /c passes its line on as written.
uninstall() {
    local mode=$1 folder=$2 windows_folder=$3
    [ -f "$folder/Uninstall.exe" ] || fail "no Uninstall.exe in $folder"
    cp "$folder/Uninstall.exe" "$tikmer_wine_prefix/drive_c/windows/temp/tikmer-uninstall.exe"
    run_windows cmd /c "C:\\windows\\temp\\tikmer-uninstall.exe /S /$mode _?=$windows_folder" ||
        fail "the silent uninstall ($mode) ended with status $?"
    rm -f "$tikmer_wine_prefix/drive_c/windows/temp/tikmer-uninstall.exe"
}

# check_installed MODE VERSION PROGRAM FOLDER WINDOWS_FOLDER MENU HIVE OTHER_HIVE
check_installed() {
    local mode=$1 version=$2 program=$3 folder=$4 windows_folder=$5 menu=$6 hive=$7 other=$8 key values
    cmp "$program" "$folder/tikmer.exe" || fail "$mode: the installed tikmer.exe is not $program"
    cmp "$TIKMER_SOURCE_DIR/LICENSE" "$folder/LICENSE.txt" || fail "$mode: LICENSE.txt is not the project's licence"
    expect_folder "$folder" "LICENSE.txt Uninstall.exe tikmer.exe"
    expect_shortcut "$menu/Tikmer.lnk" "$windows_folder\\tikmer.exe"
    key=$(expect_one_entry "$hive")
    expect_no_entry "$other"
    values=$(key_values "$hive\\$uninstall_root\\$key")
    expect_value "$values" DisplayVersion REG_SZ "$version"
    expect_value "$values" Publisher REG_SZ Tikmer
    expect_value "$values" DisplayIcon REG_SZ "$windows_folder\\tikmer.exe,0"
    expect_value "$values" InstallLocation REG_SZ "$windows_folder"
    expect_value "$values" UninstallString REG_SZ "\"$windows_folder\\Uninstall.exe\" /$mode"
    expect_value "$values" QuietUninstallString REG_SZ "\"$windows_folder\\Uninstall.exe\" /$mode /S"
    expect_value "$values" NoModify REG_DWORD 0x1
    expect_value "$values" NoRepair REG_DWORD 0x1
    local bytes
    bytes=$(cat "$folder"/* | wc -c)
    expect_value "$values" EstimatedSize REG_DWORD "$(printf '0x%x' $((bytes / 1024)))"
}

check_removed() {
    local mode=$1 folder=$2 menu=$3 hive=$4
    [ ! -e "$folder" ] || fail "$mode: the uninstall left $folder: $(ls -A "$folder")"
    [ ! -e "$menu/Tikmer.lnk" ] || fail "$mode: the uninstall left the shortcut"
    expect_no_entry "$hive"
}

# install_cycle MODE PROGRAM FOLDER WINDOWS_FOLDER MENU HIVE OTHER_HIVE
install_cycle() {
    local mode=$1 program=$2 folder=$3 windows_folder=$4 menu=$5 hive=$6 other=$7
    run_windows "$old_installer" /S "/$mode" || fail "$mode: the silent install of 0.0.1 ended with status $?"
    check_installed "$mode" 0.0.1 "$program" "$folder" "$windows_folder" "$menu" "$hive" "$other"
    run_windows "$new_installer" /S "/$mode" || fail "$mode: the silent upgrade ended with status $?"
    check_installed "$mode" "$TIKMER_VERSION" "$program" "$folder" "$windows_folder" "$menu" "$hive" "$other"
    run_windows "$new_installer" /S "/$mode" || fail "$mode: the silent reinstall ended with status $?"
    check_installed "$mode" "$TIKMER_VERSION" "$program" "$folder" "$windows_folder" "$menu" "$hive" "$other"
    uninstall "$mode" "$folder" "$windows_folder"
    check_removed "$mode" "$folder" "$menu" "$hive"
    echo "$mode: install, upgrade, reinstall and uninstall of $(basename "$(dirname "$program")")/tikmer.exe checked"
}

use_prefix "$session_prefix" win32
install_cycle AllUsers "$packages/x86/tikmer.exe" "$tikmer_wine_prefix/drive_c/Program Files/Tikmer" \
    'C:\Program Files\Tikmer' "$all_users_menu" HKLM HKCU
user_folder_windows="C:\\users\\$(id -un)\\AppData\\Local\\Programs\\Tikmer"
install_cycle CurrentUser "$packages/x86/tikmer.exe" "$user_dir/AppData/Local/Programs/Tikmer" \
    "$user_folder_windows" "$user_menu" HKCU HKLM

# A file of the user's in the folder stays, and so does the folder that holds it.
run_windows "$new_installer" /S /CurrentUser || fail "the silent install ended with status $?"
echo "moje czasy" >"$user_dir/AppData/Local/Programs/Tikmer/notatki.txt"
uninstall CurrentUser "$user_dir/AppData/Local/Programs/Tikmer" "$user_folder_windows"
expect_folder "$user_dir/AppData/Local/Programs/Tikmer" notatki.txt
expect_no_entry HKCU
rm -rf "$user_dir/AppData/Local/Programs/Tikmer"

# On 64-bit Windows the 64-bit program, in the 64-bit Program Files and registry.
use_prefix "$work/prefix64" win64
bash "$TIKMER_SOURCE_DIR/scripts/wine-session.sh" start
install_cycle AllUsers "$packages/x64/tikmer.exe" "$tikmer_wine_prefix/drive_c/Program Files/Tikmer" \
    'C:\Program Files\Tikmer' "$all_users_menu" HKLM HKCU
[ ! -e "$tikmer_wine_prefix/drive_c/Program Files (x86)/Tikmer" ] || fail "the 64-bit install went into Program Files (x86)"
echo "the installer puts in, and the uninstaller takes away, exactly the program, its licence, its shortcut and its entry"
