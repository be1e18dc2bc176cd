#!/bin/sh
# The MSI as an office deploys it, under Wine's msiexec: its tables
# (msiinfo); a silent install for the machine; its silent uninstall; an
# upgrade to a later version, which this test builds from the same source;
# the older version refused over the newer; and a last uninstall, after
# which no file, folder, shortcut or registry entry of it is left.
#
# Usage: msi_test.sh BUILD_DIR CMAKE VERSION PUBLISHER HOMEPAGE
#   (a Windows build with its packages; CMake runs make-msi.cmake)
# Runs in a Wine prefix of its own, BUILD_DIR/wine-msi, made anew each
# time; msiexec's logs stay in its C:\logs. Exit 77 (skipped) when Wine or
# msitools is missing.
set -eu
build=$(cd "$1" && pwd)
cmake=$2
version=$3
publisher=$4
homepage=$5
for tool in wine wineserver winepath wixl msiinfo "$cmake"; do
    command -v "$tool" >/dev/null 2>&1 || { echo "$tool is missing: skipped"; exit 77; }
done
msi=$build/installer/conversor-$version-x64.msi
staged=$build/installer/msi-files
[ -f "$msi" ] || { echo "FAIL: $msi is not built"; exit 1; }

# The UpgradeCode every version has carried: were it to change, a new
# version would install beside the old one instead of replacing it.
upgrade_code={D86B3228-75CA-4461-98B1-B481DB99D28F}

export WINEPREFIX="$build/wine-msi" WINEDEBUG=-all
# No Mono or Gecko installer dialogs; no menu entry written into this
# machine's home for the Start-menu shortcut.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# No display: a silent install must need none.
unset DISPLAY WAYLAND_DISPLAY
work=$(mktemp -d "$build/msi-test.XXXXXX")
cd "$work"
trap 'timeout 60 wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
fail() { printf 'FAIL: %s\n' "$*"; exit 1; }

# --- The tables ---------------------------------------------------------
property() { msiinfo export "$1" Property | tr -d '\r' | awk -F '\t' -v name="$2" '$1 == name { print $2 }'; }
while IFS='|' read -r name expected; do
    got=$(property "$msi" "$name")
    [ "$got" = "$expected" ] || fail "the MSI's $name is '$got', not '$expected'"
done <<EOF
ALLUSERS|1
Manufacturer|$publisher
ProductName|Conversor
ProductVersion|$version
UpgradeCode|$upgrade_code
ARPURLINFOABOUT|$homepage
ARPNOMODIFY|1
ARPPRODUCTICON|conversor.ico
EOF
msiinfo extract "$msi" Icon.conversor.ico | cmp -s - "$staged/conversor.ico" \
    || fail "the icon ARPPRODUCTICON names is not the program's"
msiinfo suminfo "$msi" | grep -q '^Template: x64;' || fail "the MSI is not marked 64-bit: $(msiinfo suminfo "$msi" | grep Template)"
# Every component 64-bit (attribute 256), as their folder in Program Files
# is: Windows Installer's validation refuses a 32-bit one there.
msiinfo export "$msi" Component | tr -d '\r' | awk -F '\t' 'NR > 3 && int($4 / 256) % 2 == 0 { print $1 }' >"$work/components32"
[ ! -s "$work/components32" ] || fail "32-bit components in Program Files: $(tr '\n' ' ' <"$work/components32")"

# The codes: the same version rebuilt has the same ProductCode, a later
# one another; both keep the UpgradeCode and every component's GUID.
make_msi() { "$cmake" -D VERSION="$1" -D OUTPUT="$2" -D FILES="$3" -P "$build/installer/make-msi.cmake" >/dev/null \
                 || fail "make-msi.cmake did not make $2"; }
next=$(echo "$version" | awk -F . -v OFS=. '{ $NF = $NF + 1; print }')
# The later version's files differ from this one's in LEEME.txt, so that
# an upgrade shows whose files it left.
mkdir "$work/files"
cp "$staged"/* "$work/files/"
echo "$next" >>"$work/files/LEEME.txt"
make_msi "$version" "$work/same.msi" "$staged"
make_msi "$next" "$work/conversor-$next-x64.msi" "$work/files"
next_msi=$work/conversor-$next-x64.msi
code=$(property "$msi" ProductCode)
next_code=$(property "$next_msi" ProductCode)
case $code in "{"????????-????-????-????-????????????"}") ;; *) fail "ProductCode '$code' is no GUID" ;; esac
[ "$(property "$work/same.msi" ProductCode)" = "$code" ] || fail "a rebuild of $version has another ProductCode"
[ "$next_code" != "$code" ] || fail "$next has the ProductCode of $version"
[ "$(property "$next_msi" UpgradeCode)" = "$upgrade_code" ] || fail "$next has another UpgradeCode"
[ "$(property "$next_msi" ProductVersion)" = "$next" ] || fail "the later MSI is not version $next"
msiinfo export "$msi" Component >"$work/components"
msiinfo export "$next_msi" Component | cmp -s - "$work/components" || fail "the components' GUIDs change with the version"

# --- Under Wine -----------------------------------------------------------
# A component's or product's GUID as Windows Installer's registry keys
# spell it: each of the first three groups reversed, each later byte's
# two digits swapped.
packed() {
    echo "$1" | tr -d '{}-' | tr a-f A-F | awk '
        function rev(s,  r, i) { r = ""; for (i = length(s); i > 0; i--) r = r substr(s, i, 1); return r }
        { p = rev(substr($0, 1, 8)) rev(substr($0, 9, 4)) rev(substr($0, 13, 4))
          for (i = 17; i < 32; i += 2) p = p substr($0, i + 1, 1) substr($0, i, 1)
          print p }'
}
unix_path() { winepath -u "$1" 2>/dev/null; }
env_path() { unix_path "$(wine cmd /c echo "%$1%" 2>/dev/null | tr -d '\r')"; }
has_key() { wine reg query "$1" >/dev/null 2>&1; }
# One value of a key, as reg prints it ("    Name    REG_SZ    value").
reg_value() { wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$2  *REG_[A-Z_]* *//p"; }
uninstall_key() { printf "%s\n" "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$1"; }
product_key() { printf "%s\n" "HKLM\\Software\\Classes\\Installer\\Products\\$(packed "$1")"; }
upgrade_key="HKLM\\Software\\Classes\\Installer\\UpgradeCodes\\$(packed "$upgrade_code")"

# msiexec silently, its log in C:\logs\NAME.log; its exit status in $status.
run_msiexec() {
    name=$1
    shift
    status=0
    timeout 120 wine msiexec "$@" /qn '/l*v' "C:\\logs\\$name.log" >/dev/null 2>&1 || status=$?
    timeout 60 wineserver -w || true
}
# A property as msiexec resolved it, from its log.
logged() { tr -d '\r' <"$WINEPREFIX/drive_c/logs/$1.log" | sed -n "s/^Property(S): $2 = //p" | sed -n 1p; }

timeout 60 wineserver -k 2>/dev/null || true
rm -rf "$WINEPREFIX"
timeout 240 wine wineboot -i >/dev/null 2>&1 || fail "Wine did not make its prefix"
timeout 60 wineserver -w || true
mkdir "$WINEPREFIX/drive_c/logs"
folder="$(env_path ProgramW6432)/Conversor"
common_menu="$(env_path ProgramData)/Microsoft/Windows/Start Menu/Programs"
[ "$folder" != /Conversor ] && [ "$common_menu" != "/Microsoft/Windows/Start Menu/Programs" ] \
    || fail "Wine gave no Program Files or ProgramData folder"
[ ! -e "$folder" ] || fail "$folder is there before the install"

# check_installed LOG VERSION CODE FILES: after the msiexec run LOG,
# product CODE of version VERSION installed: the files of folder FILES in
# Program Files, the shortcut in the Start menu, the product registered
# for the machine with its entry in Add/Remove Programs, and it alone of
# Conversor's products.
check_installed() {
    log=$1 v=$2 c=$3 files=$4
    [ "$(LC_ALL=C ls -A "$folder" | tr '\n' ' ')" = "LEEME.txt LICENSE.txt conversor-cli.exe conversor.exe " ] \
        || fail "$folder holds $(ls -A "$folder" 2>/dev/null | tr '\n' ' ')"
    for file in conversor.exe conversor-cli.exe LICENSE.txt LEEME.txt; do
        cmp -s "$folder/$file" "$files/$file" || fail "the installed $file is not $v's"
    done
    # Windows puts a per-machine shortcut in the Start menu of all users;
    # Wine 8 resolves ProgramMenuFolder to the user's whatever ALLUSERS
    # says, so the shortcut is looked for where msiexec resolved it.
    menu=$(unix_path "$(logged "$log" ProgramMenuFolder)")
    [ -n "$menu" ] && [ -f "$menu/Conversor.lnk" ] || fail "no Start-menu shortcut in '$menu'"
    grep -a -q -F 'C:\Program Files\Conversor\conversor.exe' "$menu/Conversor.lnk" \
        || fail "the shortcut does not start C:\\Program Files\\Conversor\\conversor.exe"
    key=$(uninstall_key "$c")
    while IFS='|' read -r name expected; do
        got=$(reg_value "$key" "$name")
        [ "$got" = "$expected" ] || fail "$key: $name is '$got', not '$expected'"
    done <<EOF
DisplayName|Conversor
DisplayVersion|$v
Publisher|$publisher
URLInfoAbout|$homepage
NoModify|0x1
EOF
    icon=$(unix_path "$(reg_value "$(product_key "$c")" ProductIcon)")
    [ -n "$icon" ] && [ -f "$icon" ] || fail "the product is not registered for the machine with its icon"
    [ "$(wine reg query "$upgrade_key" | tr -d '\r' | grep -c REG_)" = 1 ] \
        && has_key "$upgrade_key" && wine reg query "$upgrade_key" | grep -q "$(packed "$c")" \
        || fail "the products of Conversor's UpgradeCode are not $v's alone: $(wine reg query "$upgrade_key" | tr -d '\r')"
    wine "$folder/conversor-cli.exe" polar 3 4 2>/dev/null | tr -d '\r' | grep -q '^5	53[.,]1301' \
        || fail "the installed conversor-cli.exe does not convert"
}
# check_gone CODE: nothing left of product CODE, nor of its package.
check_gone() {
    c=$1
    [ ! -e "$folder" ] || fail "the uninstall left $folder: $(ls -A "$folder" | tr '\n' ' ')"
    for menu in "$common_menu" "$(unix_path "$(logged install ProgramMenuFolder)")"; do
        [ ! -e "$menu/Conversor.lnk" ] || fail "the uninstall left $menu/Conversor.lnk"
    done
    for key in "$(uninstall_key "$c")" "$(product_key "$c")" "$upgrade_key"; do
        ! has_key "$key" || fail "the uninstall left $key"
    done
    [ -z "$(find "$WINEPREFIX/drive_c/windows/Installer" -mindepth 1 2>/dev/null)" ] \
        || fail "the uninstall left $(find "$WINEPREFIX/drive_c/windows/Installer" -mindepth 1 | tr '\n' ' ')"
}

run_msiexec install /i "$msi"
[ $status = 0 ] || fail "msiexec /i $msi /qn ended with $status (C:\\logs\\install.log)"
check_installed install "$version" "$code" "$staged"
run_msiexec uninstall /x "$msi"
[ $status = 0 ] || fail "msiexec /x $msi /qn ended with $status"
check_gone "$code"
echo "ok: $version installed and uninstalled"

run_msiexec reinstall /i "$msi"
[ $status = 0 ] || fail "the second install of $version ended with $status"
run_msiexec upgrade /i "$next_msi"
[ $status = 0 ] || fail "the upgrade to $next ended with $status"
! has_key "$(uninstall_key "$code")" || fail "the upgrade left $version in Add/Remove Programs"
! has_key "$(product_key "$code")" || fail "the upgrade left $version registered"
check_installed upgrade "$next" "$next_code" "$work/files"
echo "ok: $next replaced $version"

run_msiexec downgrade /i "$msi"
[ $status != 0 ] || fail "$version installed over $next"
[ "$(logged downgrade WIX_DOWNGRADE_DETECTED)" = "$next_code" ] || fail "the refusal was not for the newer version found"
check_installed upgrade "$next" "$next_code" "$work/files"
echo "ok: $version refused over $next, which stays"

# Uninstalled by its ProductCode, as a deployment tool does.
run_msiexec last-uninstall /x "$next_code"
[ $status = 0 ] || fail "msiexec /x $next_code /qn ended with $status"
check_gone "$next_code"
check_gone "$code"
# Wine writes the registry out when its server ends: no key or value
# anywhere names the program or its codes.
timeout 60 wineserver -k 2>/dev/null || true
timeout 60 wineserver -w || true
[ -f "$WINEPREFIX/system.reg" ] && [ -f "$WINEPREFIX/user.reg" ] || fail "Wine wrote no registry files"
for pattern in conversor "$(packed "$code")" "$(packed "$next_code")" "$(packed "$upgrade_code")" \
               "$(echo "$code" | tr -d '{}')" "$(echo "$next_code" | tr -d '{}')"; do
    if grep -i -n -F "$pattern" "$WINEPREFIX"/*.reg >"$work/left"; then
        fail "the registry still holds $pattern: $(sed -n 1,5p "$work/left")"
    fi
done
echo "PASS: installed, upgraded, refused the older version, uninstalled without a trace"
