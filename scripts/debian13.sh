#!/usr/bin/env bash
# Tests the checked-out commit on Debian 13 from a Debian 12 machine, the way a new user there
# would meet it: makes a minimal trixie root with debootstrap from this machine's own Debian
# mirror, clones the commit into it, gives the figures of each purpose's packages there, and runs
# the README's ./run.sh, which must install the window's packages alone and build the two
# programs alone. Then it runs CI there in full: .ci/run, which installs every package of
# packages.txt, runs the README's ./test.sh and adds lint and the sanitizers.
# Then it makes the .deb and installs it with apt into a second, untouched copy of the minimal
# root, where only the package's own dependencies can make the program start. Everything
# mounted is unmounted and the roots are removed on the way out, also after a failure or an
# interrupt.
#
#   scripts/debian13.sh     as root, or through sudo; the roots are made under ${TMPDIR:-/tmp}
set -euo pipefail

suite=trixie
repo=$(cd "$(dirname "$0")/.." && pwd)
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
path=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin

if [ "$(id -u)" -ne 0 ]; then
  exec sudo --preserve-env=CI,TMPDIR "$0" "$@"
fi

say() { echo "debian13: $*"; }
die() {
  echo "debian13: $*" >&2
  exit 1
}

commit=$(git -C "$repo" rev-parse --verify HEAD) || die "$repo is not a git checkout"
if [ -n "$(git -C "$repo" status --porcelain --untracked-files=no)" ]; then
  say "note: uncommitted changes are not tested, only the commit $commit"
fi

# The mirror this machine's apt already uses for its own release, so the root comes from the
# same place as the machine's packages and nothing names a host.
# shellcheck source=/dev/null
host_codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
[ -n "$host_codename" ] || die "no VERSION_CODENAME in /etc/os-release"
# repo_uri SUITE: the URI of the first apt source for SUITE, empty when there is none.
repo_uri() {
  # shellcheck disable=SC2016 # apt's own format fields, not the shell's
  apt-get indextargets --no-release-info --format '$(TARGET_OF) $(RELEASE) $(REPO_URI)' |
    awk -v suite="$1" '$1 == "deb" && $2 == suite { print $3; exit }'
}
mirror=$(repo_uri "$host_codename")
security=$(repo_uri "$host_codename-security")
[ -n "$mirror" ] || die "no apt source for $host_codename to take the mirror from"

work=$(realpath "$(mktemp -d "${TMPDIR:-/tmp}/segcode-debian13.XXXXXX")")
build_root=$work/build
install_root=$work/install
mounted=() # every mount point, in the order mounted
child=''   # the step waited for, if one is running

# Processes still running inside a root (an X server a failed test left, a daemon a package
# started) would keep its mounts busy.
stop_processes_in() {
  local root=$1 proc pids=() round
  for round in TERM KILL; do
    pids=()
    for proc in /proc/[0-9]*; do
      if [ "$(readlink "$proc/root" 2>/dev/null)" = "$root" ]; then
        pids+=("${proc#/proc/}")
      fi
    done
    [ ${#pids[@]} -gt 0 ] || return 0
    kill -s "$round" "${pids[@]}" 2>/dev/null || true
    sleep 1
  done
}

mounts_below_work() {
  findmnt --list --noheadings --output TARGET | awk -v work="$work" \
    'index($0, work "/") == 1' | sort -r
}

cleanup() {
  local status=$? i left
  set +e
  trap - EXIT INT TERM
  if [ -n "$child" ]; then
    kill "$child" 2>/dev/null && wait "$child"
  fi
  stop_processes_in "$build_root"
  stop_processes_in "$install_root"
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount "${mounted[i]}" 2>/dev/null || umount --lazy "${mounted[i]}"
  done
  # Anything a step mounted on its own and did not unmount (debootstrap after a failure).
  while read -r left; do
    umount --lazy "$left"
  done < <(mounts_below_work)
  if [ -n "$(mounts_below_work)" ]; then
    echo "debian13: still mounted below $work, left in place:" >&2
    mounts_below_work >&2
    exit 1
  fi
  rm -rf --one-file-system "$work"
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# mount_in ROOT DIR MOUNT-ARGUMENTS...: mounts at ROOT/DIR and remembers it for the clean-up.
mount_in() {
  local target=$1$2
  shift 2
  mount "$@" "$target"
  mounted+=("$target")
  # A bind mount of a shared mount would pass later mounts below it back to the host's /dev.
  mount --make-private "$target"
}

# What chroot needs for apt, the compilers, the tests' X server and Qt.
mount_system() {
  local root=$1
  mount_in "$root" /proc -t proc proc
  mount_in "$root" /sys -t sysfs -o ro sysfs
  mount_in "$root" /dev --bind /dev
  mount_in "$root" /dev/pts --bind /dev/pts
  mount_in "$root" /dev/shm -t tmpfs -o mode=1777,nosuid,nodev tmpfs
  mount_in "$root" /run -t tmpfs -o mode=755,nosuid,nodev tmpfs
}

# waited COMMAND...: runs COMMAND in the background and waits for it. Bash runs a trap only once
# the foreground command has ended, so a stopped CI job would otherwise leave a long build
# running; the clean-up stops $child and everything left inside the roots.
waited() {
  local status=0
  "$@" &
  child=$!
  wait "$child" || status=$?
  child=''
  return "$status"
}

# in_root ROOT COMMAND...: runs COMMAND in ROOT with a clean environment like CI's, no stdin.
in_root() {
  local root=$1
  shift
  waited chroot "$root" /usr/bin/env -i HOME=/root PATH="$path" LANG=C.UTF-8 CI=true \
    DEBIAN_FRONTEND=noninteractive "$@" </dev/null
}

elapsed() { echo "$((SECONDS - $1)) s"; }
started=$SECONDS

say "debootstrap $suite from $mirror"
step=$SECONDS
mkdir "$build_root"
waited debootstrap --variant=minbase --keyring="$keyring" "$suite" "$build_root" "$mirror" \
  >"$work/debootstrap.log" 2>&1 || {
  tail -n 30 "$work/debootstrap.log" >&2
  die "debootstrap failed"
}
# The sources a Debian 13 machine has: the release, its updates and, when this machine has
# them, the security updates from the same place as its own.
rm -f "$build_root/etc/apt/sources.list"
{
  printf 'Types: deb\nURIs: %s\nSuites: %s %s-updates\nComponents: main\nSigned-By: %s\n' \
    "$mirror" "$suite" "$suite" "$keyring"
  if [ -n "$security" ]; then
    printf '\nTypes: deb\nURIs: %s\nSuites: %s-security\nComponents: main\nSigned-By: %s\n' \
      "$security" "$suite" "$keyring"
  fi
} >"$build_root/etc/apt/sources.list.d/debian.sources"
# No package may start a service of its own inside the root.
printf '#!/bin/sh\nexit 101\n' >"$build_root/usr/sbin/policy-rc.d"
chmod 755 "$build_root/usr/sbin/policy-rc.d"
cp --dereference /etc/resolv.conf "$build_root/etc/resolv.conf"
say "root made in $(elapsed "$step"), $(du -sh --one-file-system "$build_root" | cut -f1)"
cp -a "$build_root" "$install_root"

git -c safe.directory="$repo" clone --quiet --no-checkout "$repo" "$build_root/src/segcode"
git -C "$build_root/src/segcode" checkout --quiet --detach "$commit"
[ "$(git -C "$build_root/src/segcode" rev-parse HEAD)" = "$commit" ] ||
  die "the clone does not hold $commit"

mount_system "$build_root"
# Every entry in packages.txt must exist on Debian 13 too, one of its alternatives at least.
# apt-get would stop at the first missing one; this names them all.
in_root "$build_root" apt-get update -q >/dev/null
# shellcheck disable=SC2016 # expanded by the shell inside the root
missing=$(in_root "$build_root" bash -c '
  /src/segcode/scripts/packages.sh list run test ci |
    while read -r entry; do
      found=0
      for package in ${entry//|/ }; do
        policy=$(apt-cache policy "$package" 2>/dev/null)
        if grep -q "Candidate: [^(]" <<<"$policy"; then found=1; fi
      done
      [ "$found" -eq 1 ] || echo "${entry//|/ | }"
    done')
[ -z "$missing" ] || die "not in Debian 13: ${missing//$'\n'/ }"

for purposes in run "run test" "run test ci"; do
  # shellcheck disable=SC2086 # one word per purpose
  say "packages of ${purposes// / + }: $(in_root "$build_root" /src/segcode/scripts/packages.sh measure $purposes)"
done

# The README's first command, as a new user runs it: the window's packages alone, the two
# programs built and nothing else, and then the window, which has no display here and says so.
say "./run.sh on $commit"
step=$SECONDS
set +e
output=$(in_root "$build_root" bash -c 'cd /src/segcode && ./run.sh' 2>&1)
status=$?
set -e
if [ "$status" -ne 1 ] || [[ $(tail -n 1 <<<"$output") != "segcode: "* ]]; then
  tail -n 30 <<<"$output" >&2
  die "./run.sh: status $status, not the window's one line about the display"
fi
in_root "$build_root" dpkg-query -W xvfb >/dev/null 2>&1 && die "./run.sh installed the tests' xvfb"
[ ! -e "$build_root/src/segcode/build/tests/logic/logic_tests" ] || die "./run.sh built the tests"
# Then the README's install into ~/.local, and the command from PATH.
# shellcheck disable=SC2016 # expanded by the shell inside the root
help=$(in_root "$build_root" bash -c 'cd /src/segcode && cmake --install build --prefix ~/.local \
  >/dev/null && PATH=$HOME/.local/bin:$PATH && test -f ~/.local/share/man/man1/segcode-cli.1.gz &&
  segcode-cli encode HELP') || die "cmake --install build --prefix ~/.local failed"
[ "$help" = "0x76 0x79 0x38 0x73" ] || die "segcode-cli encode HELP from ~/.local/bin: $help"
say "./run.sh passed in $(elapsed "$step")"

say ".ci/run on $commit"
step=$SECONDS
in_root "$build_root" bash -c 'cd /src/segcode && bash .ci/run'
say ".ci/run passed in $(elapsed "$step")"

step=$SECONDS
in_root "$build_root" bash -c 'cd /src/segcode/build && cpack -G DEB >/dev/null'
mkdir "$install_root/src"
cp "$build_root"/src/segcode/build/*.deb "$install_root/src/"
mount_system "$install_root"
# As the README has a user do it: apt resolves the dependencies the package declares.
in_root "$install_root" bash -c 'cd /src && apt-get update -q && apt-get install -y -q ./*.deb'
# Started with no display, the program names the reason in one line and exits with status 1.
set +e
output=$(in_root "$install_root" segcode 2>&1)
status=$?
set -e
if [ "$status" -ne 1 ] || [ "$(wc -l <<<"$output")" -ne 1 ] || [[ $output != segcode:* ]]; then
  die "segcode without a display: status $status, output: $output"
fi
# With one, it must load Qt's X platform plugin and show its window. The private server picks
# a free display number itself: the root shares the machine's abstract X sockets but not its
# lock files, so a number chosen by looking at /tmp could be one the machine already uses.
in_root "$install_root" apt-get install -y -q --no-install-recommends xvfb xdotool >/dev/null
cp "$build_root/src/segcode/scripts/xvfb.sh" "$install_root/src/"
# shellcheck disable=SC2016 # expanded by the shell inside the root
in_root "$install_root" bash -c '
  . /src/xvfb.sh
  xvfb_start --no-auth "$(mktemp -d)" || { echo "$xvfb_error" >&2; exit 1; }
  segcode &
  program=$!
  status=0
  wait_for_window "^Kelmora" 15 >/dev/null || { echo "no window within 15 s" >&2; status=1; }
  kill -0 "$program" 2>/dev/null || { echo "the program exited" >&2; status=1; }
  kill "$program" "$xvfb_pid" 2>/dev/null
  wait
  exit "$status"' || die "segcode under Xvfb did not show its window"
say "the .deb installed and the program showed its window in $(elapsed "$step")"
say "Debian 13 passed in $(elapsed "$started")"
