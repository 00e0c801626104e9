#!/usr/bin/env bash
# Shared set-up of run.sh and test.sh: installs the Debian packages that are missing, then
# configures and builds the default preset. Sourced, so it sees the caller's set -e.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$here" || return 1

# One entry a line; "a | b" takes whichever of the alternatives this Debian release has, the
# first that apt can install, for packages whose names change between releases.
mapfile -t wanted < <(sed -e 's/#.*//' -e 's/[[:space:]]//g' -e '/^$/d' packages.txt)
installed() {
  [ "$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null)" = "install ok installed" ]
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

if [ ${#missing[@]} -gt 0 ]; then
  sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
  fi
  "${sudo[@]}" apt-get update -q
  # Alternatives can be told apart only once the package lists are up to date.
  chosen=()
  for entry in "${missing[@]}"; do
    IFS='|' read -ra choices <<<"$entry"
    pick=${choices[0]}
    if [ ${#choices[@]} -gt 1 ]; then
      pick=''
      for package in "${choices[@]}"; do
        # Read whole before matching: grep -q would stop apt-cache early, and under the
        # caller's pipefail its broken pipe would read as "no candidate".
        policy=$(apt-cache policy "$package" 2>/dev/null)
        if grep -q 'Candidate: [^(]' <<<"$policy"; then
          pick=$package
          break
        fi
      done
      if [ -z "$pick" ]; then
        echo "setup: this release has none of ${entry//|/ | }" >&2
        exit 1
      fi
    fi
    chosen+=("$pick")
  done
  echo "Installing missing Debian packages: ${chosen[*]}"
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${chosen[@]}"
fi

# CI builds treat warnings as errors. The value is given every time, not only under CI: the cache
# would otherwise keep CI's setting for the user's next build in the same folder.
werror=OFF
if [ "${CI:-}" = "true" ]; then
  werror=ON
fi
cmake --preset default "-DSEGCODE_WARNINGS_AS_ERRORS=$werror"
cmake --build --preset default
