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

# The MSI: its tables with the streams they hold, and the files in its cabinet. Its summary
# holds the package code and the time, which wixl makes anew.
for msi in "$first"/dist/*.msi; do
  name=$(basename "$msi")
  for build in "$first" "$second"; do
    rm -rf "$build/msi-content"
    mkdir -p "$build/msi-content/files"
    (
      cd "$build/msi-content"
      for table in $(msiinfo tables "../dist/$name" | grep -vx _SummaryInformation); do
        msiinfo export "../dist/$name" "$table" >"$table.idt"
      done
      msiextract -C files "../dist/$name" >/dev/null
    )
  done
  diff -r "$first/msi-content" "$second/msi-content" >/dev/null ||
    { echo "check_reproducible: the tables or files of $name differ" >&2; status=1; }
done
[ $status -eq 0 ] && echo "check_reproducible: both builds gave the same files, and the same MSI but for its package code and time"
exit $status
