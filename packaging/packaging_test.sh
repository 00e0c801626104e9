#!/usr/bin/env bash
# Checks what the build installs and what the .deb holds, as a desktop, a software centre and
# dpkg will read them.
#
#   packaging_test.sh install|deb BUILD_DIR ICON_DIR APP_ID VERSION LICENSE
#
# install: `cmake --install` into a fresh prefix, then the files, the icons, the validators and
#          the names the desktop entry and the metainfo give each other.
# deb:     `cpack -G DEB` into a fresh folder, then the control fields and the file list.
# Both only read the build folder's products, so they never wait for or race with a build.
# The checks run through check(), which shellcheck cannot follow.
# shellcheck disable=SC2317
set -uo pipefail

mode=$1 build=$2 icon_dir=$3 app_id=$4 version=$5 license=$6

passed=0
failed=0
pass() { passed=$((passed + 1)); }
fail() {
  failed=$((failed + 1))
  echo "FAIL: $*"
}
# check DESCRIPTION COMMAND...: one case, passed when COMMAND succeeds.
check() {
  local what=$1
  shift
  if "$@"; then pass; else fail "$what"; fi
}
finish() {
  echo "$passed passed, $failed failed"
  [[ $failed -eq 0 ]]
  exit
}

work=$(mktemp -d "${TMPDIR:-/tmp}/segcode-packaging-$mode.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT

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

# Every file the program installs, relative to the prefix, and nothing else: a test or the
# asset tool turning up here would end up on users' machines.
expected_files() {
  echo "bin/segcode"
  echo "share/applications/$app_id.desktop"
  echo "share/doc/segcode/copyright"
  for size in "${sizes[@]}"; do
    echo "share/icons/hicolor/${size}x${size}/apps/$app_id.png"
  done
  echo "share/metainfo/$app_id.metainfo.xml"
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

is_program() { [[ -f $1 && -x $1 ]] && file -b "$1" | grep -q '^ELF .* executable'; }
has_no_search_path() { ! readelf -d "$1" | grep -Eq '\((RPATH|RUNPATH)\)'; }
is_stripped() { file -b "$1" | grep -q ', stripped'; }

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
  check "bin/segcode is an executable program" is_program "$binary"
  check "bin/segcode has no library search path of its own" has_no_search_path "$binary"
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
    if [[ $actual == "$wanted" ]]; then pass; else fail "$what is '$actual', not '$wanted'"; fi
  done
  check "share/doc/segcode/copyright is the project's LICENSE" \
    cmp -s "$prefix/share/doc/segcode/copyright" "$license"
}

check_deb() {
  local log
  if ! log=$(cd "$work" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" 2>&1)
  then
    fail "cpack -G DEB"
    echo "$log"
    finish
  fi
  local -a debs=("$work"/out/*.deb)
  local arch
  arch=$(dpkg --print-architecture)
  if [[ ${#debs[@]} -eq 1 && ${debs[0]##*/} == "segcode_${version}_$arch.deb" ]]; then
    pass
  else
    fail "cpack made ${debs[*]##*/}, not segcode_${version}_$arch.deb alone"
    finish
  fi
  local deb=${debs[0]}

  local -a fields=(
    "Package|segcode"
    "Version|$version"
    "Architecture|$arch"
    "Section|electronics"
    "Maintainer|segcode developers <dev@segcode.invalid>"
  )
  local entry field wanted actual
  for entry in "${fields[@]}"; do
    IFS='|' read -r field wanted <<<"$entry"
    actual=$(dpkg-deb -f "$deb" "$field")
    if [[ $actual == "$wanted" ]]; then pass; else fail "$field is '$actual', not '$wanted'"; fi
  done

  # dpkg-shlibdeps must have found the Qt libraries; the platform plugin is named by hand.
  local depends package
  depends=$(dpkg-deb -f "$deb" Depends)
  echo "Depends: $depends"
  # Debian 13's 64-bit time_t transition renamed the Qt core library to libqt6core6t64.
  for package in libqt6widgets6 libqt6gui6 'libqt6core6(t64)?' libc6 qt6-qpa-plugins; do
    if grep -Eq "(^|, )$package( \(|,|$)" <<<"$depends"; then
      pass
    else
      fail "Depends lacks $package"
    fi
  done

  local description
  description=$(dpkg-deb -f "$deb" Description)
  if [[ $(wc -l <<<"$description") -ge 2 ]] && awk 'length > 80 { exit 1 }' <<<"$description"
  then
    pass
  else
    fail "Description is not a summary and a long text in lines of 80 or less: $description"
  fi

  same_list "packaged files" "$(expected_files | sed 's|^|usr/|')" \
    "$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./||')"

  local unpacked=$work/unpacked
  dpkg-deb -x "$deb" "$unpacked"
  check "the packaged program is stripped" is_stripped "$unpacked/usr/bin/segcode"
}

case $mode in
  install) check_install ;;
  deb) check_deb ;;
  *)
    fail "unknown mode '$mode'"
    ;;
esac
finish
