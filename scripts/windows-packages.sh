#!/usr/bin/env bash
# Makes everything that ships for Windows from a 64-bit and a 32-bit build, into OUT_DIR:
#
#   bash scripts/windows-packages.sh X64_BUILD_DIR X86_BUILD_DIR VERSION OUT_DIR
#
#   x64/tikmer.exe, x64/dane.exe, x86/tikmer.exe, x86/dane.exe   the programs, stripped
#   debug/x64/*.debug, debug/x86/*.debug                          their debug information, for reading
#                                                                 crash addresses (each stripped program
#                                                                 names its file in a .gnu_debuglink)
#   tikmer-VERSION-setup.exe                                      the NSIS installer of both programs
#   tikmer-VERSION-x64.msi, tikmer-VERSION-x86.msi                the MSI packages
#
# Every program, the installer with its uninstaller, and both MSI packages are signed when the
# environment names a certificate (scripts/windows-sign.sh); otherwise they stay unsigned and the script
# says so.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
script=$(basename "$0")
fail() {
    echo "$script: $*" >&2
    exit 1
}
if [ $# -ne 4 ]; then
    echo "usage: $script X64_BUILD_DIR X86_BUILD_DIR VERSION OUT_DIR" >&2
    exit 2
fi
x64_build=$1
x86_build=$2
version=$3
out=$4
[[ "$version" =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "the version $version is not of the form 1.2.3"

sign=(bash "$root/scripts/windows-sign.sh")
mkdir -p "$out"
out=$(cd "$out" && pwd)

# Strips a program into the output, and keeps its debug information in a file of its own.
strip_program() {
    local arch=$1 triplet=$2 program=$3
    local name
    name=$(basename "$program")
    [ -f "$program" ] || fail "$program is missing; build it with scripts/build-windows.sh"
    program=$(realpath "$program")
    mkdir -p "$out/$arch" "$out/debug/$arch"
    "$triplet-objcopy" --only-keep-debug "$program" "$out/debug/$arch/$name.debug"
    # The link names the file alone; a debugger looks for it beside the program or in its debug folder.
    (cd "$out/debug/$arch" && "$triplet-objcopy" --strip-all --add-gnu-debuglink="$name.debug" \
        "$program" "$out/$arch/$name")
}
strip_program x64 x86_64-w64-mingw32 "$x64_build/app/tikmer.exe"
strip_program x64 x86_64-w64-mingw32 "$x64_build/tools/dane/dane.exe"
strip_program x86 i686-w64-mingw32 "$x86_build/app/tikmer.exe"
strip_program x86 i686-w64-mingw32 "$x86_build/tools/dane/dane.exe"
"${sign[@]}" "$out"/x64/*.exe "$out"/x86/*.exe

installer=$out/tikmer-$version-setup.exe
bash "$root/scripts/windows-installer.sh" "$out/x64/tikmer.exe" "$out/x86/tikmer.exe" "$version" "$installer"
"${sign[@]}" "$installer"

for arch in x64 x86; do
    msi=$out/tikmer-$version-$arch.msi
    bash "$root/scripts/windows-msi.sh" "$out/$arch/tikmer.exe" "$arch" "$version" "$msi"
    "${sign[@]}" "$msi"
done
