#!/bin/sh
# The Windows installer under Wine, run silently (/S) as a deployment tool
# would: the install and its uninstall entry, the installed program started
# and ended from its menu, an upgrade and an uninstall while the program
# runs (refused with exit code 32 and nothing changed, or with /CLOSE the
# program closed as its user would and the work done), the same while
# conversor-cli runs (which the installer cannot close), and uninstalls
# that leave no file, Start-menu entry, registry key or copy of the
# uninstaller in %TEMP%.
#
# Usage: installer_test.sh BUILD_DIR (a Windows build with its packages)
# EXPECT_PUBLISHER and EXPECT_URL: what the entry must name (CMake's).
# Runs in a private copy of BUILD_DIR/wine. Exit 77 (skipped) when Wine,
# Xvfb, xdotool or openbox is missing.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/installer_lib.sh"

if [ "${2:-}" != "--inside" ]; then
    build=$(cd "$1" && pwd)
    for tool in wine wineserver winepath xvfb-run xdotool openbox xprop stat; do
        command -v "$tool" >/dev/null 2>&1 || { echo "$tool is missing: skipped"; exit 77; }
    done
    work=$(mktemp -d "$build/wine-installer.XXXXXX")
    trap 'rm -rf "$work"' EXIT
    private_prefix "$build/wine" "$work/prefix"
    status=0
    xvfb-run -a -s "-screen 0 1024x768x24" sh "$0" "$build" --inside "$work" || status=$?
    exit $status
fi
build=$1
work=$3
use_private_prefix "$work"
setup=$(ls "$build"/installer/conversor-*-setup.exe | sed -n 1p)
version=$(basename "$setup" | sed 's/conversor-\(.*\)-setup.exe/\1/')
in_use=32

program=
wm=
cli=
feeder=
cleanup() {
    [ -n "$program" ] && kill "$program" 2>/dev/null
    [ -n "$cli" ] && kill "$cli" 2>/dev/null
    [ -n "$feeder" ] && kill "$feeder" 2>/dev/null
    wineserver -k 2>/dev/null || true
    [ -n "$wm" ] && kill "$wm" 2>/dev/null
    return 0
}
trap cleanup EXIT

local_data=$(unix_path LOCALAPPDATA)
roaming=$(unix_path APPDATA)
temp=$(unix_path TEMP)
folder="$local_data/Programs/Conversor"
menu="$roaming/Microsoft/Windows/Start Menu/Programs/Conversor"
[ -n "$local_data" ] && [ -n "$roaming" ] && [ -d "$temp" ] || fail "Wine gave no user folders"
[ ! -e "$folder" ] || fail "$folder is there before the install"
temp_before=$(ls -A "$temp")
expect() {  # status, what, command...
    want=$1 what=$2
    shift 2
    got=0
    "$@" || got=$?
    [ "$got" = "$want" ] || fail "$what: exit code $got, not $want"
}

expect 0 "the silent install" wine "$setup" /S
for file in conversor.exe conversor-cli.exe LICENSE.txt LEEME.txt uninstall.exe; do
    [ -f "$folder/$file" ] || fail "the install did not write $file"
done
[ -f "$menu/Conversor.lnk" ] || fail "no Start-menu entry"
has_key || fail "no uninstall entry in the registry"

# The uninstall entry, value by value. The size is the installed files'
# in KB, rounded up.
location=$(winepath -w "$folder" | tr -d '\r')
size=$(cat "$folder"/conversor.exe "$folder"/conversor-cli.exe "$folder"/LICENSE.txt "$folder"/LEEME.txt \
    "$folder"/uninstall.exe | wc -c)
size_kb=$(printf '0x%x' $(((size + 1023) / 1024)))
while IFS='|' read -r name value; do
    got=$(reg_value "$name")
    [ "$got" = "$value" ] || fail "the uninstall entry's $name is '$got', not '$value'"
done <<EOF
DisplayName|Conversor
DisplayVersion|$version
Publisher|$EXPECT_PUBLISHER
EstimatedSize|$size_kb
DisplayIcon|$location\\conversor.exe
URLInfoAbout|$EXPECT_URL
InstallLocation|$location
UninstallString|"$location\\uninstall.exe" _?=$location
QuietUninstallString|"$location\\uninstall.exe" /S _?=$location
NoModify|0x1
NoRepair|0x1
EOF

# The installed program opens its main window and ends from its menu,
# under a window manager that gives it the focus.
start_openbox
start_program "$folder"
form1=$(xdotool search --onlyvisible --name '^Form1$' | sed -n 1p)
xdotool windowactivate --sync "$form1" 2>/dev/null || true
poll sh -c "[ \"\$(xdotool getactivewindow 2>/dev/null)\" = $form1 ]" || fail "the main window did not take the focus"
xdotool key alt+a
sleep 0.5
xdotool key s
poll ended || fail "Archivo > Salir did not end the program"
wait "$program" || fail "the program ended with status $?"
program=

# An upgrade over the running program, from an older install: its readme
# and version differ from this setup's.
printf 'older\r\n' >> "$folder/LEEME.txt"
wine reg add "$key" /v DisplayVersion /d 0.9 /f >/dev/null 2>&1
start_program "$folder"
before=$(folder_state "$folder")
expect $in_use "the silent upgrade over the running program" wine "$setup" /S
running || fail "the refused upgrade ended the program"
[ "$(folder_state "$folder")" = "$before" ] || fail "the refused upgrade changed the installed files"
[ "$(reg_value DisplayVersion)" = 0.9 ] || fail "the refused upgrade changed the uninstall entry"
# With /CLOSE the program is closed as its user would close it: it ends
# by itself, with status 0, and the upgrade completes.
expect 0 "the silent upgrade with /CLOSE" wine "$setup" /S /CLOSE
poll ended || fail "the upgrade with /CLOSE left the program running"
wait "$program" || fail "the program closed by the upgrade ended with status $?"
program=
cmp -s "$folder/LEEME.txt" "$build/installer/LEEME.txt" || fail "the upgrade did not replace the readme"
[ "$(reg_value DisplayVersion)" = "$version" ] || fail "the upgrade left the entry's version at $(reg_value DisplayVersion)"

# conversor-cli, reading points from a pipe the test holds open: neither
# the installer nor the uninstaller can close it, with /CLOSE either.
mkfifo "$work/points"
# The one process with the pipe's writing end: the programs started from
# here must not keep it open, or conversor-cli never sees its end.
{ printf '3\t4\n'; exec sleep 600; } > "$work/points" &
feeder=$!
wine "$folder/conversor-cli.exe" polar < "$work/points" > "$work/points.out" 2>&1 &
cli=$!
# Running once its program file is mapped: that is what the installer sees.
cli_started() { grep -qs 'conversor-cli\.exe' "/proc/$cli/maps"; }
poll cli_started || fail "conversor-cli did not start"
kill -0 "$cli" 2>/dev/null || fail "conversor-cli ended early: $(cat "$work/points.out")"
before=$(folder_state "$folder")
expect $in_use "the silent upgrade with /CLOSE over conversor-cli" wine "$setup" /S /CLOSE
expect $in_use "the silent uninstall with /CLOSE over conversor-cli" run_entry QuietUninstallString /CLOSE
[ "$(folder_state "$folder")" = "$before" ] && has_key || fail "a refused run over conversor-cli changed the install"
kill "$feeder"
feeder=
wait "$cli" || fail "conversor-cli ended with status $?"
cli=
grep -q '^5	53\.' "$work/points.out" || fail "conversor-cli answered $(cat "$work/points.out")"

# The uninstall entry's silent command over the running program: refused,
# nothing removed, the entry kept; then with /CLOSE, everything gone.
start_program "$folder"
before=$(folder_state "$folder")
expect $in_use "the silent uninstall over the running program" run_entry QuietUninstallString
running || fail "the refused uninstall ended the program"
[ "$(folder_state "$folder")" = "$before" ] || fail "the refused uninstall changed the installed files"
[ -f "$menu/Conversor.lnk" ] && has_key || fail "the refused uninstall removed the menu entry or the registry key"
expect 0 "the silent uninstall with /CLOSE" run_entry QuietUninstallString /CLOSE
poll ended || fail "the uninstall with /CLOSE left the program running"
wait "$program" || fail "the program closed by the uninstall ended with status $?"
program=
poll gone || fail "the uninstall left $(leftovers)"

# uninstall.exe started by itself, as from Explorer: NSIS runs it from a
# copy in %TEMP%\~nsuN.tmp and returns at once; the copy and its folder
# go too.
expect 0 "the silent install again" wine "$setup" /S
expect 0 "uninstall.exe /S" wine "$folder/uninstall.exe" /S
poll gone || fail "uninstall.exe /S left $(leftovers)"
# Its processes gone, so that a test after it starts from a quiet Wine.
timeout 60 wineserver -w || true
echo "PASS: installed, started, ended, upgraded and uninstalled, refused while the programs ran, without a trace"
