#!/bin/sh
# Runs a command that starts Windows programs itself, with wine, in a private desktop
# session and the prefix given; Wine is ended afterwards, so that no server outlives it.
# Usage: wine_command.sh PREFIX COMMAND...
set -u
prefix=$1
shift
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
exec "$(dirname "$0")/../support/desktop-session" -- sh -c '
  "$@"
  status=$?
  wineserver -k
  exit $status' sh "$@"
