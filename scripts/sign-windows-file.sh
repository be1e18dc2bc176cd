#!/bin/sh
# Signs one Windows file in place with osslsigncode (Authenticode, SHA-256):
# the programs after they are linked, the installer and its uninstaller as
# makensis finishes them, the MSI after wixl. The build calls it through
# the wrapper CMake writes when it is given a certificate
# (scripts/cross/windows-signing.cmake); the certificate and key come from
# the environment:
#
#   CONVERSOR_SIGN_CERT           the certificate with its chain (PEM or
#                                 DER), or a .pfx/.p12 holding it and the key
#   CONVERSOR_SIGN_KEY            its private key (not with a .pfx/.p12)
#   CONVERSOR_SIGN_PASSWORD_FILE  a file holding the key's password, if any
#   CONVERSOR_SIGN_TIMESTAMP_URL  a timestamp server, so that the signatures
#                                 stay valid after the certificate expires
#   CONVERSOR_SIGN_URL            the program's address, shown with the
#                                 signature (the wrapper gives the homepage)
#
# Usage: sign-windows-file.sh FILE [COPY]   (COPY: a copy of the signed file)
set -eu
[ $# -ge 1 ] && [ $# -le 2 ] || { echo "usage: $0 FILE [COPY]" >&2; exit 2; }
file=$1 copy=${2:-}
: "${CONVERSOR_SIGN_CERT:?no certificate to sign $file with}"

# The name and address a signature shows (Windows' User Account Control
# shows the name).
set -- -h sha256 -n Conversor -i "${CONVERSOR_SIGN_URL:?the address to sign with}"
case "$CONVERSOR_SIGN_CERT" in
  *.pfx|*.p12) set -- "$@" -pkcs12 "$CONVERSOR_SIGN_CERT" ;;
  *) set -- "$@" -certs "$CONVERSOR_SIGN_CERT" -key "${CONVERSOR_SIGN_KEY:?no key for $CONVERSOR_SIGN_CERT}" ;;
esac
[ -z "${CONVERSOR_SIGN_PASSWORD_FILE:-}" ] || set -- "$@" -readpass "$CONVERSOR_SIGN_PASSWORD_FILE"
[ -z "${CONVERSOR_SIGN_TIMESTAMP_URL:-}" ] || set -- "$@" -ts "$CONVERSOR_SIGN_TIMESTAMP_URL"

# Into a new file, then over the old one: a failed signing never leaves a
# half-written program behind.
signed="$file.signing"
rm -f "$signed"
if ! osslsigncode sign "$@" -in "$file" -out "$signed" >"$signed.log" 2>&1; then
  cat "$signed.log" >&2
  rm -f "$signed" "$signed.log"
  echo "could not sign $file" >&2
  exit 1
fi
rm -f "$signed.log"
mv -f "$signed" "$file"
[ -z "$copy" ] || cp -f "$file" "$copy"
