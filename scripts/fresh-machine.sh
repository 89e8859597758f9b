#!/usr/bin/env bash
# Runs ./test.sh as a new machine would: makes an empty Debian 12 system with
# mmdebstrap, copies a clean clone of this repository's HEAD into it and runs
# ./test.sh there as root, with a new empty home; then prints how long each
# stage took. The packages come from the mirrors this machine's apt uses.
# Not part of CI: it takes the better part of an hour. Needs root and git;
# installs mmdebstrap when it is missing.
#   scripts/fresh-machine.sh [WORK_FOLDER]   (default: a new one under /var/tmp)
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
[ "$(id -u)" -eq 0 ] || { echo "fresh-machine: run as root (it mounts and chroots)" >&2; exit 2; }
if ! command -v mmdebstrap >/dev/null; then
  echo "fresh-machine: installing mmdebstrap"
  # A machine whose package lists are old needs them read again first.
  apt-get install -y mmdebstrap >/dev/null ||
    { apt-get update >/dev/null && apt-get install -y mmdebstrap >/dev/null; } ||
    { echo "fresh-machine: could not install mmdebstrap" >&2; exit 2; }
fi

work=${1:-$(mktemp -d /var/tmp/parasurf-fresh-machine-XXXXXX)}
mkdir -p "$work"
root=$work/root

source "$repo/scripts/stagetimes.sh"
mounted=()
finish() {
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount -l "${mounted[i]}" || true
  done
  report_stages "fresh-machine: time of each stage (work folder $work)"
}
trap finish EXIT

# This machine's own apt sources, in whichever of the two formats it keeps them.
sources=()
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
  [ -s "$file" ] && grep -q '^[^#]' "$file" && sources+=("$file")
done
[ ${#sources[@]} -gt 0 ] || { echo "fresh-machine: this machine's apt has no sources" >&2; exit 2; }

make_system() {
  # apt's own variant: a bare system that can install packages, nothing more.
  mmdebstrap --variant=apt --include=ca-certificates bookworm "$root" "${sources[@]}"
}

copy_clone() {
  # Only what is committed: a clone, not the working folder with its builds.
  git clone --quiet --no-hardlinks "$repo" "$root/root/parasurf"
  git -C "$root/root/parasurf" checkout --quiet "$(git -C "$repo" rev-parse HEAD)"
  echo "fresh-machine: testing $(git -C "$root/root/parasurf" log -1 --format='%h %s')"
}

run_tests() {
  local point
  for point in proc sys dev dev/pts; do
    case $point in
      proc) mount -t proc proc "$root/proc" ;;
      sys) mount -t sysfs sys "$root/sys" ;;
      dev) mount --rbind /dev "$root/dev" && mount --make-rslave "$root/dev" ;;
      dev/pts) continue ;;
    esac
    mounted+=("$root/$point")
  done
  cp -L /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
  # An installed system names its loopback in /etc/hosts (the installer and
  # every container runtime write it); a bootstrapped one has no such file,
  # and the browser test's driver is reached at "localhost".
  [ -e "$root/etc/hosts" ] || printf '127.0.0.1\tlocalhost\n::1\t\tlocalhost ip6-localhost ip6-loopback\n' >"$root/etc/hosts"
  chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin TERM=dumb LANG=C.UTF-8 \
    /bin/bash -c 'export HOME=$(mktemp -d) && cd /root/parasurf && ./test.sh'
}

stage "empty Debian 12 system" make_system
stage "clean clone copied in" copy_clone
stage "./test.sh inside it" run_tests
