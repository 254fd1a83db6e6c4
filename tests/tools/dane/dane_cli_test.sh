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

# Asked for help or its version, it answers on standard output with status 0; a wrong call prints the
# usage on standard error with status 1.
dane --help >help.txt 2>help-error.txt || fail "--help gave status $?"
grep -q 'dane pack OUT' help.txt || fail "--help printed no usage: $(cat help.txt)"
[ ! -s help-error.txt ] || fail "--help wrote to standard error: $(cat help-error.txt)"
dane --version >version.txt || fail "--version gave status $?"
grep -qE '^dane [0-9]+\.[0-9]+\.[0-9]+\r?$' version.txt || fail "--version printed: $(cat version.txt)"
set +e
dane frobnicate >wrong.txt 2>wrong-error.txt
status=$?
set -e
[ "$status" -eq 1 ] || fail "a wrong call gave status $status"
grep -q 'usage' wrong-error.txt || fail "a wrong call printed no usage on standard error"
[ ! -s wrong.txt ] || fail "a wrong call wrote to standard output"
echo "dane: pack, list and extract work through the command line"
