#!/bin/sh
# Makes the Wine prefix the tests run the Windows program in, once: in a private X
# server with its own session bus, with no prompt for the runtimes the program does not use.
set -eu
prefix=$1
[ -f "$prefix/system.reg" ] && exit 0
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS
XDG_RUNTIME_DIR=$(mktemp -d -t ferguson-wine-runtime-XXXXXX) && export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
dbus-run-session -- xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" sh -c 'wineboot -i && wineserver -w'
test -f "$prefix/system.reg"
