#!/bin/sh
# The real program under Wine on a screen of the pixels per inch given, in a private
# desktop session under openbox and the prefix given (made on first use): replays each shared session named,
# pressing on the last screen pixel of each picture pixel's block, and checks that every
# picture pixel is an even k x k block and that the picture is the session's reviewed
# one byte for byte; checks the control panel's client area too.
# Usage: real_program_at_dpi.sh PREFIX DPI K PANEL_WIDTH PANEL_HEIGHT EXE SESSION_INPUT PICTURE_DIR SESSION...
# SESSION_INPUT is the Windows build's session_input.exe, which gives each session's steps
# as the input to send.
set -u
prefix=$1 dpi=$2 k=$3 panel_width=$4 panel_height=$5 exe=$6 session_input=$7 sessions=$8
shift 8
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
exec "$(dirname "$0")/../support/desktop-session" --wm --screen 3200x2400x24 -- sh -c '
  dpi=$1 k=$2 panel_width=$3 panel_height=$4 exe=$5 session_input=$6 sessions=$7 shots=$HOME
  shift 7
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
    convert "$sessions/$session.png" "$shots/$session.reviewed.ppm"
    python3 - "$k" "$shots/$session.ppm" "$shots/$session.reviewed.ppm" "$session" <<"CHECK" || status=1
import sys
k, shown, reviewed, name = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
def pixels(path):
    magic, width, height, _, data = open(path, "rb").read().split(maxsplit=4)
    return int(width), int(height), data[: int(width) * int(height) * 3]
width, height, screen = pixels(shown)
_, _, picture = pixels(reviewed)
uneven, seen = 0, bytearray()
for y in range(height):
    for x in range(width):
        at = (y * width + x) * 3
        corner = ((y - y % k) * width + x - x % k) * 3
        uneven += screen[at : at + 3] != screen[corner : corner + 3]
        if x % k == 0 and y % k == 0:
            seen += screen[at : at + 3]
differing = sum(seen[i : i + 3] != picture[i : i + 3] for i in range(0, len(picture), 3))
print(f"{name}: {width} x {height} at k = {k}, {uneven} screen pixels off their block, "
      f"{differing} picture pixels unlike the reviewed picture")
sys.exit(0 if (width, height) == (500 * k, 500 * k) and uneven == 0 and differing == 0 else 1)
CHECK
  done
  exit $status' sh "$dpi" "$k" "$panel_width" "$panel_height" "$exe" "$session_input" "$sessions" "$@"
