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

work=$(mktemp -d -t ferguson-users-session-XXXXXX)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "in_users_session: $*" >&2
  exit 1
}

runtime="$work/runtime"
mkdir -m 700 "$runtime"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "the user's X server did not start: $(cat "$work/xvfb.log")"
display=":$(head -n1 "$work/display")"

# As a user's session bus, it keeps its own files in the user's runtime folder.
XDG_RUNTIME_DIR=$runtime dbus-daemon --session --nofork --nopidfile --address="unix:path=$runtime/bus" \
  --print-address=3 3>"$work/bus" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/bus" ] && break; sleep 0.1; done
[ -s "$work/bus" ] || fail "the user's session bus did not start"
bus=$(head -n1 "$work/bus")

# Every window made at the top of the user's screen, every property set on its root
# window, and every connection to the user's bus.
xev -display "$display" -root -event substructure -event property >"$work/windows.log" 2>&1 &
pids+=($!)
dbus-monitor --address "$bus" "type='signal',sender='org.freedesktop.DBus',member='NameOwnerChanged'" \
  >"$work/connections.log" 2>&1 &
pids+=($!)
sleep 1
ls -A "$runtime" >"$work/runtime-before"

DISPLAY=$display DBUS_SESSION_BUS_ADDRESS=$bus XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=wayland-0 "$@"
status=$?
sleep 1

problems=""
grep -q CreateNotify "$work/windows.log" &&
  problems+=$'\n'"windows appeared on the user's display:"$'\n'"$(grep -A1 CreateNotify "$work/windows.log")"
grep -q PropertyNotify "$work/windows.log" &&
  problems+=$'\n'"properties were set on the user's screen:"$'\n'"$(grep -A2 PropertyNotify "$work/windows.log")"
# The monitor is the bus's first client, :1.0, and gives up that name to become a monitor.
clients=$(grep -o 'string ":[0-9.]*"' "$work/connections.log" | grep -v '":1\.0"' | sort -u)
[ -z "$clients" ] || problems+=$'\n'"clients connected to the user's session bus:"$'\n'"$clients"
ls -A "$runtime" | diff "$work/runtime-before" - >"$work/runtime-diff" ||
  problems+=$'\n'"files changed in the user's runtime folder:"$'\n'"$(cat "$work/runtime-diff")"
[ -z "$problems" ] || fail "the command reached the user's session:$problems"
exit $status
