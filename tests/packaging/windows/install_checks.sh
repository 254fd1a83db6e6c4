# Sourced by the installer tests: running Windows programs in a Wine prefix, and reading what an install
# left in it (files, Start-menu shortcuts, uninstall entries). The prefix and its kind are
# TIKMER_WINEPREFIX and TIKMER_WINEARCH, as for scripts/wine-run.sh; use_prefix switches between them.

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

run_windows() {
    timeout 180 bash "$TIKMER_SOURCE_DIR/scripts/wine-run.sh" "$@"
}

# use_prefix PREFIX win32|win64: the prefix that the following calls use, made and started when new.
use_prefix() {
    export TIKMER_WINEPREFIX=$1 TIKMER_WINEARCH=$2
    # shellcheck source=../../../scripts/wine-session.sh
    source "$TIKMER_SOURCE_DIR/scripts/wine-session.sh"
    user_dir=$tikmer_wine_prefix/drive_c/users/$(id -un)
    all_users_menu=$tikmer_wine_prefix/drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs
    user_menu=$user_dir/AppData/Roaming/Microsoft/Windows/Start\ Menu/Programs
    registry_view=()
    [ "$2" = win64 ] && registry_view=(/reg:64)
    return 0
}

uninstall_root='Software\Microsoft\Windows\CurrentVersion\Uninstall'

# The uninstall entries under HIVE (HKLM or HKCU) whose DisplayName is Tikmer, one subkey name a line.
tikmer_entries() {
    local long=$1
    case "$1" in
    HKLM) long=HKEY_LOCAL_MACHINE ;;
    HKCU) long=HKEY_CURRENT_USER ;;
    esac
    run_windows reg query "$1\\$uninstall_root" /s "${registry_view[@]}" 2>/dev/null | tr -d '\r' |
        awk -v root="$long\\\\$uninstall_root\\\\" '
            index($0, root) == 1 { key = substr($0, length(root) + 1) }
            $1 == "DisplayName" && $2 == "REG_SZ" && $3 == "Tikmer" && NF == 3 { print key }' || true
}

# The values of one key as NAME<tab>TYPE<tab>DATA lines.
key_values() {
    run_windows reg query "$1" "${registry_view[@]}" 2>/dev/null | tr -d '\r' |
        sed -n 's/^    \([^ ]*\)    \(REG_[A-Z_]*\)    \(.*\)$/\1\t\2\t\3/p' || true
}

# expect_value VALUES NAME TYPE DATA
expect_value() {
    local line
    line=$(grep "^$2	" <<<"$1") || fail "the uninstall entry has no $2"
    [ "$line" = "$2	$3	$4" ] || fail "the uninstall entry's $2 is '$line', not '$2	$3	$4'"
}

# expect_one_entry HIVE: the single Tikmer entry's key name; fails on none or more than one.
expect_one_entry() {
    local entries count
    entries=$(tikmer_entries "$1")
    count=$(grep -c . <<<"$entries" || true)
    [ "$count" -eq 1 ] || fail "$1 lists $count entries for Tikmer, not one: $(echo $entries)"
    echo "$entries"
}

expect_no_entry() {
    local entries
    entries=$(tikmer_entries "$1")
    [ -z "$entries" ] || fail "$1 still lists Tikmer: $(echo $entries)"
}

# expect_folder FOLDER "FILE FILE ...": the folder holds exactly these files.
expect_folder() {
    local held
    held=$(cd "$1" 2>/dev/null && ls -A | sort | tr '\n' ' ') || fail "no folder $1"
    [ "$held" = "$2 " ] || fail "$1 holds '$held', not '$2 '"
}

# expect_shortcut LINK TARGET_WINDOWS_PATH
expect_shortcut() {
    [ -f "$1" ] || fail "no Start-menu shortcut at $1"
    strings -a "$1" | grep -qxF "$2" || strings -a -el "$1" | grep -qF "$2" ||
        fail "the shortcut $1 does not lead to $2"
}
