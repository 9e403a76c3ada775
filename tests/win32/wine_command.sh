#!/bin/sh
# Runs a command that starts Windows programs itself, with wine, in a private desktop
# session and the prefix given; Wine is ended afterwards, so that no server outlives it.
# Usage: wine_command.sh PREFIX COMMAND...
set -u
prefix=$1
shift
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# The server waits 10 seconds for the next program instead of 3, which one start of Wine
# after another can outlast: each start would start Wine afresh, seconds each.
exec "$(dirname "$0")/../support/desktop-session" -- sh -c '
  wineserver -p10
  "$@"
  status=$?
  wineserver -k
  exit $status' sh "$@"
