#!/usr/bin/env bash
# The README's test command on a machine where nothing was installed by
# hand: a throwaway Debian 12 root made with debootstrap from Debian's own
# packages (the same archive as this machine's apt sources), a new clone of
# this repository inside it, and scripts/test.sh run there as root, as a
# new contributor would run it. What that run needs and the project does
# not install shows up here, and not on a machine that has run it before.
# Not part of the test command: from nothing it takes as long as the test
# command does on a fresh machine.
#
#   scripts/fresh-machine-test.sh [FOLDER]   # default /var/tmp/conversor-fresh-root
#   scripts/fresh-machine-test.sh --again [FOLDER]
#
# --again keeps the root of an earlier run, with what the test command
# installed and cached there, and runs a new clone in it: a second run on
# a machine that has run the command once.
#
# FOLDER is made anew (an old one is removed first); the clone is of the
# commit checked out here (CONVERSOR_FRESH_COMMIT names another), so commit
# what is to be tried. The run's output is in FOLDER.log, and the root is
# kept for a look afterwards; remove it with: rm -rf --one-file-system FOLDER
# Needs root: debootstrap, mount and chroot.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
again=
[ "${1:-}" = --again ] && { again=1; shift; }
target="${1:-/var/tmp/conversor-fresh-root}"
commit="$(git -C "$root" rev-parse "${CONVERSOR_FRESH_COMMIT:-HEAD}")"
[ "$(id -u)" -eq 0 ] || { echo "fresh-machine-test.sh: run as root (debootstrap, mount, chroot)" >&2; exit 2; }

# This machine's Debian archive, the first URI of its apt sources.
mirror=$(sed -n 's/^URIs: *//p' /etc/apt/sources.list.d/*.sources 2>/dev/null | sed -n 1p)
[ -n "$mirror" ] || mirror=$(sed -n 's/^deb \(\[[^]]*\] \)\?\([^ ]*\) .*/\2/p' /etc/apt/sources.list 2>/dev/null | sed -n 1p)
[ -n "$mirror" ] || { echo "fresh-machine-test.sh: no Debian archive in this machine's apt sources" >&2; exit 2; }

command -v debootstrap >/dev/null || {
  apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends debootstrap
}

unmount_all() {
  local m
  for m in dev/shm dev/pts dev sys proc run; do
    mountpoint -q "$target/$m" && umount -l "$target/$m"
  done
  return 0
}
trap unmount_all EXIT

now() { date +%s; }
started=$(now)
if [ -n "$again" ] && [ -x "$target/usr/sbin/policy-rc.d" ]; then
  unmount_all
  echo "== the root of an earlier run, $target, again"
  rm -rf "$target/root/conversor"
else
if [ -e "$target" ]; then
  unmount_all
  rm -rf --one-file-system "$target"
fi

echo "== debootstrap bookworm into $target"
# The standard system, as a new Debian 12 install has it, and git to clone.
debootstrap --include=git,ca-certificates bookworm "$target" "$mirror" >"$target.debootstrap.log" 2>&1 \
  || { tail -n 30 "$target.debootstrap.log"; exit 1; }
# The same suites as this machine's (the security archive among them).
cp /etc/apt/sources.list.d/*.sources "$target/etc/apt/sources.list.d/" 2>/dev/null || true
[ -f /etc/apt/sources.list ] && cp /etc/apt/sources.list "$target/etc/apt/sources.list"
[ -n "$(ls "$target/etc/apt/sources.list.d/" 2>/dev/null)" ] && rm -f "$target/etc/apt/sources.list"
cp /etc/resolv.conf "$target/etc/resolv.conf"
# No daemon that a package installs starts inside the root.
printf '#!/bin/sh\nexit 101\n' >"$target/usr/sbin/policy-rc.d"
chmod +x "$target/usr/sbin/policy-rc.d"
echo "made in $(($(now) - started)) s"
fi

mount -t proc proc "$target/proc"
mount --rbind /sys "$target/sys"
mount --rbind /dev "$target/dev"
mount -t tmpfs -o mode=1777 tmpfs "$target/dev/shm"
mount -t tmpfs tmpfs "$target/run"

echo "== a new clone of $commit"
git clone -q --no-local "$root" "$target/root/conversor"
git -C "$target/root/conversor" checkout -q "$commit"

echo "== scripts/test.sh inside the root (log: $target.log)"
status=0
chroot "$target" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
  PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  bash -c 'cd /root/conversor && scripts/test.sh' >"$target.log" 2>&1 </dev/null || status=$?
# The test command's own table of steps and times closes its output.
sed -n '/^== steps/,$p' "$target.log"
echo "fresh-machine-test.sh: scripts/test.sh exited $status after $(($(now) - started)) s in all"
exit "$status"
