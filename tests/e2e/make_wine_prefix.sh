#!/bin/sh
# Makes the Wine prefix the tests run the Windows program in, once: in a private X
# server, with no prompt for the runtimes the program does not use.
set -eu
prefix=$1
[ -f "$prefix/system.reg" ] && exit 0
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" sh -c 'wineboot -i && wineserver -w'
test -f "$prefix/system.reg"
