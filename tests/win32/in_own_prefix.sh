#!/bin/sh
# Runs a command in a Wine prefix of its own, a fresh copy of the one prepared: Wine runs
# a server per prefix, so tests in copies of their own run side by side. The copy is
# removed when the command passes and kept to look into when it fails.
# Usage: in_own_prefix.sh PREPARED COPY COMMAND...
set -u
prepared=$1 copy=$2
shift 2
[ -f "$prepared/system.reg" ] || { echo "in_own_prefix: no prepared prefix in $prepared" >&2; exit 1; }
rm -rf "$copy"
mkdir -p "$(dirname "$copy")"
cp -a "$prepared" "$copy" || exit 1
"$@"
status=$?
[ "$status" -ne 0 ] || rm -rf "$copy"
exit "$status"
