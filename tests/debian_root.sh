#!/usr/bin/env bash
# Runs a command as root in a fresh clone of this repository's last commit, inside a
# minimal Debian system of another release, as on a freshly installed machine:
#   tests/debian_root.sh [--fresh] RELEASE COMMAND [ARGUMENT...]
# RELEASE is a Debian suite: trixie (Debian 13) or bookworm (Debian 12). The first run
# makes the system with debootstrap from the mirror this machine's apt uses, adding only
# git, ca-certificates and sudo, and keeps a copy of it; its apt takes the release's updates
# and security archive too, as an installed Debian's does. Later runs reuse the system with
# what earlier runs installed in it, and --fresh starts again from the copy. Systems live
# in $FERGUSON_DEBIAN_ROOTS (/var/cache/ferguson-curve/roots by default): RELEASE/ the
# system, RELEASE-minimal.tar the copy, RELEASE-archives/ the downloaded packages. The
# clone is /root/ferguson-curve there and stays until the next run. The system gets this
# machine's name servers and the certificate authorities it adds. Its /proc,
# /sys, /dev, /dev/pts, /dev/shm and /tmp are mounted for the run only; when it ends,
# also by a signal, every process still inside is ended and they are unmounted.
set -euo pipefail

if [ "$(id -u)" -ne 0 ]; then
  exec sudo --preserve-env=FERGUSON_DEBIAN_ROOTS "$0" "$@"
fi
fresh=false
if [ "${1:-}" = --fresh ]; then
  fresh=true
  shift
fi
if [ $# -lt 2 ]; then
  echo "usage: tests/debian_root.sh [--fresh] RELEASE COMMAND [ARGUMENT...]" >&2
  exit 2
fi
release=$1
shift
# What runs inside the system (debootstrap's configuring, the certificates' update) has
# that system's own /tmp; a temporary folder of this machine's, as scripts/test gives its
# run, does not exist there.
unset TMPDIR
repo=$(git -C "$(dirname "$0")" rev-parse --show-toplevel)
commit=$(git -C "$repo" rev-parse HEAD)

base=${FERGUSON_DEBIAN_ROOTS:-/var/cache/ferguson-curve/roots}
mkdir -p "$base"
base=$(realpath "$base")
root=$base/$release
minimal=$base/$release-minimal.tar
archives=$base/$release-archives
say() { echo "debian_root: $*" >&2; }

# One run at a time in a system.
exec 9>"$base/$release.lock"
flock -n 9 || { say "another run uses the $release system"; exit 1; }

# A mount left inside (or beside, by a debootstrap that failed) would make the removals below reach
# into this machine's own /dev.
if awk -v r="$root" 'index($2, r) == 1 {found = 1} END {exit !found}' /proc/self/mounts; then
  say "something is still mounted under $root; unmount it first"
  exit 1
fi

# The first mirror of this machine's apt sources that is not the security archive.
mirror=$({
  sed -n 's/^URIs:[[:space:]]*//p' /etc/apt/sources.list.d/*.sources 2>/dev/null | tr ' ' '\n'
  sed -n 's/^deb[[:space:]]\+\(\[[^]]*\][[:space:]]\+\)\{0,1\}\([^[:space:]]\+\).*/\2/p' \
    /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null
} | grep -v -e '-security' -e '^$' | head -n1 || true)
[ -n "$mirror" ] || { say "found no mirror in this machine's apt sources"; exit 1; }

if [ ! -f "$minimal" ]; then
  command -v debootstrap >/dev/null || { say "debootstrap is missing; scripts/setup test installs it"; exit 1; }
  say "making a minimal $release system from $mirror"
  rm -rf "$root.new"
  debootstrap --include=git,ca-certificates,sudo "$release" "$root.new" "$mirror" >"$base/$release-debootstrap.log" 2>&1 ||
    { tail -n 20 "$base/$release-debootstrap.log" >&2; say "debootstrap failed, see $base/$release-debootstrap.log"; exit 1; }
  tar -C "$root.new" --numeric-owner -cf "$minimal.new" .
  mv "$minimal.new" "$minimal"
  rm -rf "$root"
  mv "$root.new" "$root"
elif $fresh || [ ! -d "$root" ]; then
  say "starting again from the minimal $release system"
  rm -rf "$root"
  mkdir "$root"
  tar -C "$root" --numeric-owner -xf "$minimal"
fi
# The suites an installed Debian takes its packages from: the release, its updates and its
# security archive; debootstrap writes only the first. Without them a package would be the
# release's first one, Firefox ESR on Debian 12 an older ESR than the one Debian ships.
security=$({
  sed -n '/^URIs:.*-security/s/^URIs:[[:space:]]*//p' /etc/apt/sources.list.d/*.sources 2>/dev/null | tr ' ' '\n'
  sed -n 's/^deb[[:space:]]\+\(\[[^]]*\][[:space:]]\+\)\{0,1\}\([^[:space:]]*-security[^[:space:]]*\).*/\2/p' \
    /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null
} | grep -e '-security' | head -n1 || true)
sources="deb $mirror $release main
deb $mirror $release-updates main
deb ${security:-http://deb.debian.org/debian-security} $release-security main"
upgrade=false
if [ "$(cat "$root/etc/apt/sources.list" 2>/dev/null)" != "$sources" ]; then
  echo "$sources" >"$root/etc/apt/sources.list"
  upgrade=true
fi
# This machine's name servers, and the certificate authorities it adds to Debian's (as a
# network that inspects https needs), so that the system reaches what this machine reaches.
cp -L /etc/resolv.conf "$root/etc/resolv.conf"
if compgen -G '/usr/local/share/ca-certificates/*.crt' >/dev/null; then
  cp /usr/local/share/ca-certificates/*.crt "$root/usr/local/share/ca-certificates/"
  chroot "$root" update-ca-certificates >/dev/null 2>&1 || { say "update-ca-certificates failed in $root"; exit 1; }
fi

mounted=()
inside() {
  local p r
  for p in /proc/[0-9]*; do
    r=$(readlink "$p/root" 2>/dev/null) || continue
    case "$r" in "$root" | "$root"/*) echo "${p#/proc/}" ;; esac
  done
}
cleanup() {
  local signal pids i
  for signal in TERM KILL; do
    for _ in $(seq 50); do
      pids=$(inside)
      [ -n "$pids" ] || break 2
      # shellcheck disable=SC2086
      kill -s "$signal" $pids 2>/dev/null || true
      sleep 0.1
    done
  done
  [ -z "$(inside)" ] || say "processes are left inside $root: $(inside | tr '\n' ' ')"
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount "${mounted[i]}" || { say "unmounting ${mounted[i]} lazily"; umount -l "${mounted[i]}"; }
  done
}
trap cleanup EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
# mount_inside TARGET MOUNT-ARGUMENT...: nothing mounted below it shows outside.
mount_inside() {
  local target=$root$1
  shift
  mount "$@" "$target"
  mounted+=("$target")
  mount --make-rprivate "$target"
}
mount_inside /proc -t proc proc
mount_inside /sys -t sysfs sysfs
mount_inside /dev --bind /dev
mount_inside /dev/pts --bind /dev/pts
mount_inside /dev/shm -t tmpfs -o mode=1777,nosuid,nodev shm
mount_inside /tmp -t tmpfs -o mode=1777,nosuid,nodev tmp
mkdir -p "$archives"
mount_inside /var/cache/apt/archives --bind "$archives"

rm -rf "$root/root/ferguson-curve"
git clone -q --no-checkout "$repo" "$root/root/ferguson-curve"
git -C "$root/root/ferguson-curve" checkout -q --detach "$commit"

# A system kept from before, whose packages came from the release alone, is brought up to
# date once.
if $upgrade; then
  say "bringing the $release system up to date with its updates and security archive"
  chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    /bin/bash -c 'apt-get update -q && apt-get upgrade -y -q' >"$base/$release-upgrade.log" 2>&1 ||
    { rm -f "$root/etc/apt/sources.list"  # for the next run to try again
      tail -n 20 "$base/$release-upgrade.log" >&2; say "the upgrade failed, see $base/$release-upgrade.log"; exit 1; }
fi

say "running in $release, in a clone of $commit: $*"
# In the background, so that a signal to this script ends the wait at once.
status=0
chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM="${TERM:-dumb}" \
  PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  /bin/bash -c 'cd /root/ferguson-curve && exec "$@"' bash "$@" &
wait $! || status=$?
exit "$status"
