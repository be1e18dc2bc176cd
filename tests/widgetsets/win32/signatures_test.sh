#!/bin/sh
# The signatures of a signed Windows build: both programs, the installer,
# its uninstaller (the copy makensis signed) and the MSI each carry an
# Authenticode signature that osslsigncode verifies against the build's
# certificate; the same file with one byte changed, or checked against
# another certificate, does not verify.
#
# Usage: signatures_test.sh BUILD_DIR CERTIFICATE
# Exit 77 (skipped) when the build is unsigned or osslsigncode is missing.
set -eu
build=$1 certificate=${2:-}
[ -n "$certificate" ] || { echo "an unsigned build: skipped"; exit 77; }
for tool in osslsigncode openssl; do
    command -v "$tool" >/dev/null 2>&1 || { echo "$tool is missing: skipped"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

verifies() {  # FILE CA
    osslsigncode verify -CAfile "$2" -in "$1" >"$work/verify.log" 2>&1
}

openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj "/CN=Someone else" \
    -keyout "$work/other-key.pem" -out "$work/other.pem" 2>/dev/null

for file in "$build/app/conversor.exe" "$build/cli/conversor-cli.exe" \
            "$build"/installer/conversor-*-setup.exe "$build/installer/uninstaller/uninstall.exe" \
            "$build"/installer/conversor-*.msi; do
    name=${file#"$build"/}
    if [ ! -f "$file" ]; then
        echo "FAIL: $name is not built"; failed=1; continue
    fi
    if ! verifies "$file" "$certificate"; then
        echo "FAIL: $name does not verify:"; tail -n 5 "$work/verify.log"; failed=1; continue
    fi
    if verifies "$file" "$work/other.pem"; then
        echo "FAIL: $name verifies against a certificate that did not sign it"; failed=1
    fi
    # One byte of the signed content changed, a quarter into the file.
    cp "$file" "$work/changed"
    size=$(wc -c <"$file")
    at=$((size / 4))
    byte=$(od -An -tu1 -j "$at" -N 1 "$file" | tr -d ' ')
    printf "$(printf '\\%03o' $(((byte + 1) % 256)))" | dd of="$work/changed" bs=1 seek="$at" conv=notrunc 2>/dev/null
    if verifies "$work/changed" "$certificate"; then
        echo "FAIL: $name still verifies with a byte changed"; failed=1
    fi
    echo "ok: $name"
done
[ "$failed" = 0 ] || exit 1
echo "PASS: every Windows file is signed, and the signatures hold"
