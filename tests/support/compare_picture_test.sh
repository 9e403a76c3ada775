#!/usr/bin/env bash
# compare-picture, run as COMMAND... (the tool, or Wine and the Windows build's tool):
# same pictures, pixels off, uneven blocks, other sizes and files it cannot read, each by
# its exit status and what it says.
#   compare_picture_test.sh PICTURE_DIR COMMAND...
set -uo pipefail
pictures=$1
shift
work=$(mktemp -d -t compare-picture-test-XXXXXX)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

# 12 x 9, pixel (x, y) = (20x, 28y, 7xy) mod 256, as zlib writes it at its best.
hex=89504e470d0a1a0a0000000d494844520000000c00000009080200000089da5a03000000af4944415478da8d8e2d0a02011406c71f
hex+=5878e10be282c20bc20665836010165c300836c11398b6780393607f8730da2c1ec26cf61a7657ab22c2c46118802e8ca0843554b0
hex+=8380235ce00a7768e0b594fca6594b78820b4f71c7333cc7277881cff125be6a516092a9634a4d7d939b06a6cc3434e5a6b169d27e
hex+=95484090f2ce7e23e846368a6519db754415e75ddc221ec7e85d62768dcd3d0e0d4ef578fe9b3fc7f77c9e9aa6a6c2549ae6a6c513
hex+=b6e42831113618380000000049454e44ae426082
# shellcheck disable=SC2059 # the bytes as escapes of the format
bytes() { printf "${1//??/\\x&}"; }
bytes "$hex" >other.png
bytes "${hex:0:200}" >short.png
cp "$pictures/first-curve.png" reviewed.png

# The same pixels as a PPM, each a K x K block, with the screen pixels "X,Y" given changed
# to (1, 2, 3).
ppm() {
  local k=$1 x y pixels="" pixel
  shift
  for ((y = 0; y < 9 * k; ++y)); do
    for ((x = 0; x < 12 * k; ++x)); do
      if [[ " $* " == *" $x,$y "* ]]; then
        pixel='\001\002\003'
      else
        printf -v pixel '\\%03o' $((20 * (x / k) % 256)) $((28 * (y / k) % 256)) $((7 * (x / k) * (y / k) % 256))
      fi
      pixels+=$pixel
    done
  done
  # shellcheck disable=SC2059 # the pixels' bytes as octal escapes of the format
  printf "P6\n%d %d\n255\n$pixels" $((12 * k)) $((9 * k))
}
ppm 1 >same.ppm
ppm 1 2,7 5,3 >off.ppm
ppm 2 >twice.ppm
ppm 2 7,4 11,2 >uneven.ppm
ppm 2 10,6 11,7 10,7 11,6 >twice-off.ppm
printf 'P6\n12 9\n65535\n' >deep.ppm

# ARGUMENTS | exit status | what it says, its start or all of it (* for any rest).
cases=(
  "same.ppm other.png|0|"
  "other.png same.ppm|0|"
  "--block 2 twice.ppm other.png|0|"
  "off.ppm other.png|1|off.ppm: 2 of 108 pixels differ, the first (5, 3) is (1, 2, 3), expected (100, 84, 105); the differing pixels are marked in *off.diff.png"
  "--block 2 twice-off.ppm same.ppm|1|twice-off.ppm in 2 x 2 blocks: 1 of 108 pixels differ, the first (5, 3) is (1, 2, 3), expected (100, 84, 105); *twice-off.diff.png"
  "--block 2 uneven.ppm other.png|1|uneven.ppm: 2 of 432 screen pixels are off their 2 x 2 block's colour, the first (11, 2) is (1, 2, 3), its block's (10, 2) is (100, 28, 35)"
  "--block 2 same.ppm other.png|1|same.ppm: the picture is 12 x 9, not whole 2 x 2 blocks"
  "same.ppm reviewed.png|1|same.ppm: the picture is 12 x 9, expected 500 x 500"
  "--block 2 twice.ppm reviewed.png|1|twice.ppm in 2 x 2 blocks: the picture is 12 x 9, expected 500 x 500"
  "missing.png other.png|2|compare-picture: missing.png: cannot be opened"
  "other.png short.png|2|compare-picture: short.png: not a picture this reader takes: *ends inside a chunk"
  "deep.ppm other.png|2|compare-picture: deep.ppm: not a picture this reader takes: it is not 8 bits a channel"
  "same.ppm|2|usage: compare-picture [--block K] SHOWN EXPECTED"
  "--block 0 same.ppm other.png|2|usage: *"
)
for case in "${cases[@]}"; do
  IFS='|' read -r arguments status said <<<"$case"
  rm -f ./*.diff.png
  # Into a file: Wine's own processes keep a pipe open after the program ends.
  # shellcheck disable=SC2086 # the arguments are words
  "$@" $arguments >said.txt 2>&1
  got=$?
  # Wine's console ends lines with \r\n.
  output=$(tr -d '\r' <said.txt)
  [ "$got" = "$status" ] || fail "$arguments: exit status $got, not $status ($output)"
  # Only * stands for anything.
  glob=$(sed 's/[][?\\]/\\&/g' <<<"$said")
  # shellcheck disable=SC2053
  [[ "$output" == $glob ]] || fail "$arguments: said '$output', not '$said'"
  read -ra words <<<"$arguments"
  shown=
  [ ${#words[@]} -lt 2 ] || shown=${words[-2]}
  diffs=$(ls ./*.diff.png 2>/dev/null | tr '\n' ' ')
  case "$output" in
    *"marked in "*) [ "$diffs" = "./${shown%.ppm}.diff.png " ] || fail "$arguments: the diff pictures are '$diffs'" ;;
    *) [ -z "$diffs" ] || fail "$arguments: wrote the diff pictures $diffs" ;;
  esac
done

[ $failures -eq 0 ] || exit 1
echo "compare-picture: all ${#cases[@]} cases as expected"
