#!/bin/sh
# Runs a Windows test program under Wine, in a private X server with its own session bus
# and runtime folder (a screen large enough for both windows at 300 %), and in the prefix
# given, made on first use. With a pixels-per-inch
# value before the program, the prefix's screen has it (192: a screen scaled to 200 %).
# Wine is ended afterwards, so that no server outlives the test.
set -u
prefix=$1
shift
dpi=96
case $1 in [0-9]*) dpi=$1; shift ;; esac
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS
XDG_RUNTIME_DIR=$(mktemp -d -t ferguson-wine-runtime-XXXXXX) && export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
dbus-run-session -- xvfb-run -a -s "-screen 0 3200x2400x24 -nolisten tcp" sh -c '
  dpi=$1; shift
  openbox & wm=$!
  [ -f "$WINEPREFIX/system.reg" ] || wineboot -i
  wine reg add "HKCU\\Control Panel\\Desktop" /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
  wine "$@"
  status=$?
  wineserver -k
  kill $wm
  exit $status' sh "$dpi" "$@"
