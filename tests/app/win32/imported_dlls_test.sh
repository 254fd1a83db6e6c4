#!/usr/bin/env bash
# A Windows program of the project needs only the DLLs that Windows itself ships: its C and C++
# runtimes, winpthreads, zlib, libpng, libjpeg-turbo and libdeflate are linked in. Lists the DLLs that
# the program imports, with MinGW's objdump, and fails on any other.
#
#   OBJDUMP=x86_64-w64-mingw32-objdump imported_dlls_test.sh PROGRAM.exe
set -euo pipefail

program=${1:?usage: imported_dlls_test.sh PROGRAM.exe}
objdump=${OBJDUMP:-x86_64-w64-mingw32-objdump}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

[ -f "$program" ] || fail "$program is missing"
headers=$("$objdump" -p "$program") || fail "$objdump cannot read $program"
mapfile -t imported < <(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers")
[ "${#imported[@]}" -gt 0 ] || fail "$program imports no DLL at all, which is not a Windows program's form"

unexpected=()
for dll in "${imported[@]}"; do
    case "${dll,,}" in
    kernel32.dll | user32.dll | gdi32.dll | comctl32.dll | comdlg32.dll | shell32.dll | shlwapi.dll | \
        advapi32.dll | ole32.dll | oleaut32.dll | oleacc.dll | msimg32.dll | winmm.dll | uxtheme.dll | \
        dwmapi.dll | version.dll | ws2_32.dll | bcrypt.dll | ntdll.dll | msvcrt.dll | ucrtbase.dll | \
        api-ms-win-crt-*.dll) ;;
    *) unexpected+=("$dll") ;;
    esac
done
[ "${#unexpected[@]}" -eq 0 ] || fail "$program needs DLLs that Windows does not ship: ${unexpected[*]}"
echo "$program imports only Windows' own DLLs: ${imported[*]}"
