#!/usr/bin/env bash
# Runs a command as if from a terminal on a user's running desktop, and fails if anything
# it started reached that desktop. The user's session is stood in for by an X server, a
# session bus listening in the runtime folder where the bus is looked for, and that
# runtime folder; DISPLAY, DBUS_SESSION_BUS_ADDRESS, XDG_RUNTIME_DIR and WAYLAND_DISPLAY
# name them, as on a desktop. A window created on that X server or a property set on its
# root window, a connection to that bus or a file left in that runtime folder is reported,
# and the command's own failure is passed on.
set -uo pipefail
[ $# -gt 0 ] || { echo "usage: $0 COMMAND [ARGUMENT ...]" >&2; exit 2; }

# The stand-in is a private desktop session, which ends all that runs in it at the end.
if [ -z "${IN_USERS_SESSION_STAND_IN:-}" ]; then
  IN_USERS_SESSION_STAND_IN=1 exec "$(dirname "$0")/../support/desktop-session" --screen 1024x768x24 -- "$0" "$@"
fi
unset IN_USERS_SESSION_STAND_IN
work=$(mktemp -d -t ferguson-users-session-XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "in_users_session: $*" >&2
  exit 1
}
display=$DISPLAY bus=$DBUS_SESSION_BUS_ADDRESS runtime=$XDG_RUNTIME_DIR

# Every window made at the top of the user's screen, every property set on its root
# window, and every connection to the user's bus.
xev -display "$display" -root -event substructure -event property >"$work/windows.log" 2>&1 &
dbus-monitor --address "$bus" "type='signal',sender='org.freedesktop.DBus',member='NameOwnerChanged'" \
  >"$work/connections.log" 2>&1 &
sleep 1
ls -A "$runtime" >"$work/runtime-before"
# The monitor's own name, which it gives up to become a monitor, and what came before it.
names() { grep -o 'string ":[0-9.]*"' "$work/connections.log" | sort -u; }
names >"$work/names-before"

DISPLAY=$display DBUS_SESSION_BUS_ADDRESS=$bus XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=wayland-0 "$@"
status=$?
sleep 1

problems=""
grep -q CreateNotify "$work/windows.log" &&
  problems+=$'\n'"windows appeared on the user's display:"$'\n'"$(grep -A1 CreateNotify "$work/windows.log")"
grep -q PropertyNotify "$work/windows.log" &&
  problems+=$'\n'"properties were set on the user's screen:"$'\n'"$(grep -A2 PropertyNotify "$work/windows.log")"
clients=$(names | comm -13 "$work/names-before" -)
[ -z "$clients" ] || problems+=$'\n'"clients connected to the user's session bus:"$'\n'"$clients"
ls -A "$runtime" | diff "$work/runtime-before" - >"$work/runtime-diff" ||
  problems+=$'\n'"files changed in the user's runtime folder:"$'\n'"$(cat "$work/runtime-diff")"
[ -z "$problems" ] || fail "the command reached the user's session:$problems"
exit $status
