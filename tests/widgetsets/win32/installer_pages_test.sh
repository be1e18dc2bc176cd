#!/bin/sh
# The Windows installer under Wine as a person uses it, its pages read from
# outside by the window reader (window_reader.cpp) and answered with key
# presses under openbox:
# - in English for an English user, in Spanish for a Spanish one and for
#   a French one, whose language it has not (Wine takes the user's
#   language from LC_MESSAGES, which LANG gives here);
# - an install into a folder the user types, then an upgrade that offers
#   that folder again, over the running program: the Spanish question,
#   answered No (asked again, as the program still runs), then Yes (the
#   program ends by itself and the upgrade completes);
# - the uninstaller over the running program, cancelled (exit code 1,
#   nothing removed); started as from Explorer with conversor-cli running
#   too: Retry once the command has ended, Yes for the program, then the
#   uninstall, which leaves nothing behind, in %TEMP% either.
#
# Usage: installer_pages_test.sh BUILD_DIR (a Windows build with its packages)
# Runs in a private copy of BUILD_DIR/wine. Exit 77 (skipped) when Wine,
# Xvfb, xdotool, openbox, the cross compiler or localedef is missing.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/installer_lib.sh"

if [ "${2:-}" != "--inside" ]; then
    build=$(cd "$1" && pwd)
    for tool in wine wineserver winepath xvfb-run xdotool openbox xprop localedef x86_64-w64-mingw32-g++-posix; do
        command -v "$tool" >/dev/null 2>&1 || { echo "$tool is missing: skipped"; exit 77; }
    done
    work=$(mktemp -d "$build/wine-installer-pages.XXXXXX")
    trap 'rm -rf "$work"' EXIT
    # The two languages, whatever the machine has installed.
    mkdir "$work/locales"
    for locale in es_ES en_US fr_FR; do
        localedef -i $locale -f UTF-8 "$work/locales/$locale.UTF-8" >/dev/null 2>&1 \
            || { echo "the $locale locale cannot be built: skipped"; exit 77; }
    done
    x86_64-w64-mingw32-g++-posix -std=c++20 -O1 -municode -static -static-libgcc -static-libstdc++ \
        -o "$work/window_reader.exe" "$here/window_reader.cpp" \
        || { echo "FAIL: the window reader does not build"; exit 1; }
    private_prefix "$build/wine" "$work/prefix"
    status=0
    xvfb-run -a -s "-screen 0 1024x768x24" sh "$0" "$build" --inside "$work" || status=$?
    exit $status
fi
build=$1
work=$3
use_private_prefix "$work"
export LOCPATH="$work/locales"
unset LC_ALL LC_MESSAGES LANGUAGE
setup=$(ls "$build"/installer/conversor-*-setup.exe | sed -n 1p)
version=$(basename "$setup" | sed 's/conversor-\(.*\)-setup.exe/\1/')

program=
wm=
cli=
feeder=
installer=
cleanup() {
    for process in "$program" "$cli" "$feeder" "$installer"; do
        [ -n "$process" ] && kill "$process" 2>/dev/null
    done
    wineserver -k 2>/dev/null || true
    [ -n "$wm" ] && kill "$wm" 2>/dev/null
    return 0
}
trap cleanup EXIT

# A top-level window by its whole title, as the window reader prints it:
# the window, then its controls ("child handle class visible rect style
# text parent"); the topmost one when several have the title.
dump() { wine "$work/window_reader.exe" dump "$1" 2>/dev/null > "$work/dump" || : > "$work/dump"; }
# The window whose title starts so, shown, the newest when several have
# it (a message box has its installer's title); sets window and title.
find_window() {
    window=$(xdotool search --onlyvisible --name "^$1" 2>/dev/null | sort -n | tail -n 1)
    [ -n "$window" ] && title=$(xdotool getwindowname "$window" 2>/dev/null)
}
# A shown control of that window holds the text.
shows() {  # title start, text
    find_window "$1" && dump "$title" \
        && awk -F '\t' -v text="$2" '$1 == "child" && $4 == 1 && index($7, text) { found = 1 } END { exit !found }' "$work/dump"
}
# Waits until the window shows the text, or fails.
expect_shown() {  # title start, text, what
    poll shows "$1" "$2" || fail "$3: no window '$1' showing '$2' ($(cut -f 1,3,7 "$work/dump" | tr '\n' '|'))"
}
# Activates the window and presses the keys, as its user would.
press() {  # title start, keys...
    find_window "$1" || fail "no window '$1' to press $2 in"
    shift
    xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
    poll sh -c "[ \"\$(xdotool getactivewindow 2>/dev/null)\" = $window ]" || fail "the window '$title' did not take the focus"
    xdotool key "$@"
}
# Presses the keys to leave a page that shows the text, again if after
# 20 s it still shows it: on a busy machine Wine can take the key before
# the page has the keyboard focus, and the key is lost. A page left late
# is not pressed twice: it is pressed again only while it still shows the
# text.
press_leaving() {  # title start, text, keys...
    leaving_title=$1
    leaving_text=$2
    shift 2
    for attempt in 1 2 3 4 5 6; do
        [ "$attempt" = 1 ] || echo "pressing $* again in '$leaving_title', which still shows '$leaving_text'"
        press "$leaving_title" "$@"
        deadline=$(($(date +%s) + 20))
        while shows "$leaving_title" "$leaving_text"; do
            [ "$(date +%s)" -lt "$deadline" ] || continue 2
            sleep 0.2
        done
        return 0
    done
    fail "the window '$leaving_title' still shows '$leaving_text' after six presses of $*"
}
# The handle of the first control of the class in the dump.
control() { awk -F '\t' -v class="$1" '$1 == "child" && $3 == class && $4 == 1 { print $2; exit }' "$work/dump"; }
# Its text, its backslashes as typed (the reader doubles them).
control_text() {
    awk -F '\t' -v class="$1" '$1 == "child" && $3 == class && $4 == 1 { print $7; exit }' "$work/dump" | sed 's/\\\\/\\/g'
}
installer_ended() { ! kill -0 "$installer" 2>/dev/null; }
# Waits for the installer or uninstaller to end and checks its exit code.
expect_exit() {  # code, what
    poll installer_ended || fail "$2 did not end"
    got=0
    wait "$installer" || got=$?
    installer=
    [ "$got" = "$1" ] || fail "$2 ended with exit code $got, not $1"
}

local_data=$(unix_path LOCALAPPDATA)
roaming=$(unix_path APPDATA)
temp=$(unix_path TEMP)
menu="$roaming/Microsoft/Windows/Start Menu/Programs/Conversor"
[ -n "$local_data" ] && [ -n "$roaming" ] && [ -d "$temp" ] || fail "Wine gave no user folders"
temp_before=$(ls -A "$temp")
start_openbox

# English for an English user: the welcome page; cancelled, it asks in
# English and installs nothing.
LANG=en_US.UTF-8 wine "$setup" &
installer=$!
expect_shown "Conversor $version Setup" "Welcome to Conversor $version Setup" "the English installer"
press "Conversor $version Setup" Escape
expect_shown "Conversor $version Setup" "Are you sure you want to quit Conversor $version Setup?" "the English cancel"
press "Conversor $version Setup" Return
expect_exit 1 "the cancelled English installer"
[ ! -e "$local_data/Programs/Conversor" ] || fail "the cancelled installer wrote $(ls -A "$local_data/Programs/Conversor")"

spanish="Instalación de Conversor $version"
question="Conversor está abierto"

# Spanish for a user of a language the installer has not: it asks in
# Spanish too before quitting.
LANG=fr_FR.UTF-8 wine "$setup" &
installer=$!
expect_shown "$spanish" "Bienvenido al Asistente de Instalación de Conversor $version" "the installer for a French user"
press "$spanish" Escape
expect_shown "$spanish" "¿Está seguro de que desea salir de la instalación de Conversor $version?" "the cancel in Spanish"
press "$spanish" Return
expect_exit 1 "the cancelled Spanish installer"

export LANG=es_ES.UTF-8

# Spanish for a Spanish user: welcome, the folder, which the user changes,
# and the end.
wine "$setup" &
installer=$!
expect_shown "$spanish" "Bienvenido al Asistente de Instalación de Conversor $version" "the Spanish welcome page"
press_leaving "$spanish" "Bienvenido al Asistente de Instalación de Conversor $version" Return
expect_shown "$spanish" "Elija el directorio para instalar Conversor $version." "the Spanish folder page"
default_folder=$(winepath -w "$local_data/Programs/Conversor" | tr -d '\r')
[ "$(control_text Edit)" = "$default_folder" ] || fail "the folder page offers '$(control_text Edit)', not $default_folder"
chosen='C:\users\Public\Calculadoras\Conversor'
wine "$work/window_reader.exe" set-text "$(control Edit)" "$chosen" >/dev/null 2>&1
press_leaving "$spanish" "Elija el directorio para instalar Conversor $version." Return
expect_shown "$spanish" "Completando el Asistente de Instalación de Conversor $version" "the Spanish finish page"
press_leaving "$spanish" "Completando el Asistente de Instalación de Conversor $version" Return
expect_exit 0 "the Spanish install"
folder=$(winepath -u "$chosen")
[ -f "$folder/conversor.exe" ] && [ -f "$folder/uninstall.exe" ] || fail "nothing installed in $chosen"
[ "$(reg_value InstallLocation)" = "$chosen" ] || fail "the entry's folder is $(reg_value InstallLocation)"

# An upgrade over the running program (an older install: its readme
# differs): the folder chosen before is offered again; the question comes
# before any file is written.
printf 'older\r\n' >> "$folder/LEEME.txt"
start_program "$folder"
wine "$setup" &
installer=$!
expect_shown "$spanish" "Bienvenido al Asistente de Instalación" "the upgrade's welcome page"
press_leaving "$spanish" "Bienvenido al Asistente de Instalación" Return
expect_shown "$spanish" "Elija el directorio para instalar" "the upgrade's folder page"
# (NSIS writes a folder from the registry with a final backslash.)
offered=$(control_text Edit)
[ "${offered%\\}" = "$chosen" ] || fail "the upgrade offers '$offered', not the folder chosen before"
before=$(folder_state "$folder")
press "$spanish" Return
expect_shown "$question" "¿Quiere que se cierre ahora? Se cerrará como con Archivo > Salir." "the question about the running program"
[ "$(grep -c "	Button	1	" "$work/dump")" = 3 ] || fail "the question has not three buttons: $(cut -f 3,7 "$work/dump" | tr '\n' '|')"
first=$(awk -F '\t' '$1 == "window" { print $2 }' "$work/dump")
# No: the user means to close it; it still runs, so the question comes back.
press "$question" n
asked_again() {
    shows "$question" "¿Quiere que se cierre ahora?" \
        && [ "$(awk -F '\t' '$1 == "window" { print $2 }' "$work/dump")" != "$first" ]
}
poll asked_again || fail "No did not ask again while the program ran"
running || fail "No ended the program"
[ "$(folder_state "$folder")" = "$before" ] || fail "the installer wrote files while the program ran"
# Yes: the installer closes it, the way Archivo > Salir does.
press "$question" Return
poll ended || fail "Yes did not close the program"
wait "$program" || fail "the program closed by the installer ended with status $?"
program=
expect_shown "$spanish" "Completando el Asistente de Instalación" "the upgrade's finish page"
press_leaving "$spanish" "Completando el Asistente de Instalación" Return
expect_exit 0 "the upgrade"
cmp -s "$folder/LEEME.txt" "$build/installer/LEEME.txt" || fail "the upgrade did not replace the readme"

# The uninstall entry's command over the running program: the question
# comes before any page; Cancel quits with nothing removed.
start_program "$folder"
before=$(folder_state "$folder")
run_entry UninstallString &
installer=$!
expect_shown "$question" "¿Quiere que se cierre ahora?" "the uninstaller's question"
press "$question" Escape
expect_exit 1 "the cancelled uninstaller"
running || fail "the cancelled uninstaller ended the program"
[ "$(folder_state "$folder")" = "$before" ] && has_key || fail "the cancelled uninstaller removed something"

# uninstall.exe started as from Explorer (NSIS runs a copy from %TEMP%),
# with conversor-cli running besides the program: it cannot be closed from
# here, so Retry once it has ended; then Yes closes the program.
mkfifo "$work/points"
# The one process with the pipe's writing end: the programs started from
# here must not keep it open, or conversor-cli never sees its end.
sleep 600 > "$work/points" &
feeder=$!
wine "$folder/conversor-cli.exe" polar < "$work/points" > "$work/points.out" 2>&1 &
cli=$!
poll grep -qs 'conversor-cli\.exe' "/proc/$cli/maps" || fail "conversor-cli did not start"
wine "$folder/uninstall.exe"
expect_shown "$question" "conversor-cli.exe está en uso y no se puede cerrar desde aquí" "the question about conversor-cli"
kill "$feeder"
feeder=
wait "$cli" || fail "conversor-cli ended with status $?"
cli=
press "$question" Return
expect_shown "$question" "¿Quiere que se cierre ahora?" "the question about the program after conversor-cli"
press "$question" Return
poll ended || fail "Yes did not close the program"
wait "$program" || fail "the program closed by the uninstaller ended with status $?"
program=
spanish_un="Desinstalación de Conversor $version"
expect_shown "$spanish_un" "Elimina Conversor $version de su sistema." "the Spanish uninstall page"
press_leaving "$spanish_un" "Elimina Conversor $version de su sistema." Return
expect_shown "$spanish_un" "Completado" "the end of the uninstall"
press_leaving "$spanish_un" "Completado" Return
poll gone || fail "the uninstall left $(leftovers)"

# The uninstall entry's command, as Windows' settings start it: in place,
# its own file and the folder gone once it has ended.
wine "$setup" /S "/D=$chosen"
[ -f "$folder/uninstall.exe" ] || fail "the silent install did not go into the folder /D= gave"
run_entry UninstallString &
installer=$!
expect_shown "$spanish_un" "Elimina Conversor $version de su sistema." "the Spanish uninstall page, in place"
press_leaving "$spanish_un" "Elimina Conversor $version de su sistema." Return
expect_shown "$spanish_un" "Completado" "the end of the uninstall in place"
press_leaving "$spanish_un" "Completado" Return
expect_exit 0 "the uninstall in place"
poll gone || fail "the uninstall in place left $(leftovers)"
timeout 60 wineserver -w || true
echo "PASS: English and Spanish pages, the question about the running programs answered with keys, nothing left behind"
