#!/usr/bin/env bash
# The Windows installer under Wine: a silent install puts the program into Program Files, the shortcut
# into the Start menu of all users and the uninstall entry into the 64-bit registry; the silent
# uninstall takes exactly these away, and leaves a file of the user's in the folder where it is.
#
#   TIKMER_PROGRAM=.../tikmer.exe TIKMER_VERSION=1.0.0 TIKMER_SOURCE_DIR=... installer_test.sh
#
# The installer is built from TIKMER_PROGRAM by scripts/windows-installer.sh, unless
# TIKMER_WINDOWS_INSTALLER names one built before from the same program. The Wine prefix is the
# session's (TIKMER_WINEPREFIX), which the installer changes: meant for a throwaway prefix.
set -euo pipefail

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

run_windows() {
    timeout 120 bash "$TIKMER_SOURCE_DIR/scripts/wine-run.sh" "$@"
}

# shellcheck source=../../../scripts/wine-session.sh
source "$TIKMER_SOURCE_DIR/scripts/wine-session.sh"
work=$(mktemp -d)
trap 'rm -rf "$work" "${uninstaller_copy:-}"' EXIT

installer=${TIKMER_WINDOWS_INSTALLER:-}
if [ -z "$installer" ]; then
    installer=$work/tikmer-$TIKMER_VERSION-setup.exe
    bash "$TIKMER_SOURCE_DIR/scripts/windows-installer.sh" "$TIKMER_PROGRAM" "$TIKMER_VERSION" "$installer"
fi
[ -f "$installer" ] || fail "no installer at $installer"

install_dir='C:\Program Files\Tikmer'
install_folder=$tikmer_wine_prefix/drive_c/Program\ Files/Tikmer
shortcut=$tikmer_wine_prefix/drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs/Tikmer.lnk
uninstaller_copy_windows="C:\\windows\\temp\\tikmer-uninstall-$$.exe"
uninstaller_copy=$tikmer_wine_prefix/drive_c/windows/temp/tikmer-uninstall-$$.exe
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tikmer'

# The values of the uninstall key as NAME<tab>TYPE<tab>DATA lines; nothing where the key is missing.
uninstall_values() {
    run_windows reg query "$key" /reg:64 2>/dev/null | tr -d '\r' |
        sed -n 's/^    \([^ ]*\)    \(REG_[A-Z_]*\)    \(.*\)$/\1\t\2\t\3/p' || true
}

expect_value() {
    local name=$1 type=$2 data=$3 line
    line=$(grep "^$name	" <<<"$values") || fail "the uninstall key has no $name"
    [ "$line" = "$name	$type	$data" ] || fail "the uninstall key's $name is '$line', not '$name	$type	$data'"
}

install() {
    run_windows "$installer" /S || fail "the silent install ended with status $?"
}

# NSIS's uninstaller copies itself to %TEMP% and returns at once, leaving the copy to do the work with
# _?=<folder>. The test makes that copy itself and waits for it. _?= must stand last and unquoted,
# spaces and all, but Wine quotes every argument with a space; cmd /c passes its line on as written.
uninstall() {
    [ -f "$install_folder/Uninstall.exe" ] || fail "no Uninstall.exe in $install_folder"
    cp "$install_folder/Uninstall.exe" "$uninstaller_copy"
    run_windows cmd /c "$uninstaller_copy_windows /S _?=$install_dir" ||
        fail "the silent uninstall ended with status $?"
    rm -f "$uninstaller_copy"
}

# A run before that failed half way may have left an installation behind.
if [ -e "$install_folder" ] || [ -n "$(uninstall_values)" ]; then
    rm -rf "$install_folder" "$shortcut"
    run_windows reg delete "$key" /reg:64 /f >/dev/null 2>&1 || true
fi

install
cmp "$TIKMER_PROGRAM" "$install_folder/tikmer.exe" || fail "the installed tikmer.exe differs from the built one"
installed=$(cd "$install_folder" && ls -A | sort | tr '\n' ' ')
[ "$installed" = "LICENSE.txt Uninstall.exe tikmer.exe " ] ||
    fail "the folder holds '$installed', not the program, its licence and its uninstaller"
cmp "$TIKMER_SOURCE_DIR/LICENSE" "$install_folder/LICENSE.txt" || fail "the installed LICENSE.txt is not the project's licence"
[ -f "$shortcut" ] || fail "no Start-menu shortcut at $shortcut"
strings -a "$shortcut" | grep -qxF "$install_dir\\tikmer.exe" || fail "the shortcut does not lead to $install_dir\\tikmer.exe"
strings -a -el "$shortcut" | grep -qF "$install_dir\\tikmer.exe" || fail "the shortcut has not the program's icon"

values=$(uninstall_values)
[ -n "$values" ] || fail "no uninstall key $key in the 64-bit registry"
expect_value DisplayName REG_SZ Tikmer
expect_value DisplayIcon REG_SZ "$install_dir\\tikmer.exe,0"
expect_value DisplayVersion REG_SZ "$TIKMER_VERSION"
expect_value Publisher REG_SZ Tikmer
expect_value InstallLocation REG_SZ "$install_dir"
expect_value UninstallString REG_SZ "\"$install_dir\\Uninstall.exe\""
expect_value QuietUninstallString REG_SZ "\"$install_dir\\Uninstall.exe\" /S"
expect_value NoModify REG_DWORD 0x1
expect_value NoRepair REG_DWORD 0x1
# The size of what was installed in whole KiB, as NSIS counts it.
bytes=$(cat "$install_folder"/* | wc -c)
expect_value EstimatedSize REG_DWORD "$(printf '0x%x' $((bytes / 1024)))"

uninstall
[ ! -e "$install_folder" ] || fail "the uninstall left $install_folder: $(ls -A "$install_folder")"
[ ! -e "$shortcut" ] || fail "the uninstall left the shortcut"
[ -z "$(uninstall_values)" ] || fail "the uninstall left the key $key"

# A file of the user's in the folder stays, and so does the folder that holds it.
install
echo "moje czasy" >"$install_folder/notatki.txt"
uninstall
left=$(cd "$install_folder" 2>/dev/null && ls -A | tr '\n' ' ') || fail "the uninstall removed a folder with a file of the user's"
[ "$left" = "notatki.txt " ] || fail "the uninstall left '$left' instead of the user's file alone"
rm -rf "$install_folder"
echo "the installer puts in, and the uninstaller takes away, exactly the program, its shortcut and its key"
