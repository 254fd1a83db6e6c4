#!/usr/bin/env bash
# Signs Windows files (programs, installers, MSI packages) in place with osslsigncode, with the code-signing
# certificate that the environment names, or says that it leaves them unsigned:
#
#   TIKMER_SIGNING_CERTIFICATE=cert.p12 TIKMER_SIGNING_PASSWORD_FILE=password.txt \
#       bash scripts/windows-sign.sh FILE...
#
#   TIKMER_SIGNING_CERTIFICATE     a PKCS#12 file holding the certificate, its chain and its private key
#   TIKMER_SIGNING_PASSWORD_FILE   a file whose first line is the PKCS#12 file's password
#   TIKMER_SIGNING_TIMESTAMP_URL   a time-stamping server (RFC 3161), where a network is available: the
#                                  signature then stays valid after the certificate expires
#
# The password is read by osslsigncode from its file: it never stands on a command line or in a log.
# Without the first two variables the files stay as they are and the script says so; with one of them
# alone it fails.
set -euo pipefail
script=$(basename "$0")
fail() {
    echo "$script: $*" >&2
    exit 1
}

certificate=${TIKMER_SIGNING_CERTIFICATE:-}
password_file=${TIKMER_SIGNING_PASSWORD_FILE:-}
if [ -z "$certificate" ] && [ -z "$password_file" ]; then
    echo "$script: no certificate given (TIKMER_SIGNING_CERTIFICATE, TIKMER_SIGNING_PASSWORD_FILE);" \
        "left unsigned: $*"
    exit 0
fi
[ -n "$certificate" ] || fail "TIKMER_SIGNING_PASSWORD_FILE is set but TIKMER_SIGNING_CERTIFICATE is not"
[ -n "$password_file" ] || fail "TIKMER_SIGNING_CERTIFICATE is set but TIKMER_SIGNING_PASSWORD_FILE is not"
[ -r "$certificate" ] || fail "cannot read the certificate $certificate"
[ -r "$password_file" ] || fail "cannot read the password file $password_file"
command -v osslsigncode >/dev/null || fail "osslsigncode is missing; run scripts/install-windows-deps.sh"

timestamp=()
if [ -n "${TIKMER_SIGNING_TIMESTAMP_URL:-}" ]; then
    timestamp=(-ts "$TIKMER_SIGNING_TIMESTAMP_URL")
fi
for file in "$@"; do
    [ -f "$file" ] || fail "$file is missing"
    # osslsigncode writes a new file, which must not exist yet; the old one is replaced only by a complete
    # signed copy.
    signed=$file.signing-$$
    rm -f "$signed"
    if ! log=$(osslsigncode sign -pkcs12 "$certificate" -readpass "$password_file" -h sha256 \
        -n Tikmer "${timestamp[@]}" -in "$file" -out "$signed" 2>&1 </dev/null); then
        rm -f "$signed"
        echo "$log" >&2
        fail "could not sign $file"
    fi
    mv -f "$signed" "$file"
    echo "$script: signed $file"
done
