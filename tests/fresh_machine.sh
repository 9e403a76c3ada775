#!/usr/bin/env bash
# What this repository must do on a freshly installed machine, from a fresh clone; run by
# scripts/test debian13 inside a minimal Debian 13 (tests/debian_root.sh):
#   tests/fresh_machine.sh all     scripts/run, whose demo must show the reviewed picture;
#                                  the Linux suite as shipped; the package, built, installed,
#                                  run and removed
#   tests/fresh_machine.sh build   the program and its in-process suites only, built and run
# The build must give no warning.
set -euo pipefail
cd "$(dirname "$0")/.."
case "${1:-}" in
  all | build) what=$1 ;;
  *) echo "usage: tests/fresh_machine.sh all|build" >&2; exit 2 ;;
esac
fail() {
  echo "fresh machine: $*" >&2
  exit 1
}

[ "$what" != all ] || scripts/run

scripts/setup linux
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON -DCMAKE_CXX_FLAGS=-Werror
if [ "$what" = all ]; then
  cmake --build build -j"$(nproc)"
  # The demo's four presses are the screenshot's; the tests' own comparison is built now.
  difference=$(build/tests/qt/compare-picture build/demo.png docs/screenshot.png 2>&1) ||
    fail "the demo's picture is not docs/screenshot.png: $difference"
  ctest --test-dir build --output-on-failure -j"$(nproc)"
  scripts/package
  packaging/test_package_install.sh
else
  # The program and the suites that run here, each built warning-free.
  cmake --build build -j"$(nproc)" --target ferguson-curve in_process_tests
  ctest --test-dir build --output-on-failure -j"$(nproc)" -L in-process
fi
