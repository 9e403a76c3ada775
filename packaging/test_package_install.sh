#!/usr/bin/env bash
# Installs build-package/ferguson-curve_*.deb with apt-get, starts /usr/bin/ferguson-curve
# in a private desktop session with its own session bus and empty home, checks that both windows open, ends it by
# "Exit" and removes the package again, also when a step fails. Needs root; refuses to
# touch an installation that was there before.
set -euo pipefail
cd "$(dirname "$0")/.."
fail() {
  echo "package test failed: $*" >&2
  exit 1
}

# The installed program in its session: both windows open, and "Exit" ends it.
if [ -n "${PACKAGE_TEST_IN_SESSION:-}" ]; then
  /usr/bin/ferguson-curve 2>"$HOME/program.log" &
  program_pid=$!
  window_of() {
    for _ in $(seq 100); do
      xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1 && return
      kill -0 "$program_pid" 2>/dev/null || fail "the program ended early: $(cat "$HOME/program.log")"
      sleep 0.1
    done
    fail "no window named \"$1\""
  }
  panel=$(window_of "Control Panel")
  window_of "Ferguson Curve" >/dev/null
  eval "$(xdotool getwindowgeometry --shell "$panel" | grep -E '^(X|Y)=')"
  xdotool mousemove $((X + 108)) $((Y + 17)) click 1
  for _ in $(seq 50); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$program_pid" 2>/dev/null && fail "the program did not end on \"Exit\""
  wait "$program_pid" || fail "the program ended with an error: $(cat "$HOME/program.log")"
  exit 0
fi

deb=$(ls "$PWD"/build-package/ferguson-curve_*_amd64.deb)

if dpkg-query -W -f='${Status}' ferguson-curve 2>/dev/null | grep -q 'install ok installed'; then
  echo "package test: ferguson-curve is already installed; not touching it" >&2
  exit 1
fi

work=$(mktemp -d -t ferguson-package-test-XXXXXX)
cleanup() {
  DEBIAN_FRONTEND=noninteractive apt-get remove -y -q ferguson-curve >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$deb" >"$work/apt.log" 2>&1 || fail "$(cat "$work/apt.log")"
for file in /usr/bin/ferguson-curve /usr/share/applications/ferguson-curve.desktop \
  /usr/share/metainfo/io.github.fergusoncurve.ferguson_curve.metainfo.xml /usr/share/man/man1/ferguson-curve.1.gz \
  /usr/share/icons/hicolor/scalable/apps/ferguson-curve.svg /usr/share/doc/ferguson-curve/copyright; do
  [ -e "$file" ] || fail "$file is not installed"
done
appstreamcli validate --no-net /usr/share/metainfo/io.github.fergusoncurve.ferguson_curve.metainfo.xml \
  >"$work/appstream.log" 2>&1 || fail "metainfo rejected: $(cat "$work/appstream.log")"
desktop-file-validate /usr/share/applications/ferguson-curve.desktop || fail "desktop entry rejected"
man -w ferguson-curve >/dev/null || fail "man ferguson-curve finds no page"

# As on a desktop, with nothing of the session this test itself may run in.
PACKAGE_TEST_IN_SESSION=1 tests/support/desktop-session -- packaging/test_package_install.sh ||
  fail "the installed program did not run as on a desktop"

DEBIAN_FRONTEND=noninteractive apt-get remove -y -q ferguson-curve >"$work/apt.log" 2>&1 || fail "$(cat "$work/apt.log")"
for file in /usr/bin/ferguson-curve /usr/share/applications/ferguson-curve.desktop /usr/share/doc/ferguson-curve; do
  [ ! -e "$file" ] || fail "$file is left after the package was removed"
done
echo "package test: installed, ran, ended by Exit, removed"
