#!/bin/sh
# Makes the Wine prefix the tests run the Windows program in, once: in a private desktop
# session, with no prompt for the runtimes the program does not use.
set -eu
prefix=$1
[ -f "$prefix/system.reg" ] && exit 0
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
"$(dirname "$0")/../support/desktop-session" -- sh -c 'wineboot -i && wineserver -w'
test -f "$prefix/system.reg"
