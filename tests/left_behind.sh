#!/usr/bin/env bash
# Fails, naming each one, when the tests of this run left something behind: a process that
# carries the run's mark (FERGUSON_TEST_RUN in its environment, which every process a test
# starts inherits) and still runs after the tests ended, or a folder of a test's own
# (ferguson-*) in the run's temporary folder ($TMPDIR) or in /tmp. A process gets a few seconds to
# finish ending, as the Wine server takes after its last program.
set -euo pipefail
mark=${FERGUSON_TEST_RUN:?FERGUSON_TEST_RUN, the mark of this run, is not set}
tmp=${TMPDIR:-/tmp}

# This script and the ones that started it carry the mark too.
ours=" "
pid=$$
while [ "$pid" -gt 1 ]; do
  ours+="$pid "
  stat=$(cat "/proc/$pid/stat")
  read -r _ pid _ <<<"${stat##*) }"
done

still_running() {
  local file p stat parent state
  for file in $(grep -lsxzF "FERGUSON_TEST_RUN=$mark" /proc/[0-9]*/environ); do
    p=${file#/proc/}
    p=${p%/environ}
    stat=$({ cat "/proc/$p/stat"; } 2>/dev/null) || continue
    read -r state parent _ <<<"${stat##*) }"  # after the name, which may hold spaces
    # This look-up's own processes, and those that have ended but are not yet reaped.
    [[ "$ours" != *" $p "* && "$p" != "$BASHPID" && "$parent" != "$BASHPID" && "$state" != Z ]] || continue
    echo "  $p: $({ tr '\0' ' ' <"/proc/$p/cmdline"; } 2>/dev/null)"
  done
}

for _ in $(seq 20); do
  left=$(still_running)
  [ -n "$left" ] || break
  sleep 0.5
done
# A test that ignored $TMPDIR made its folders in /tmp, since the run's folder was made.
began=$(stat -c %W "$tmp")
folders=$(
  find "$tmp" -mindepth 1 -maxdepth 1 -name 'ferguson-*' -printf '  %p\n'
  [ "$tmp" = /tmp ] || [ "$began" -eq 0 ] ||
    find /tmp -mindepth 1 -maxdepth 1 -name 'ferguson-*' ! -name 'ferguson-run-*' -newermt "@$began" -printf '  %p\n'
)

[ -z "$left" ] || echo "left_behind: processes of this run still running:"$'\n'"$left" >&2
[ -z "$folders" ] || echo "left_behind: folders of this run's tests left behind:"$'\n'"$folders" >&2
[ -z "$left$folders" ] && echo "left_behind: no process and no folder of this run's tests is left"
