#!/bin/sh
# The real program under Wine on a screen of the pixels per inch given, in a private
# desktop session under openbox and the prefix given (made on first use): replays each shared session named,
# pressing on the last screen pixel of each picture pixel's block, and checks that every
# picture pixel is an even k x k block and that the picture is the session's reviewed
# one pixel for pixel; checks the control panel's client area too.
# Usage: real_program_at_dpi.sh PREFIX DPI K PANEL_WIDTH PANEL_HEIGHT EXE SESSION_INPUT COMPARE_PICTURE PICTURE_DIR
#          SESSION...
# SESSION_INPUT and COMPARE_PICTURE are the Windows build's session_input.exe, which gives
# each session's steps as the input to send, and compare-picture.exe, which compares what
# the screen shows with the reviewed picture.
set -u
prefix=$1 dpi=$2 k=$3 panel_width=$4 panel_height=$5 exe=$6 session_input=$7 compare_picture=$8 sessions=$9
shift 9
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
exec "$(dirname "$0")/../support/desktop-session" --wm --screen 3200x2400x24 -- sh -c '
  dpi=$1 k=$2 panel_width=$3 panel_height=$4 exe=$5 session_input=$6 compare_picture=$7 sessions=$8
  shift 8
  # In the prefix, which is kept when the test fails: the grabs and the diff pictures.
  shots=$WINEPREFIX/shots
  mkdir -p "$shots"
  [ -f "$WINEPREFIX/system.reg" ] || wineboot -i
  wine reg add "HKCU\\Control Panel\\Desktop" /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
  status=0
  for session in "$@"; do
    wine "$exe" & program=$!
    for i in $(seq 1 120); do
      xdotool search --name "^Ferguson Curve\$" >/dev/null && xdotool search --name "^Control Panel\$" >/dev/null && break
      sleep 0.5
    done
    sleep 1
    drawing=$(xdotool search --name "^Ferguson Curve\$" | head -1)
    panel=$(xdotool search --name "^Control Panel\$" | head -1)
    if [ -z "$drawing" ] || [ -z "$panel" ]; then
      echo "$session: the program showed no windows"; status=1
      wineserver -k; continue
    fi
    size=$(xwininfo -id "$panel" | awk "/Width:/{w=\$NF} /Height:/{h=\$NF} END{print w \" \" h}")
    if [ "$size" != "$panel_width $panel_height" ]; then
      echo "$session: the control panel is $size, not $panel_width $panel_height"; status=1
    fi
    # The picture lies at (1, 1) of the panel in picture pixels; Clear is at (23, 17) of
    # the control panel in its layout pixels.
    x0=$(xwininfo -id "$drawing" | awk "/Absolute upper-left X/{print \$NF + $k}")
    y0=$(xwininfo -id "$drawing" | awk "/Absolute upper-left Y/{print \$NF + $k}")
    px=$(xwininfo -id "$panel" | awk "/Absolute upper-left X/{print \$NF + int(23 * $dpi / 96)}")
    py=$(xwininfo -id "$panel" | awk "/Absolute upper-left Y/{print \$NF + int(17 * $dpi / 96)}")
    if wine "$session_input" "$(winepath -w "$sessions/$session.session")" "$x0" "$y0" "$k" "$px" "$py" \
        "$drawing" "$panel" >"$shots/$session.input" 2>"$shots/$session.err"; then
      tr -d "\r" <"$shots/$session.input" | xdotool -
    else
      echo "$session: the session could not be replayed: $(cat "$shots/$session.err")"; status=1
    fi
    sleep 1
    import -depth 8 -window root -crop $((500 * k))x$((500 * k))+$x0+$y0 +repage "$shots/$session.ppm"
    wineserver -k
    wait $program
    if ! wine "$compare_picture" --block "$k" "$(winepath -w "$shots/$session.ppm")" \
        "$(winepath -w "$sessions/$session.png")" >"$shots/$session.compare" 2>&1; then
      # printf: the Windows paths in it have backslashes, which echo takes as escapes.
      printf "%s: %s\n" "$session" "$(tr -d "\r" <"$shots/$session.compare")"; status=1
    fi
    wineserver -k
  done
  exit $status' sh "$dpi" "$k" "$panel_width" "$panel_height" "$exe" "$session_input" "$compare_picture" "$sessions" "$@"
