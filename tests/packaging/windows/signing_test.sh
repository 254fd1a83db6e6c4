#!/usr/bin/env bash
# Signing of what ships for Windows (scripts/windows-packages.sh, scripts/windows-sign.sh), with a
# throwaway self-signed certificate made here: every program, the installer, the uninstaller inside it
# (installed in the session's Wine prefix, TIKMER_WINEPREFIX) and both MSI packages carry a signature that osslsigncode verifies against that certificate, and the
# password is in no output. Without a certificate everything is built unsigned and the script says so;
# with only one of the two settings it fails.
#
#   TIKMER_SOURCE_DIR=... TIKMER_VERSION=1.0.0 TIKMER_X64_BUILD=... TIKMER_X86_BUILD=... signing_test.sh
set -euo pipefail
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
packages() {
    bash "$TIKMER_SOURCE_DIR/scripts/windows-packages.sh" "$TIKMER_X64_BUILD" "$TIKMER_X86_BUILD" "$TIKMER_VERSION" "$1"
}
shipped() {
    echo "$1"/x64/tikmer.exe "$1"/x64/dane.exe "$1"/x86/tikmer.exe "$1"/x86/dane.exe \
        "$1/tikmer-$TIKMER_VERSION-setup.exe" "$1/tikmer-$TIKMER_VERSION-x64.msi" "$1/tikmer-$TIKMER_VERSION-x86.msi"
}

# Unsigned: the default.
unset TIKMER_SIGNING_CERTIFICATE TIKMER_SIGNING_PASSWORD_FILE TIKMER_SIGNING_TIMESTAMP_URL
if ! output=$(packages "$work/unsigned" 2>&1); then
    echo "$output" >&2
    fail "the unsigned build failed"
fi
grep -q "left unsigned" <<<"$output" || fail "the unsigned build does not say that it is unsigned: $output"
for file in $(shipped "$work/unsigned"); do
    [ -f "$file" ] || fail "the unsigned build made no $file"
    ! osslsigncode verify -in "$file" >/dev/null 2>&1 || fail "$file carries a signature without a certificate"
done

# The throwaway certificate, its password in a file of its own.
password=throwaway-$RANDOM$RANDOM$RANDOM
printf '%s\n' "$password" >"$work/password"
openssl req -x509 -newkey rsa:2048 -sha256 -days 2 -nodes -subj "/CN=Tikmer test signing" \
    -addext "extendedKeyUsage=codeSigning" -addext "keyUsage=digitalSignature" \
    -keyout "$work/key.pem" -out "$work/certificate.pem" 2>/dev/null
openssl pkcs12 -export -inkey "$work/key.pem" -in "$work/certificate.pem" -passout "file:$work/password" \
    -out "$work/signing.p12"

# One of the two settings alone is a mistake, not a wish for an unsigned build.
if output=$(export TIKMER_SIGNING_CERTIFICATE=$work/signing.p12 && packages "$work/half" 2>&1); then
    fail "a certificate without a password file was accepted"
fi
grep -q "TIKMER_SIGNING_PASSWORD_FILE is not" <<<"$output" || fail "no clear error for a missing password file: $output"

if ! output=$(export TIKMER_SIGNING_CERTIFICATE=$work/signing.p12 TIKMER_SIGNING_PASSWORD_FILE=$work/password &&
    packages "$work/signed" 2>&1); then
    echo "$output" >&2
    fail "the signed build failed"
fi
! grep -qF "$password" <<<"$output" || fail "the password appears in the output"
! grep -q "left unsigned" <<<"$output" || fail "the signed build says it is unsigned"
for file in $(shipped "$work/signed"); do
    verified=$(osslsigncode verify -CAfile "$work/certificate.pem" -in "$file" 2>&1) ||
        fail "$file: osslsigncode verify failed: $verified"
    grep -q "Tikmer test signing" <<<"$verified" || fail "$file is not signed with the test certificate"
done

# The uninstaller that the installer writes was signed before it was packed: installed for the current
# user in the session's Wine prefix, it verifies.
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=install_checks.sh
source "$here/install_checks.sh"
use_prefix "$TIKMER_WINEPREFIX" "${TIKMER_WINEARCH:-win64}"
folder=$user_dir/AppData/Local/Programs/Tikmer
run_windows "$work/signed/tikmer-$TIKMER_VERSION-setup.exe" /S /CurrentUser || fail "the signed installer failed"
for file in "$folder/Uninstall.exe" "$folder/tikmer.exe"; do
    osslsigncode verify -CAfile "$work/certificate.pem" -in "$file" >/dev/null 2>&1 || fail "the installed $file is not signed"
done
cp "$folder/Uninstall.exe" "$tikmer_wine_prefix/drive_c/windows/temp/tikmer-uninstall.exe"
run_windows cmd /c "C:\\windows\\temp\\tikmer-uninstall.exe /S /CurrentUser _?=C:\\users\\$(id -un)\\AppData\\Local\\Programs\\Tikmer"
rm -rf "$folder" "$tikmer_wine_prefix/drive_c/windows/temp/tikmer-uninstall.exe"
echo "every shipped file verifies with the test certificate; without one they are unsigned and it is said"
