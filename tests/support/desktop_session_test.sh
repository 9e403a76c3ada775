#!/usr/bin/env bash
# The desktop-session launcher: a command gets a display, bus, home and runtime folder of
# its own and none of the caller's, its exit status is passed on, the options give what
# they name, and once the session ends, by the command's end, a signal to the launcher or
# the end of the serve form's input, nothing it started is left and its folders are gone.
set -uo pipefail
launcher=$(dirname "$0")/desktop-session
work=$(mktemp -d -t desktop-session-test-XXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

# A stand-in for the caller's own session, which the command must not see.
export DISPLAY=:99999 DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/bus HOME=$work/callers-home \
  XDG_RUNTIME_DIR=$work/callers-runtime WAYLAND_DISPLAY=wayland-callers XDG_CONFIG_HOME=$work/callers-config
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"

# Run inside a session: writes its environment and the processes of the session to $1.
probe='{
  env
  echo "HOME_ENTRIES=$(ls -A "$HOME" | wc -l)"
  echo "BUS_ANSWERS=$(dbus-send --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus org.freedesktop.DBus.GetId >/dev/null && echo yes)"
  echo "X_ANSWERS=$(xprop -root >/dev/null 2>&1 && echo yes)"
  echo "PROCESSES=$(grep -lsxzF "XDG_RUNTIME_DIR=$XDG_RUNTIME_DIR" /proc/[0-9]*/environ | cut -d/ -f3 | tr "\n" " ")"
} >"$1"'
value() { sed -n "s/^$1=//p" "$2" | head -n 1; }

# Everything the session of that probe's file started has ended, and its folders are gone.
check_ended() {
  local file=$1 what=$2 runtime pid
  runtime=$(value XDG_RUNTIME_DIR "$file")
  [ -n "$runtime" ] || { fail "$what: the probe did not run"; return; }
  for pid in $(value PROCESSES "$file"); do
    if grep -qsxzF "XDG_RUNTIME_DIR=$runtime" "/proc/$pid/environ"; then
      fail "$what: process $pid ($(tr '\0' ' ' <"/proc/$pid/cmdline")) is left"
    fi
  done
  [ ! -e "$runtime" ] || fail "$what: the runtime folder $runtime is left"
  [ ! -e "$(value HOME "$file")" ] || fail "$what: the home folder is left"
}

# The session's own environment, and none of the caller's.
"$launcher" -- bash -c "$probe" sh "$work/plain" || fail "a plain session ended with $?"
for name in DISPLAY DBUS_SESSION_BUS_ADDRESS HOME XDG_RUNTIME_DIR; do
  [ -n "$(value "$name" "$work/plain")" ] || fail "no $name in the session"
  [ "$(value "$name" "$work/plain")" != "${!name}" ] || fail "the command has the caller's $name"
done
for name in WAYLAND_DISPLAY XDG_CONFIG_HOME; do
  [ -z "$(value "$name" "$work/plain")" ] || fail "the command has the caller's $name"
done
[ "$(value HOME_ENTRIES "$work/plain")" = 0 ] || fail "the session's home is not empty"
[ "$(value BUS_ANSWERS "$work/plain")" = yes ] || fail "the session's bus does not answer"
[ "$(value X_ANSWERS "$work/plain")" = yes ] || fail "the session's X server does not answer"
[ "$(value PROCESSES "$work/plain" | wc -w)" -ge 3 ] || fail "the probe did not see the bus and the X server"
check_ended "$work/plain" "after the command's end"

# The command's exit status, and the launcher's own for a session it cannot start.
for case in "0|exit 0" "3|exit 3" "77|exit 77" "143|kill -TERM \$\$" "2|--no-such-option" "2|--screen 1280x1024"; do
  expected=${case%%|*} step=${case#*|}
  if [[ $step == --* ]]; then
    # shellcheck disable=SC2086 # the options as words
    "$launcher" $step -- true 2>/dev/null
  else
    "$launcher" -- sh -c "$step"
  fi
  status=$?
  [ "$status" = "$expected" ] || fail "'$step' ended the launcher with $status, not $expected"
done

# What the command leaves running goes with the session.
"$launcher" -- bash -c "sleep 300 & $probe" sh "$work/background"
check_ended "$work/background" "after a command that left a process behind"

# A TERM to the launcher ends the command and the session.
"$launcher" --wm -- bash -c "$probe; touch $work/started; exec sleep 300" sh "$work/signalled" &
launcher_pid=$!
for _ in $(seq 300); do [ -e "$work/started" ] && break; sleep 0.1; done
[ -e "$work/started" ] || fail "the session for the signal did not start"
kill -TERM "$launcher_pid"
wait "$launcher_pid"
status=$?
[ "$status" = 143 ] || fail "the launcher ended with $status on TERM"
check_ended "$work/signalled" "after a TERM to the launcher"

# The serve form: its environment reaches a session that lasts until its input closes.
coproc served { "$launcher" --serve --wm --a11y --xft-dpi 144 --screen 800x600x24; }
environment=()
while read -r line <&"${served[0]}"; do
  [ "$line" = READY ] && break
  environment+=("$line")
done
[ "${#environment[@]}" -gt 0 ] || fail "the serve form printed no environment"
removed=() set=()
for entry in "${environment[@]}"; do
  case $entry in
    -*) removed+=(-u "${entry#-}") ;;
    *=*) set+=("$entry") ;;
    *) fail "the serve form printed '$entry'" ;;
  esac
done
env "${removed[@]}" "${set[@]}" bash -c "$probe
  xprop -root _NET_SUPPORTING_WM_CHECK >>\"\$1\"
  xrdb -query >>\"\$1\"
  xdpyinfo | grep dimensions: >>\"\$1\"
  a11y_bus=\$(dbus-send --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress | sed \"s/^ *//\")
  dbus-send --bus=\"\$a11y_bus\" --print-reply --dest=org.a11y.atspi.Registry \
    /org/a11y/atspi/accessible/root org.freedesktop.DBus.Properties.Get \
    string:org.a11y.atspi.Accessible string:ChildCount >/dev/null && echo REGISTRY_ANSWERS=yes >>\"\$1\"" \
  sh "$work/served"
grep -q "window id" "$work/served" || fail "--wm: no window manager manages the screen"
grep -q "^Xft.dpi:[[:space:]]*144$" "$work/served" || fail "--xft-dpi 144: Xft.dpi is not 144"
grep -q "dimensions: *800x600 pixels" "$work/served" || fail "--screen 800x600x24: $(grep dimensions "$work/served")"
[ "$(value REGISTRY_ANSWERS "$work/served")" = yes ] || fail "--a11y: the accessibility registry does not answer"
[ "$(value WAYLAND_DISPLAY "$work/served")" = "" ] || fail "the serve form kept the caller's WAYLAND_DISPLAY"
[ -z "$(value AT_SPI_BUS_ADDRESS "$work/served")" ] || fail "--a11y: AT_SPI_BUS_ADDRESS is set, and Qt offers nothing then"
input=${served[1]}
exec {input}>&-
wait "$served_PID"
check_ended "$work/served" "after the serve form's input closed"

[ "$failures" -eq 0 ] || exit 1
echo "desktop-session: all checks passed"
