# What the installer's tests under Wine share, sourced by them: a private
# copy of the build's Wine prefix, waiting, the user's folders, the
# uninstall entry and the installed program.

# Copies the build's prefix for one test, so that its installs and the
# Wine server it starts touch no other run. Wine only reads the system
# files, which are linked; the registry and the rest are copied.
private_prefix() {  # from, to
    mkdir "$2"
    [ -d "$1/drive_c" ] || return 0
    for entry in "$1"/* "$1"/.[!.]*; do
        [ -e "$entry" ] || continue
        case ${entry##*/} in
            drive_c) cp -al "$entry" "$2/" 2>/dev/null || cp -a "$entry" "$2/" ;;
            *) cp -a "$entry" "$2/" ;;
        esac
    done
}

# The rest runs inside the virtual display.

# Wine on the test's private prefix in the work folder: quiet, without the
# Mono and Gecko installers, and without its menu builder, so that the
# Start-menu entries stay in the prefix, out of the host's own menus.
use_private_prefix() {  # work folder
    export WINEPREFIX="$1/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
}

fail() { printf 'FAIL: %s\n' "$*"; exit 1; }

# Runs the command until it succeeds, for at most two minutes by the
# clock (a check may itself take a while under Wine): another build on
# the machine can hold Wine or the window manager back for seconds.
poll() {
    deadline=$(($(date +%s) + 120))
    until "$@"; do
        [ "$(date +%s)" -lt "$deadline" ] || return 1
        sleep 0.2
    done
}

unix_path() { winepath -u "$(wine cmd /c echo "%$1%" 2>/dev/null | tr -d '\r')" 2>/dev/null; }
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Conversor'
has_key() { wine reg query "$key" >/dev/null 2>&1; }
# One value's data as reg prints it (a DWORD as 0x...).
reg_value() {
    wine reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$1    REG_[A-Z_]*    //p"
}

# Runs the uninstall entry's command line (UninstallString or
# QuietUninstallString) as Windows does: the quoted program and its
# arguments. Options given here go first, as _?= must stay last.
run_entry() {  # value name, options...
    line=$(reg_value "$1")
    shift
    exe=${line#\"}
    exe=${exe%%\"*}
    # shellcheck disable=SC2086 # the entry's arguments, split as Windows splits them
    wine "$exe" "$@" ${line#\"*\" }
}

# Nothing left of an install in $folder with its menu entry in $menu, and
# %TEMP% ($temp) holds what it held before ($temp_before): no copy of the
# uninstaller. Its own file goes once it has ended (a hidden cmd.exe
# deletes it), so poll for this.
gone() { [ ! -e "$folder" ] && [ ! -e "$menu" ] && ! has_key && [ "$(ls -A "$temp")" = "$temp_before" ]; }
leftovers() {
    printf '%s' "$(ls -A "$folder" "$menu" 2>/dev/null | tr '\n' ' ')$(has_key && echo "the registry key ")"
    printf 'in %%TEMP%%: %s' "$(ls -A "$temp" | tr '\n' ' ')"
}

# Starts openbox and waits until it manages the screen; sets wm.
start_openbox() {
    openbox --sm-disable >/dev/null 2>&1 &
    wm=$!
    poll sh -c "xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'" || fail "openbox did not start"
}

# Starts the installed conversor.exe and waits for its main window; sets
# program to the process.
start_program() {  # folder
    wine "$1/conversor.exe" &
    program=$!
    poll sh -c "xdotool search --onlyvisible --name '^Form1\$' >/dev/null 2>&1" || fail "the program showed no main window"
}
running() { kill -0 "$program" 2>/dev/null; }
ended() { ! running; }

# The folder's files as they are on the disk: size, times of change and
# number, so that any write, even of the same bytes, shows.
folder_state() { (cd "$1" && stat -c '%n %s %Y %Z %i' -- * | sort); }
