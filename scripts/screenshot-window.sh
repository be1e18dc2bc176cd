# What the two screenshot scripts share, sourced by them inside their
# virtual X display: openbox to frame the windows, finding a window by its
# title, and taking it with its frame. Set `out` (the pictures' folder)
# and `settle` (seconds to wait for the painting) before calling take.

# Starts openbox and waits until it manages the screen; sets wm_pid.
start_openbox() {
    openbox --sm-disable >/dev/null 2>&1 &
    wm_pid=$!
    i=0
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
        i=$((i + 1)); [ $i -lt 300 ] || { echo "openbox did not start" >&2; exit 1; }
        sleep 0.1
    done
}

window() { timeout 60 xdotool search --sync --onlyvisible --name "^$1\$" | sed -n 1p; }

# Waits until the window has been painted, then takes it with its frame:
# the client area widened by the frame's extents, cut from the screen.
take() {  # window id, file name
    sleep "${settle:-1}"
    set -- "$1" "$2" $(xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4}
        /Absolute upper-left Y/{y=$4} /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}') \
        $(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    # $3 $4 $5 $6: client X Y W H; $7 $8 $9 ${10}: frame left right top bottom
    geometry="$(($5 + $7 + $8))x$(($6 + $9 + ${10}))+$(($3 - $7))+$(($4 - $9))"
    import -window root -crop "$geometry" +repage -strip "$out/$2"
    echo "wrote docs/screenshots/$2"
}
