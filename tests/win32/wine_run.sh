#!/bin/sh
# Runs a Windows test program under Wine, in a private desktop session under openbox (a
# screen large enough for both windows at 300 %), and in the prefix
# given, made on first use. With a pixels-per-inch
# value before the program, the prefix's screen has it (192: a screen scaled to 200 %).
# Wine is ended afterwards, so that no server outlives the test.
set -u
prefix=$1
shift
dpi=96
case $1 in [0-9]*) dpi=$1; shift ;; esac
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
exec "$(dirname "$0")/../support/desktop-session" --wm --screen 3200x2400x24 -- sh -c '
  dpi=$1; shift
  [ -f "$WINEPREFIX/system.reg" ] || wineboot -i
  wine reg add "HKCU\\Control Panel\\Desktop" /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
  wine "$@"
  status=$?
  wineserver -k
  exit $status' sh "$dpi" "$@"
