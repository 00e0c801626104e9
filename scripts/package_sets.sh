#!/usr/bin/env bash
# What each purpose of packages.txt brings to a new user of a Debian release, this machine's own
# unless named: makes a minimal root of the release with debootstrap from this machine's mirror,
# brings its package lists up to date, and has apt-get work out, without installing anything, the
# packages of ./run.sh, of ./test.sh and of CI. Fails when a purpose cannot be installed there.
#
#   scripts/package_sets.sh [SUITE]    as root, or through sudo; the root is made under
#                                      ${TMPDIR:-/tmp}
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
keyring=/usr/share/keyrings/debian-archive-keyring.gpg

if [ "$(id -u)" -ne 0 ]; then
  exec sudo --preserve-env=TMPDIR "$0" "$@"
fi

say() { echo "package_sets: $*"; }
die() {
  echo "package_sets: $*" >&2
  exit 1
}

# shellcheck source=/dev/null
host_suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
[ -n "$host_suite" ] || die "no VERSION_CODENAME in /etc/os-release"
suite=${1:-$host_suite}
repo_uri() {
  # shellcheck disable=SC2016 # apt's own format fields, not the shell's
  apt-get indextargets --no-release-info --format '$(TARGET_OF) $(RELEASE) $(REPO_URI)' |
    awk -v suite="$1" '$1 == "deb" && $2 == suite { print $3; exit }'
}
mirror=$(repo_uri "$host_suite")
security=$(repo_uri "$host_suite-security")
[ -n "$mirror" ] || die "no apt source for $host_suite to take the mirror from"

# Nothing is mounted in the root: apt-get only reads and resolves there.
root=$(realpath "$(mktemp -d "${TMPDIR:-/tmp}/segcode-package-sets.XXXXXX")")
trap 'rm -rf --one-file-system "$root"' EXIT
# apt downloads the package lists as its own user, who must reach them.
chmod 755 "$root"

debootstrap --variant=minbase --keyring="$keyring" "$suite" "$root" "$mirror" \
  >"$root.log" 2>&1 || {
  tail -n 30 "$root.log" >&2
  rm -f "$root.log"
  die "debootstrap failed"
}
rm -f "$root.log" "$root/etc/apt/sources.list"
{
  printf 'Types: deb\nURIs: %s\nSuites: %s %s-updates\nComponents: main\nSigned-By: %s\n' \
    "$mirror" "$suite" "$suite" "$keyring"
  if [ -n "$security" ]; then
    printf '\nTypes: deb\nURIs: %s\nSuites: %s-security\nComponents: main\nSigned-By: %s\n' \
      "$security" "$suite" "$keyring"
  fi
} >"$root/etc/apt/sources.list.d/debian.sources"
cp --dereference /etc/resolv.conf "$root/etc/resolv.conf"
mkdir -p "$root/src/scripts"
cp "$repo/packages.txt" "$root/src/"
cp "$repo/scripts/packages.sh" "$root/src/scripts/"

in_root() {
  chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 "$@" \
    </dev/null
}
in_root apt-get update -q >/dev/null

say "a fresh minimal $suite has $(in_root dpkg-query -W -f '.\n' | wc -l) packages"
for purposes in run "run test" "run test ci"; do
  # shellcheck disable=SC2086 # one word per purpose
  figures=$(in_root /src/scripts/packages.sh measure $purposes) || die "[$purposes] cannot be installed"
  say "${purposes// / + }: $figures"
done
