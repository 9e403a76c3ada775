#!/bin/sh
# Runs a Windows test program under Wine, in a private X server and in the prefix given,
# made on first use. With a pixels-per-inch value before the program, the prefix's
# screen has it (192: a screen scaled to 200 %). Wine is ended afterwards, so that no
# server outlives the test.
set -u
prefix=$1
shift
dpi=96
case $1 in [0-9]*) dpi=$1; shift ;; esac
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
xvfb-run -a -s "-screen 0 2400x1600x24 -nolisten tcp" sh -c '
  dpi=$1; shift
  openbox & wm=$!
  [ -f "$WINEPREFIX/system.reg" ] || wineboot -i
  wine reg add "HKCU\\Control Panel\\Desktop" /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
  wine "$@"
  status=$?
  wineserver -k
  kill $wm
  exit $status' sh "$dpi" "$@"
