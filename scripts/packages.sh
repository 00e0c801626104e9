#!/usr/bin/env bash
# The Debian packages of packages.txt for the purposes named, such as `run test`.
#
#   scripts/packages.sh install PURPOSE...   installs the missing ones with apt-get (through sudo
#                                            when not root)
#   scripts/packages.sh list PURPOSE...      prints the entries, "a|b" for alternatives
#   scripts/packages.sh measure PURPOSE...   what installing them would bring here: packages,
#                                            download and disk space, from apt-get's own summary;
#                                            installs nothing
#
# PURPOSE is a section tag of packages.txt: run, test or ci.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
list=$here/packages.txt

usage() {
  echo "usage: packages.sh install|list|measure PURPOSE..." >&2
  exit 2
}
[ $# -ge 2 ] || usage
action=$1
shift
case $action in install | list | measure) ;; *) usage ;; esac

# The entries of the sections whose tags are named, in the file's order.
entries() {
  awk -v wanted=" $* " '
    { sub(/#.*/, ""); gsub(/[[:space:]]+$/, "") }
    /^\[[a-z]+\]/ { tag = substr($1, 2, length($1) - 2); known[tag] = 1; next }
    /^$/ { next }
    tag == "" { print "packages.txt: " $0 " is in no section" > "/dev/stderr"; bad = 1; next }
    index(wanted, " " tag " ") { gsub(/[[:space:]]/, ""); print }
    END {
      n = split(wanted, asked, " ")
      for (i = 1; i <= n; i++) {
        if (!(asked[i] in known)) { print "packages.txt has no section [" asked[i] "]" > "/dev/stderr"; bad = 1 }
      }
      exit bad
    }' "$list"
}
found=$(entries "$@")
mapfile -t wanted <<<"$found"

if [ "$action" = list ]; then
  printf '%s\n' "${wanted[@]}"
  exit 0
fi

installed() {
  [ "$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null)" = "install ok installed" ]
}
# Read whole before matching: grep -q would stop apt-cache early, and under pipefail its broken
# pipe would read as "no candidate".
installable() {
  local policy
  policy=$(apt-cache policy "$1" 2>/dev/null)
  grep -q 'Candidate: [^(]' <<<"$policy"
}

missing=()
for entry in "${wanted[@]}"; do
  IFS='|' read -ra choices <<<"$entry"
  present=0
  for package in "${choices[@]}"; do
    if installed "$package"; then present=1; fi
  done
  if [ "$present" -eq 0 ]; then
    missing+=("$entry")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  if [ "$action" = measure ]; then echo "0 packages, 0 B to download, 0 B on disk"; fi
  exit 0
fi

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  sudo=(sudo)
fi
if [ "$action" = install ]; then
  "${sudo[@]}" apt-get update -q
fi
# Alternatives can be told apart only once the package lists are up to date.
chosen=()
for entry in "${missing[@]}"; do
  IFS='|' read -ra choices <<<"$entry"
  pick=''
  for package in "${choices[@]}"; do
    if installable "$package"; then
      pick=$package
      break
    fi
  done
  if [ -z "$pick" ]; then
    echo "packages.sh: this release has none of ${entry//|/ | }" >&2
    exit 1
  fi
  chosen+=("$pick")
done

if [ "$action" = measure ]; then
  # apt-get's summary: "N newly installed" and "Need to get X MB of archives".
  summary=$(LC_ALL=C apt-get install --no-install-recommends --assume-no "${chosen[@]}" 2>&1 || true)
  count=$(sed -n 's/.* \([0-9]*\) newly installed.*/\1/p' <<<"$summary")
  download=$(sed -n 's/^Need to get \([^ ]* [kMG]*B\).*/\1/p' <<<"$summary")
  disk=$(sed -n 's/^After this operation, \([^ ]* [kMG]*B\).*/\1/p' <<<"$summary")
  if [ -z "$count" ] || [ -z "$download" ] || [ -z "$disk" ]; then
    echo "$summary" >&2
    echo "packages.sh: no figures in apt-get's summary" >&2
    exit 1
  fi
  echo "$count packages, $download to download, $disk on disk"
  exit 0
fi

echo "Installing missing Debian packages: ${chosen[*]}"
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${chosen[@]}"
