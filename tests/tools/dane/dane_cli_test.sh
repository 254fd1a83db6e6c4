#!/usr/bin/env bash
# The asset-store tool as a program: pack, list and extract through its command line, with file names
# beyond ASCII and item bytes that a text-mode standard output would change (LF, CR LF, NUL, 0x1A).
#
#   DANE=path/to/dane[.exe] [DANE_EMULATOR=runner] bash dane_cli_test.sh
#
# DANE_EMULATOR runs the program where it cannot run by itself (Wine for the Windows build).
set -euo pipefail

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

dane() {
    if [ -n "${DANE_EMULATOR:-}" ]; then
        bash "$DANE_EMULATOR" "$DANE" "$@"
    else
        "$DANE" "$@"
    fi
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

printf 'line\nnext\r\nend\0\x1a\xff' >'zdjęcie żółwia.bin'
head -c 30000 /dev/zero | tr '\0' 'a' >big.bmp
printf 'punkt' >dot.png

dane pack 'sklep.dane' 'żółw=zdjęcie żółwia.bin:none' 'tlo=big.bmp:max' 'punkt=dot.png:fastest' ||
    fail "pack"

listing=$(dane list sklep.dane) || fail "list"
for expected in 'żółw' 'zdjęcie żółwia.bin' 'clNone' 'tlo' 'big.bmp' 'clMax' 'clFastest' '3 items'; do
    grep -qF -- "$expected" <<<"$listing" || fail "the listing lacks \"$expected\": $listing"
done

# Extracted to a file and to standard output, the bytes come back unchanged; the name matches
# whatever its case.
dane extract sklep.dane 'ŻÓŁW' copy.bin || fail "extract to a file"
cmp 'zdjęcie żółwia.bin' copy.bin || fail "the extracted file differs"
dane extract sklep.dane żółw >stdout.bin || fail "extract to standard output"
cmp 'zdjęcie żółwia.bin' stdout.bin || fail "standard output changed the bytes"
dane extract sklep.dane tlo >tlo.bin || fail "extract the compressed item"
cmp big.bmp tlo.bin || fail "the compressed item differs"

# Bad input: a message on standard error, status 1, no store written.
set +e
dane pack broken.dane 'a=missing.png' 2>error.txt
status=$?
set -e
[ "$status" -eq 1 ] || fail "a missing input file gave status $status"
grep -q 'missing.png' error.txt || fail "the message does not name the missing file: $(cat error.txt)"
[ ! -e broken.dane ] || fail "a failed pack wrote a store"
echo "dane: pack, list and extract work through the command line"
