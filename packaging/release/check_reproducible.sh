#!/usr/bin/env bash
# Builds the release of HEAD twice, in two folders of different depths and minutes apart,
# and compares the two: every file but the MSI must be the same bytes, and the MSI the
# same tables and files, since wixl gives each build a new package code and time. Where
# files differ, diffoscope says how, if it is installed.
set -euo pipefail
cd "$(dirname "$0")/../.."
first=build-reproducible/first
second=build-reproducible/second/one/level/deeper
scripts/release --work "$first" --dist "$first/dist"
scripts/release --work "$second" --dist "$second/dist"

status=0
differs() {
  echo "check_reproducible: $1 differs between the two builds" >&2
  if command -v diffoscope >/dev/null; then
    diffoscope "$first/dist/$1" "$second/dist/$1" || true
  fi
  status=1
}
[ "$(ls "$first/dist")" = "$(ls "$second/dist")" ] || { echo "check_reproducible: the builds made different files" >&2; exit 1; }
for file in $(ls "$first/dist"); do
  case "$file" in
    *.msi) ;;
    SHA256SUMS) cmp -s <(grep -v '\.msi$' "$first/dist/$file") <(grep -v '\.msi$' "$second/dist/$file") || differs "$file" ;;
    *) cmp "$first/dist/$file" "$second/dist/$file" || differs "$file" ;;
  esac
done

# The MSI: its tables and the files in its cabinet; its summary holds the package code
# and the time.
for msi in "$first"/dist/*.msi; do
  name=$(basename "$msi")
  for table in $(msiinfo tables "$msi" | grep -vx _SummaryInformation | sort); do
    cmp -s <(msiinfo export "$msi" "$table") <(msiinfo export "$second/dist/$name" "$table") ||
      { echo "check_reproducible: the table $table of $name differs" >&2; status=1; }
  done
  for build in "$first" "$second"; do
    rm -rf "$build/msi-files"
    mkdir -p "$build/msi-files"
    (cd "$build/msi-files" && msiextract "$PWD/../dist/$name" >/dev/null)
  done
  diff -r "$first/msi-files" "$second/msi-files" >/dev/null ||
    { echo "check_reproducible: the files in $name differ" >&2; status=1; }
done
[ $status -eq 0 ] && echo "check_reproducible: both builds gave the same files, and the same MSI but for its package code and time"
exit $status
