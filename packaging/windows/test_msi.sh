#!/bin/sh
# The installer under Wine, as a school deploys it: a silent install, the files, the Start
# menu shortcut and the Add/Remove Programs entry, the installed program drawing a shared
# session exactly, an upgrade to a newer version, a refused downgrade, and an uninstall
# that leaves no file and no key.
#   test_msi.sh WORK MSI VERSION NEWER_MSI NEWER_VERSION SESSION_INPUT COMPARE_PICTURE SESSION PICTURE
# SESSION_INPUT and COMPARE_PICTURE are the Windows build's session_input.exe, which gives
# the session's steps as the input to send, and compare-picture.exe, which compares what
# the screen shows with the session's picture.
# Everything happens in WORK, a throwaway Wine prefix, and in a private desktop session
# under openbox with a home of its own, so that nothing reaches the user's.
set -eu
work=$1 msi=$2 version=$3 newer_msi=$4 newer_version=$5 session_input=$6 compare_picture=$7 session=$8 picture=$9

if [ -z "${MSI_TEST_IN_X:-}" ]; then
  rm -rf "$work"
  mkdir -p "$work"
  export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  MSI_TEST_IN_X=1 exec "$(dirname "$0")/../../tests/support/desktop-session" --wm -- "$0" "$@"
fi

failures=0
# printf: a failure may name Windows paths, whose backslashes echo takes as escapes.
fail() {
  printf 'FAILED: %s\n' "$*" >&2
  failures=$((failures + 1))
}
# Stops at once: what follows depends on this step.
die() {
  echo "FAILED: $*" >&2
  wineserver -k 2>/dev/null || true
  exit 1
}

# Runs msiexec silently with its log in WORK/LOG.log; Wine passes on only the low byte of
# its exit code.
msiexec() {
  log=$1
  shift
  wine msiexec "$@" /qn /l*v "$(winepath -w "$work/$log.log")" >/dev/null 2>&1
  status=$?
  wineserver -w
  return $status
}

wineboot -i >/dev/null 2>&1 && wineserver -w || die "the Wine prefix could not be made"

drive="$WINEPREFIX/drive_c"
installed="$drive/Program Files/Ferguson Curve"
uninstall='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'

product_code() {
  msiinfo export "$1" Property | tr -d '\r' | sed -n 's/^ProductCode\t//p'
}
# One value of the uninstall entry of the product code given, or nothing.
entry() {
  wine reg query "$uninstall\\$1" /v "$2" 2>/dev/null | tr -d '\r' |
    sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
}
shortcut() {
  find "$drive" -iname 'Ferguson Curve.lnk' 2>/dev/null
}

# The install.
code=$(product_code "$msi")
[ -n "$code" ] || die "$msi has no product code"
msiexec install /i "$(winepath -w "$msi")" || die "the install ended with $status"
for file in ferguson-curve.exe README.txt LICENSE.txt; do
  [ -f "$installed/$file" ] || fail "$file is not in Program Files\\Ferguson Curve"
done
cmp -s "$installed/LICENSE.txt" "$(dirname "$0")/../../LICENSE" || fail "LICENSE.txt is not the licence"

# The shortcut leads to the installed exe. Wine makes every shortcut a plain one, so
# that it is not advertised shows in the installer's table: its target is a file there,
# not a feature.
msiinfo export "$msi" Shortcut | tr -d '\r' | cut -f 5 | grep -qx '\[#.*\]' ||
  fail "the Start menu shortcut is advertised"
lnk=$(shortcut)
case "$lnk" in
  *"Start Menu/Programs/Ferguson Curve.lnk") ;;
  *) fail "no Start menu shortcut, but: '$lnk'" ;;
esac
if [ -n "$lnk" ] && ! grep -aqi 'Program Files\\Ferguson Curve\\ferguson-curve.exe' "$lnk"; then
  fail "the shortcut does not lead to the installed exe"
fi

[ "$(entry "$code" DisplayName)" = "Ferguson Curve" ] || fail "the uninstall entry's name is '$(entry "$code" DisplayName)'"
[ "$(entry "$code" Publisher)" = "The Ferguson Curve authors" ] || fail "the publisher is '$(entry "$code" Publisher)'"
[ "$(entry "$code" DisplayVersion)" = "$version" ] ||
  fail "the version is '$(entry "$code" DisplayVersion)', not $version"
# Add/Remove Programs shows the icon the installer keeps for the product.
icon=$(wine reg query 'HKLM\Software\Classes\Installer\Products' /s /v ProductIcon 2>/dev/null | tr -d '\r' |
  sed -n "s/^ *ProductIcon *REG_SZ *\(.*$code.*\)/\1/p")
if [ -z "$icon" ]; then
  fail "the product has no icon for Add/Remove Programs"
else
  cmp -s "$(winepath -u "$icon")" "$(dirname "$0")/ferguson-curve.ico" || fail "the product's icon $icon is not the program's"
fi
ls "$HOME/.local/share/applications" 2>/dev/null | grep -q . && fail "Wine wrote menu entries into the home folder"

# The installed program, started from its shortcut, draws the session: each press through
# real input, in the drawing area inside its one-pixel frame.
wine start /unix "$lnk" >/dev/null 2>&1 &
drawing=""
for _ in $(seq 600); do
  drawing=$(xdotool search --onlyvisible --name '^Ferguson Curve$' 2>/dev/null | head -n 1) || true
  [ -n "$drawing" ] && break
  sleep 0.1
done
[ -n "$drawing" ] || die "the installed program's drawing window did not appear"
sleep 1
origin_x=$(xwininfo -id "$drawing" | sed -n 's/^ *Absolute upper-left X: *//p')
origin_y=$(xwininfo -id "$drawing" | sed -n 's/^ *Absolute upper-left Y: *//p')
area_x=$((origin_x + 1)) area_y=$((origin_y + 1))
wine "$session_input" "$(winepath -w "$session")" $area_x $area_y >"$work/input.txt" 2>"$work/input.err" ||
  die "the session could not be replayed: $(cat "$work/input.err")"
tr -d '\r' <"$work/input.txt" | xdotool - || die "the session's input could not be sent"
# The program draws the presses as they come: the screen is looked at until it shows the
# picture, and what the last look differs in is the failure.
shown_file=$(winepath -w "$work/shown.ppm") picture_file=$(winepath -w "$picture")
shown=false
for _ in $(seq 100); do
  import -window root -crop "500x500+$area_x+$area_y" +repage -depth 8 ppm:"$work/shown.ppm"
  if wine "$compare_picture" "$shown_file" "$picture_file" >"$work/compare.txt" 2>&1; then
    shown=true
    break
  fi
  sleep 0.2
done
$shown || fail "the installed program does not show the session's picture: $(tr -d '\r' <"$work/compare.txt")"
wineserver -k
wineserver -w || true

# The upgrade replaces the old version: one entry, of the newer one.
newer_code=$(product_code "$newer_msi")
[ "$newer_code" != "$code" ] || fail "the newer version has the same product code"
msiexec upgrade /i "$(winepath -w "$newer_msi")" || fail "the upgrade ended with $status"
[ "$(entry "$newer_code" DisplayVersion)" = "$newer_version" ] ||
  fail "after the upgrade the version is '$(entry "$newer_code" DisplayVersion)', not $newer_version"
[ -z "$(entry "$code" DisplayName)" ] || fail "the old version's entry is still there after the upgrade"
[ -f "$installed/ferguson-curve.exe" ] || fail "the exe is gone after the upgrade"
[ "$(shortcut | wc -l)" -eq 1 ] || fail "after the upgrade there are these shortcuts: $(shortcut)"

# The older version is refused as a downgrade, with 1603, and the newer one stays. What
# the refusal says is the launch condition's message.
if msiexec downgrade /i "$(winepath -w "$msi")"; then
  fail "the downgrade was installed"
else
  [ "$status" -eq $((1603 % 256)) ] || fail "the downgrade ended with $status, not 1603"
fi
grep -q "^Property(S): WIX_DOWNGRADE_DETECTED = $newer_code" "$work/downgrade.log" ||
  fail "the downgrade was refused, but not because the newer version was found"
msiinfo export "$msi" LaunchCondition | tr -d '\r' |
  grep -q '^NOT WIX_DOWNGRADE_DETECTED	A newer version of Ferguson Curve is already installed' ||
  fail "the installer has no message for a refused downgrade"
[ "$(entry "$newer_code" DisplayVersion)" = "$newer_version" ] || fail "the downgrade changed the installed version"
[ -z "$(entry "$code" DisplayName)" ] || fail "the downgrade added an entry for the old version"
[ -f "$installed/ferguson-curve.exe" ] || fail "the exe is gone after the refused downgrade"

# The uninstall leaves no file and no key.
msiexec uninstall /x "$newer_code" || fail "the uninstall ended with $status"
left=$(find "$drive" -iname '*ferguson*' 2>/dev/null)
[ -z "$left" ] || fail "the uninstall left these files: $left"
keys=$(grep -il 'ferguson' "$WINEPREFIX"/*.reg 2>/dev/null | tr '\n' ' ')
[ -z "$keys" ] || fail "the uninstall left keys in $keys: $(grep -ih 'ferguson' "$WINEPREFIX"/*.reg | head -n 5)"

[ $failures -eq 0 ] || exit 1
echo "the installer installs, upgrades, refuses a downgrade and uninstalls cleanly"
