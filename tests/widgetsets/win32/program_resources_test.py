#!/usr/bin/env python3
"""What Windows' shell reads from the two programs' files: the icon it shows
for conversor.exe (the first icon group) in every size from 16 to 256
pixels at 32-bit colour, 256 as a PNG; the windows' own "MAINICON" still
one 32 x 32 picture in 16 colours; and every version field of both
programs, from the one version number. Read with icoutils (wrestool,
icotool) from the built files, as Explorer's Details tab would show them.

Usage: program_resources_test.py BUILD VERSION PUBLISHER COPYRIGHT
Exit 77 (skipped) when icoutils is missing.
"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile

if len(sys.argv) != 5:
    sys.exit(__doc__.strip().splitlines()[-2])
build, version, publisher, copyright_line = sys.argv[1:]
if not shutil.which("wrestool") or not shutil.which("icotool"):
    print("icoutils is missing: skipped")
    sys.exit(77)

failures = []


def check(what, got, expected):
    if got != expected:
        failures.append(f"{what}: got {got!r}, expected {expected!r}")


def resource(exe, kind, name):
    """The resource's bytes; an icon group as an .ico file."""
    raw = [] if kind == 14 else ["--raw"]
    data = subprocess.run(["wrestool", "-x", *raw, f"--type={kind}", f"--name={name}", exe],
                          check=True, capture_output=True).stdout
    if not data:
        raise SystemExit(f"FAIL: {exe} has no resource {kind}/{name}")
    return data


def icon_images(exe, name):
    """(width, height, bits, PNG-compressed) of each picture of an icon group."""
    with tempfile.TemporaryDirectory() as folder:
        ico = os.path.join(folder, "icon.ico")
        with open(ico, "wb") as out:
            out.write(resource(exe, 14, name))
        listing = subprocess.run(["icotool", "-l", ico], check=True,
                                 capture_output=True, text=True).stdout
        with open(ico, "rb") as data:
            icon = data.read()
    images = []
    for line in listing.split("\n"):
        if not line.startswith("--icon"):
            continue
        fields = dict(f[2:].split("=", 1) for f in line.split() if "=" in f)
        entry = 6 + 16 * (int(fields["index"]) - 1)
        offset = struct.unpack_from("<I", icon, entry + 12)[0]
        images.append((int(fields["width"]), int(fields["height"]), int(fields["bit-depth"]),
                       icon[offset:offset + 8] == b"\x89PNG\r\n\x1a\n"))
    return images


def first_icon_group(exe):
    """The name the shell takes: the first icon group in the file."""
    out = subprocess.run(["wrestool", "-l", "--type=14", exe], check=True,
                         capture_output=True, text=True).stdout
    first = out.splitlines()[0]
    return first.split("--name=")[1].split()[0].strip("'")


def version_strings(exe):
    """The StringFileInfo table of VS_VERSIONINFO: {language block: {key: value}}."""
    data = resource(exe, 16, 1)

    def node(at):
        length, value_length, kind = struct.unpack_from("<HHH", data, at)
        end_key = at + 6
        while data[end_key:end_key + 2] != b"\0\0":
            end_key += 2
        key = data[at + 6:end_key].decode("utf-16-le")
        value_at = (end_key + 2 + 3) & ~3
        value_size = value_length * 2 if kind == 1 else value_length
        value = data[value_at:value_at + value_size]
        children = []
        child = (value_at + value_size + 3) & ~3
        while child < at + length:
            children.append(node(child))
            child = (child + children[-1][3] + 3) & ~3
        return key, value, children, length

    _, fixed, children, _ = node(0)
    check("the fixed part's signature", struct.unpack_from("<I", fixed)[0], 0xFEEF04BD)
    tables = {}
    for key, _, blocks, _ in children:
        if key == "StringFileInfo":
            for language, _, strings, _ in blocks:
                tables[language] = {name: value.decode("utf-16-le").rstrip("\0")
                                    for name, value, _, _ in strings}
    return fixed, tables


programs = {
    "conversor": (os.path.join(build, "app", "conversor.exe"),
                  "Conversor: coordenadas rectangulares y polares"),
    "conversor-cli": (os.path.join(build, "cli", "conversor-cli.exe"),
                      "conversor-cli: coordenadas rectangulares y polares"),
}
major, minor, patch = (int(part) for part in version.split("."))

for program, (exe, description) in programs.items():
    if not os.path.isfile(exe):
        failures.append(f"{exe} is not built")
        continue
    fixed, tables = version_strings(exe)
    file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<IIII", fixed, 8)
    check(f"{program}: FILEVERSION", (file_ms, file_ls), (major << 16 | minor, patch << 16))
    check(f"{program}: PRODUCTVERSION", (product_ms, product_ls), (major << 16 | minor, patch << 16))
    check(f"{program}: the string table's language", list(tables), ["0C0A04B0"])
    check(f"{program}: the version strings", tables.get("0C0A04B0"), {
        "CompanyName": publisher,
        "FileDescription": description,
        "FileVersion": version,
        "InternalName": program,
        "LegalCopyright": copyright_line,
        "OriginalFilename": f"{program}.exe",
        "ProductName": "Conversor",
        "ProductVersion": version,
    })

exe = programs["conversor"][0]
if os.path.isfile(exe):
    check("the icon the shell shows", first_icon_group(exe), "APPICON")
    check("the shell icon's pictures", icon_images(exe, "APPICON"),
          [(16, 16, 32, False), (24, 24, 32, False), (32, 32, 32, False),
           (48, 48, 32, False), (64, 64, 32, False), (256, 256, 32, True)])
    check("the windows' icon", icon_images(exe, "MAINICON"), [(32, 32, 4, False)])

for failure in failures:
    print("FAIL:", failure)
if failures:
    sys.exit(1)
print("PASS: both programs' version fields and the icons' sizes")
