#!/usr/bin/env bash
# What ships for Windows, read without running any of it, so that it holds on a machine that runs no
# Windows program of a kind (no 32-bit Wine where the kernel runs no 32-bit program): each program is
# a PE file of its processor (PE32 for x86, PE32+ for x64) whose manifest names that processor, each MSI
# package is for its processor and carries exactly the stripped program of that processor, and the
# installer, itself a 32-bit program, carries both programs and the licence (both under one name: 7z
# keeps the second as tikmer_1.exe).
#
#   TIKMER_SOURCE_DIR=... TIKMER_VERSION=1.0.0 TIKMER_X64_BUILD=... TIKMER_X86_BUILD=... static_test.sh
set -euo pipefail

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
packages=$work/packages
bash "$TIKMER_SOURCE_DIR/scripts/windows-packages.sh" "$TIKMER_X64_BUILD" "$TIKMER_X86_BUILD" "$TIKMER_VERSION" \
    "$packages" >/dev/null

# pe_kind FILE: the object format and the optional header's magic, e.g. "pei-i386 010b".
pe_kind() {
    local format magic
    format=$(x86_64-w64-mingw32-objdump -f "$1" | sed -n 's/.*file format //p')
    magic=$(x86_64-w64-mingw32-objdump -p "$1" | awk '$1 == "Magic" { print $2; exit }')
    echo "$format $magic"
}

for arch in x86 x64; do
    case $arch in
    x86) kind="pei-i386 010b" manifest=x86 template=Intel ;;
    x64) kind="pei-x86-64 020b" manifest=amd64 template=x64 ;;
    esac
    for program in tikmer.exe dane.exe; do
        file=$packages/$arch/$program
        [ "$(pe_kind "$file")" = "$kind" ] || fail "$arch/$program is $(pe_kind "$file"), not $kind"
    done
    # The manifest is a resource, stored as it was written.
    named=$(grep -a -o '<assemblyIdentity type="win32" name="Tikmer.Tikmer"[^>]*' "$packages/$arch/tikmer.exe" |
        sed -n 's/.*processorArchitecture="\([^"]*\)".*/\1/p')
    [ "$named" = "$manifest" ] || fail "$arch/tikmer.exe's manifest names the processor '$named', not $manifest"

    msi=$packages/tikmer-$TIKMER_VERSION-$arch.msi
    msiinfo suminfo "$msi" | grep -q "^Template: $template;" || fail "$arch: the MSI package is not for $template"
    mkdir "$work/msi-$arch"
    msiextract -C "$work/msi-$arch" "$msi" >/dev/null
    mapfile -t carried < <(find "$work/msi-$arch" -type f -iname tikmer.exe)
    [ "${#carried[@]}" -eq 1 ] || fail "$arch: the MSI package carries ${#carried[@]} programs, not one"
    cmp -s "${carried[0]}" "$packages/$arch/tikmer.exe" || fail "$arch: the MSI package's program is not the $arch one"
done

installer=$packages/tikmer-$TIKMER_VERSION-setup.exe
[ "$(pe_kind "$installer")" = "pei-i386 010b" ] || fail "the installer is $(pe_kind "$installer"), not a 32-bit program"
mkdir "$work/installer"
7z x -aou -o"$work/installer" "$installer" >/dev/null || fail "7z cannot read the installer"
for arch in x86 x64; do
    found=0
    while IFS= read -r -d '' file; do
        cmp -s "$file" "$packages/$arch/tikmer.exe" && found=1
    done < <(find "$work/installer" -type f -iname 'tikmer*.exe' -print0)
    [ "$found" = 1 ] || fail "the installer does not carry the $arch program"
done
find "$work/installer" -type f -name LICENSE.txt | grep -q . || fail "the installer does not carry LICENSE.txt"
echo "the programs, the MSI packages and the installer of both processors are what they should be"
