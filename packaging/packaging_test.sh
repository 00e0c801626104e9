#!/usr/bin/env bash
# Checks what the build installs and what the .deb holds, as a desktop, a software centre and
# dpkg will read them.
#
#   packaging_test.sh MODE BUILD_DIR ICON_DIR APP_ID VERSION LICENSE SOURCE_DIR
#
# install:      `cmake --install` into a fresh prefix, then the files, the icons, the validators,
#               the names the desktop entry and the metainfo give each other; the command runs.
# deb:          `cpack -G DEB` into a fresh folder, then the two packages (segcode, the window,
#               and segcode-cli, the command): their control fields, that this release can
#               install what they name, and their file lists.
# lintian:      every .deb cpack makes, through lintian at every level: no tag at all.
# hardening:    every program in every .deb, through hardening-check.
# reproducible: the source copied into another folder, with other file times and modes, what the
#               packages hold built and packed again at another time: every .deb the same bytes.
# All but the last only read the build folder's products, so they never wait for or race with a
# build; the last builds a copy of its own.
set -uo pipefail
# shellcheck source=../tests/lib/check.sh
source "$(dirname "${BASH_SOURCE[0]}")/../tests/lib/check.sh"

mode=$1 build=$2 icon_dir=$3 app_id=$4 version=$5 license=$6 source=$7

make_work "segcode-packaging-$mode"

# The sizes the asset tool drew, from the committed icons' names.
sizes=()
for icon in "$icon_dir"/segcode-*.png; do
  name=${icon##*/segcode-}
  sizes+=("${name%.png}")
done
mapfile -t sizes < <(printf '%s\n' "${sizes[@]}" | sort -n)
if [[ ${#sizes[@]} -eq 0 ]]; then
  fail "no icons under $icon_dir"
  finish
fi

# Every file each package installs, relative to the prefix, and nothing else: a test or the
# asset tool turning up here would end up on users' machines.
window_files() {
  echo "bin/segcode"
  echo "share/applications/$app_id.desktop"
  echo "share/doc/segcode/changelog.gz"
  echo "share/doc/segcode/copyright"
  for size in "${sizes[@]}"; do
    echo "share/icons/hicolor/${size}x${size}/apps/$app_id.png"
  done
  echo "share/lintian/overrides/segcode"
  echo "share/man/man1/segcode.1.gz"
  echo "share/metainfo/$app_id.metainfo.xml"
}
command_files() {
  echo "bin/segcode-cli"
  echo "share/bash-completion/completions/segcode-cli"
  echo "share/fish/vendor_completions.d/segcode-cli.fish"
  echo "share/zsh/vendor-completions/_segcode-cli"
  echo "share/doc/segcode-cli/changelog.gz"
  echo "share/doc/segcode-cli/copyright"
  echo "share/lintian/overrides/segcode-cli"
  echo "share/man/man1/segcode-cli.1.gz"
}
expected_files() {
  window_files
  command_files
}

# same_list WHAT EXPECTED ACTUAL: equal sorted lists, or the difference shown.
same_list() {
  local what=$1 difference
  if difference=$(diff <(sort <<<"$2") <(sort <<<"$3")); then
    pass
  else
    fail "$what differ from the expected (< missing, > unexpected):"
    echo "$difference"
  fi
}

# desktop_key FILE KEY: the untranslated value of KEY in the [Desktop Entry] group.
desktop_key() {
  awk -F= -v key="$2" '
    /^\[/ { group = $0 }
    group == "[Desktop Entry]" && $1 == key { sub(/^[^=]*=/, ""); print; exit }' "$1"
}

# validated PATTERN COMMAND...: COMMAND succeeds and prints no finding that PATTERN matches
# (other than those the caller's $accepted matches); a failure shows what it printed.
accepted='^$'
validated() {
  local pattern=$1 output
  shift
  if output=$("$@" 2>&1) && ! grep -Ev "$accepted" <<<"$output" | grep -Eq "$pattern"; then
    return 0
  fi
  echo "$output"
  return 1
}
# desktop-file-validate exits 0 on warnings and hints, yet a hint such as a missing main
# category hides the program in a catch-all menu: any line it prints is a finding. appstreamcli
# exits 0 on its infos, which are worth acting on too.
desktop_findings='.'
appstream_findings='^[EWI]: '
# appstream 1.0 (Debian 13) wants the developer as <developer id=...><name>, a tag appstream 0.16
# (Debian 12) does not know, and calls 0.16's <developer_name> deprecated: no one file satisfies
# both, so these two infos about the developer tag, and nothing else, are let through.
appstream_accepted='^I: .*(developer-name-tag-deprecated|developer-info-missing)'

# same_uncompressed GZIP FILE: GZIP holds FILE, compressed at the highest level with no name
# or time in its header (Debian's way; the same bytes from every build).
same_uncompressed() {
  gzip -dc "$1" | cmp -s - "$2" || return 1
  # Header: magic, method, flags (no name), 4 bytes of time (zero), extra flags 2 (level 9).
  [[ $(od -An -tx1 -N9 "$1" | tr -d ' ') == 1f8b08000000000002 ]]
}

is_program() { [[ -f $1 && -x $1 ]] && file -b "$1" | grep -q '^ELF .* executable'; }
has_no_search_path() { ! readelf -d "$1" | grep -Eq '\((RPATH|RUNPATH)\)'; }
is_stripped() { file -b "$1" | grep -q ', stripped'; }
has_no_section() { ! readelf -SW "$2" | grep -qF " $1 "; }
renders() { [[ $(gzip -dc "$1" | mandoc -T html) == *'>SYNOPSIS<'* ]]; }
# dependency_names DEB: one line per dependency, its alternatives joined by " | ", versions left out.
dependency_names() {
  sed -E 's/ *\([^)]*\)//g' <<<"$(dpkg-deb -f "$1" Depends)" | tr ',' '\n' | sed -E 's/^ +//; s/ +$//'
}
# Read whole before grep looks: grep -q stops early, and under pipefail apt-cache's broken pipe
# would count as not found.
known_to_apt() { grep -q 'Candidate: [^(]' <<<"$(apt-cache policy "$1" 2>/dev/null)"; }
# draws_chinese PACKAGE: one of the package's font files covers Simplified Chinese, as fontconfig
# (which Qt asks for a font with the captions' glyphs) sees it.
draws_chinese() {
  local file
  while read -r file; do
    [[ $file =~ \.(ttf|ttc|otf)$ ]] || continue
    if tr '|' '\n' <<<"$(fc-query --format '%{lang}\n' "$file" 2>/dev/null)" | grep -Fxq zh-cn; then
      return 0
    fi
  done < <(dpkg -L "$1" 2>/dev/null)
  return 1
}

check_install() {
  local root=$work/root prefix=$work/root/usr log
  if ! log=$(cmake --install "$build" --prefix "$prefix" 2>&1); then
    fail "cmake --install $build"
    echo "$log"
    finish
  fi
  pass

  same_list "installed files" "$(expected_files)" \
    "$(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||')"

  local binary=$prefix/bin/segcode
  local program
  for program in segcode segcode-cli; do
    check "bin/$program is an executable program" is_program "$prefix/bin/$program"
    check "bin/$program has no library search path of its own" \
      has_no_search_path "$prefix/bin/$program"
  done
  expect "installed segcode-cli encode 0" 0x3F "$("$prefix/bin/segcode-cli" encode 0 2>&1)"
  local page
  for page in segcode segcode-cli; do
    check "share/man/man1/$page.1.gz is docs/man/$page.1" \
      same_uncompressed "$prefix/share/man/man1/$page.1.gz" "$source/docs/man/$page.1"
    check "man page $page.1 renders" renders "$prefix/share/man/man1/$page.1.gz"
  done
  # Without a display the program says so and exits 1: that it gets to main() at all shows
  # the installed copy finds every library it links.
  local output status
  output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$binary" 2>&1)
  status=$?
  if [[ $status -eq 1 && $output == "segcode: no display"* ]]; then
    pass
  else
    fail "installed program without a display: status $status, said: $output"
  fi

  local size icon kind
  for size in "${sizes[@]}"; do
    icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png
    kind=$(file -b "$icon" 2>&1)
    if [[ $kind == "PNG image data, $size x $size,"* ]] &&
      cmp -s "$icon" "$icon_dir/segcode-$size.png"; then
      pass
    else
      fail "icon ${size}x$size is not the committed segcode-$size.png: $kind"
    fi
  done

  local desktop=$prefix/share/applications/$app_id.desktop
  local metainfo=$prefix/share/metainfo/$app_id.metainfo.xml
  check "desktop-file-validate $desktop" \
    validated "$desktop_findings" desktop-file-validate "$desktop"
  local accepted=$appstream_accepted
  check "appstreamcli validate $metainfo" \
    validated "$appstream_findings" appstreamcli validate --no-net "$metainfo"
  # The tree check reads the metainfo with the desktop entry it launches.
  check "appstreamcli validate-tree $root" \
    validated "$appstream_findings" appstreamcli validate-tree --no-net "$root"
  accepted='^$'

  # The names the files give each other, each against what is really installed.
  local exec
  exec=$(desktop_key "$desktop" Exec)
  exec=${exec%% *}
  local -a names=(
    "desktop Exec|$exec|segcode"
    "desktop Icon|$(desktop_key "$desktop" Icon)|$app_id"
    # Qt's X11 window class is the application name, which main.cpp sets to the program's.
    "desktop StartupWMClass|$(desktop_key "$desktop" StartupWMClass)|segcode"
    "metainfo id|$(grep -o '<id>[^<]*</id>' "$metainfo" | sed 's/<[^>]*>//g')|$app_id"
    "metainfo launchable|$(grep -o '<launchable type="desktop-id">[^<]*<' "$metainfo" |
      sed 's/<[^>]*>//; s/<$//')|$app_id.desktop"
    "metainfo binary|$(grep -o '<binary>[^<]*</binary>' "$metainfo" | sed 's/<[^>]*>//g')|segcode"
    "metainfo newest release|$(grep -o '<release [^>]*version="[^"]*"' "$metainfo" | head -n 1 |
      sed 's/.*version="//; s/"$//')|$version"
  )
  local entry what actual wanted
  for entry in "${names[@]}"; do
    IFS='|' read -r what actual wanted <<<"$entry"
    expect "$what" "$wanted" "$actual"
  done
  local package
  for package in segcode segcode-cli; do
    check "share/doc/$package/copyright is the project's LICENSE" \
      cmp -s "$prefix/share/doc/$package/copyright" "$license"
    check "share/doc/$package/changelog.gz is packaging/changelog" \
      same_uncompressed "$prefix/share/doc/$package/changelog.gz" "$source/packaging/changelog"
  done
  # A new version with no changelog entry of its own would be packed with the last one's.
  local newest
  newest=$(gzip -dc "$prefix/share/doc/segcode/changelog.gz" | dpkg-parsechangelog -l - -S Version)
  if [[ $newest == "$version" ]]; then
    pass
  else
    fail "the newest changelog entry is version '$newest', not '$version'"
  fi
}

check_deb() {
  local log
  if ! log=$(cd "$work" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" 2>&1)
  then
    fail "cpack -G DEB"
    echo "$log"
    finish
  fi
  local arch
  arch=$(dpkg --print-architecture)
  shopt -s nullglob
  local -a debs=("$work"/out/*.deb)
  shopt -u nullglob
  debs=("${debs[@]##*/}")
  local wanted_debs="segcode-cli_${version}_$arch.deb segcode_${version}_$arch.deb"
  if [[ "${debs[*]}" == "$wanted_debs" ]]; then
    pass
  else
    fail "cpack made '${debs[*]}', not '$wanted_debs'"
    finish
  fi
  check_package segcode "$work/out/segcode_${version}_$arch.deb" "$arch" window_files
  check_package segcode-cli "$work/out/segcode-cli_${version}_$arch.deb" "$arch" command_files

  # dpkg-shlibdeps must have found the libraries the window links; the platform plugins and a
  # font for the Chinese captions are named by hand. Debian 13's 64-bit time_t transition renamed
  # the Qt core library to libqt6core6t64.
  local deb=$work/out/segcode_${version}_$arch.deb depends package entry name
  depends=$(dpkg-deb -f "$deb" Depends)
  echo "segcode Depends: $depends"
  local -a entries
  mapfile -t entries < <(dependency_names "$deb")
  for package in libqt6widgets6 libqt6gui6 'libqt6core6(t64)?' libc6 libxcb1 libwayland-client0 \
    qt6-qpa-plugins qt6-wayland; do
    if printf '%s\n' "${entries[@]}" | grep -Exq "$package"; then
      pass
    else
      fail "segcode Depends lacks $package"
    fi
  done

  # The fonts: one dependency with alternatives, the first the one the tests run with
  # (packages.txt), Noto among the others. Each alternative must be a font with Simplified Chinese
  # glyphs wherever it is installed here, and one of them must be.
  local fonts=''
  for entry in "${entries[@]}"; do
    if [[ $entry == fonts-* ]]; then fonts=$entry; fi
  done
  local -a alternatives
  IFS='|' read -ra alternatives <<<"${fonts// /}"
  if [[ ${#alternatives[@]} -ge 2 && ${alternatives[0]} == fonts-wqy-microhei ]] &&
    printf '%s\n' "${alternatives[@]}" | grep -Fxq fonts-noto-cjk; then
    pass
  else
    fail "Depends has no font alternatives starting with fonts-wqy-microhei and naming fonts-noto-cjk: '$fonts'"
  fi
  local font installed=0
  for font in "${alternatives[@]}"; do
    if [[ $(dpkg-query -W -f='${Status}' "$font" 2>/dev/null) != "install ok installed" ]]; then
      continue
    fi
    installed=$((installed + 1))
    check "$font has a font with Simplified Chinese glyphs" draws_chinese "$font"
  done
  check "one of the font alternatives is installed here: ${alternatives[*]}" test "$installed" -gt 0

  # The command needs the C and C++ run time and nothing else: no Qt.
  depends=$(dpkg-deb -f "$work/out/segcode-cli_${version}_$arch.deb" Depends)
  echo "segcode-cli Depends: $depends"
  IFS=',' read -r -a entries <<<"$depends"
  for package in libc6 'libstdc\+\+6'; do
    if grep -Eq "(^|, )$package( \(|,|$)" <<<"$depends"; then pass; else fail "segcode-cli Depends lacks $package"; fi
  done
  for entry in "${entries[@]}"; do
    name=${entry# }
    name=${name%% *}
    case $name in
      libc6 | libstdc++6 | libgcc-s1) pass ;;
      *) fail "segcode-cli depends on $name, beyond the C and C++ run time" ;;
    esac
  done
  # Without bash-completion, bash offers file names for the command's words.
  local recommends
  recommends=$(dpkg-deb -f "$work/out/segcode-cli_${version}_$arch.deb" Recommends)
  check "segcode-cli Recommends bash-completion, not '$recommends'" test "$recommends" = bash-completion
}

# check_package NAME DEB ARCH FILE_LIST_FUNCTION: the control fields, the files, the stripping.
check_package() {
  local name=$1 deb=$2 arch=$3 files=$4
  local -a fields=(
    "Package|$name"
    "Version|$version"
    "Architecture|$arch"
    "Section|electronics"
    "Maintainer|segcode developers <dev@segcode.invalid>"
  )
  local entry field wanted actual log
  for entry in "${fields[@]}"; do
    IFS='|' read -r field wanted <<<"$entry"
    actual=$(dpkg-deb -f "$deb" "$field")
    expect "$name: $field" "$wanted" "$actual"
  done

  # Every package named, each alternative included, must exist in this release: apt takes the
  # first alternative it can install and never says that a later one is misspelt or gone.
  if ! compgen -G '/var/lib/apt/lists/*_Packages*' >/dev/null; then
    fail "apt has no package lists to check the names against; run apt-get update"
  else
    local package
    for package in $(dependency_names "$deb" | tr '|' '\n'); do
      check "$name: $package is a package of this release" known_to_apt "$package"
    done
    # And apt can satisfy the whole of it here, as `apt install ./NAME.deb` would.
    if log=$(apt-get --simulate --quiet install "$deb" 2>&1); then
      pass
    else
      fail "apt cannot install $name on this release:"
      echo "$log"
    fi
  fi

  local description
  description=$(dpkg-deb -f "$deb" Description)
  if [[ $(wc -l <<<"$description") -ge 2 ]] && awk 'length > 80 { exit 1 }' <<<"$description"
  then
    pass
  else
    fail "$name: Description is not a summary and a long text in lines of 80 or less: $description"
  fi

  same_list "files of $name" "$("$files" | sed 's|^|usr/|')" \
    "$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./||')"

  local unpacked=$work/unpacked-$name
  dpkg-deb -x "$deb" "$unpacked"
  check "$name: the packaged program is stripped" is_stripped "$unpacked/usr/bin/$name"
  check "$name: the packaged program has no .comment section" \
    has_no_section .comment "$unpacked/usr/bin/$name"
}

# make_debs FOLDER: every package cpack makes from the build folder, into FOLDER; sets debs.
make_debs() {
  local log
  if ! log=$(cd "$work" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$1" 2>&1); then
    fail "cpack -G DEB"
    echo "$log"
    finish
  fi
  shopt -s nullglob
  debs=("$1"/*.deb)
  shopt -u nullglob
  if [[ ${#debs[@]} -eq 0 ]]; then
    fail "cpack made no .deb"
    echo "$log"
    finish
  fi
}

check_lintian() {
  make_debs "$work/out"
  local deb output status tags
  for deb in "${debs[@]}"; do
    # Running as root only earns a note on standard error, which is no finding. The package's
    # own overrides (O:) are shown with the reason each gives (N:), and are no finding either;
    # an override lintian no longer needs is one (unused-override).
    output=$(lintian -I -E --pedantic --show-overrides "$deb" 2>&1)
    status=$?
    grep -E '^[NO]: ' <<<"$output"
    tags=$(grep -E '^[A-Z]: ' <<<"$output" | grep -Ev '^[NO]: ')
    if [[ $status -eq 0 && -z $tags ]]; then
      pass
    else
      fail "lintian on ${deb##*/} (status $status):"
      echo "$output"
    fi
  done
}

check_hardening() {
  make_debs "$work/out"
  local deb program output property programs
  for deb in "${debs[@]}"; do
    rm -rf "$work/unpacked"
    dpkg-deb -x "$deb" "$work/unpacked"
    programs=0
    while IFS= read -r -d '' program; do
      file -b "$program" | grep -q '^ELF ' || continue
      programs=$((programs + 1))
      output=$(hardening-check "$program" 2>&1)
      echo "${deb##*/}: $output"
      # What Debian's flags give every program. Fortified calls, stack clash probes and control
      # flow marks show only where the code and the C library's start files have them.
      for property in "Position Independent Executable" "Stack protected" \
        "Read-only relocations" "Immediate binding"; do
        if grep -q "^ $property: yes" <<<"$output"; then
          pass
        else
          fail "${deb##*/}: ${program#"$work/unpacked/"}: $property is not yes"
        fi
      done
    done < <(find "$work/unpacked" -type f -print0 | sort -z)
    if [[ $programs -eq 0 ]]; then fail "${deb##*/} holds no program"; fi
  done
}

# explain_difference FIRST SECOND: what differs between two packages.
explain_difference() {
  if command -v diffoscope >/dev/null; then
    diffoscope --text - "$1" "$2" | head -n 200
    return
  fi
  echo "(diffoscope is not installed; install it for a full account)"
  local a=$work/explain/a b=$work/explain/b
  mkdir -p "$a" "$b"
  diff <(ar tvO "$1") <(ar tvO "$2")
  diff <(dpkg-deb -c "$1") <(dpkg-deb -c "$2")
  diff <(dpkg-deb -I "$1") <(dpkg-deb -I "$2")
  dpkg-deb -x "$1" "$a"
  dpkg-deb -x "$2" "$b"
  diff -r "$a" "$b"
}

check_reproducible() {
  # The packages must not depend on anything the user sets: no SOURCE_DATE_EPOCH for either,
  # and the second build runs under another time zone and umask.
  unset SOURCE_DATE_EPOCH
  make_debs "$work/first"
  local -a first=("${debs[@]}")

  # Another folder, another depth; the source as a clone made under a strict umask would be,
  # with its files' modes and times its own.
  local copy=$work/second/a/longer/path/segcode
  mkdir -p "$copy"
  if ! (cd "$source" && tar --exclude=./.git --exclude='./build*' --exclude=./.cache -cf - . |
    (umask 077 && tar -C "$copy" --no-same-permissions --touch -xf -)); then
    fail "copying $source"
    finish
  fi
  # The same choices as the build folder made at configure time.
  local -a options=()
  local entry
  while IFS= read -r entry; do
    options+=("-D$entry")
  done < <(grep -E '^(CMAKE_(BUILD_TYPE|CXX_FLAGS|EXE_LINKER_FLAGS):STRING|SEGCODE_[A-Z_]+:BOOL)=' \
    "$build/CMakeCache.txt")

  local log started=$SECONDS
  if ! log=$(cd "$copy" && umask 077 && export TZ=Pacific/Kiritimati &&
    cmake --preset default "${options[@]}" 2>&1 &&
    cmake --build --preset default --target segcode_packaged -j 2 2>&1 &&
    cd build && cpack -G DEB 2>&1); then
    fail "the second build"
    echo "$log" | tail -n 40
    finish
  fi
  echo "second build and pack: $((SECONDS - started)) s"
  shopt -s nullglob
  local -a second=("$copy"/build/*.deb)
  shopt -u nullglob

  same_list "packages of the second build" "$(printf '%s\n' "${first[@]##*/}")" \
    "$(printf '%s\n' "${second[@]##*/}")"
  local deb
  for deb in "${first[@]}"; do
    [[ -f $copy/build/${deb##*/} ]] || continue
    if cmp -s "$deb" "$copy/build/${deb##*/}"; then
      pass
    else
      fail "${deb##*/} differs between the two builds:"
      explain_difference "$deb" "$copy/build/${deb##*/}"
    fi
  done
}

case $mode in
  install) check_install ;;
  deb) check_deb ;;
  lintian) check_lintian ;;
  hardening) check_hardening ;;
  reproducible) check_reproducible ;;
  *)
    fail "unknown mode '$mode'"
    ;;
esac
finish
