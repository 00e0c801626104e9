#!/usr/bin/env bash
# Checks the MSI as Windows Installer uses it, under Wine: that a second run of the packaging step
# makes the same file; then what an install leaves (the files, the Start-menu shortcut, the entry
# in Add or Remove Programs with its icon, the system PATH that a new Command Prompt finds
# segcode-cli by), an install over itself, a refused downgrade, an uninstall that takes all of it
# away again, and an upgrade from an older version that leaves one product, uninstalled as cleanly.
#
#   msi_test.sh MSI VERSION SETTINGS MSI_SCRIPT PROBE.exe -- EMULATOR...
#
# SETTINGS and MSI_SCRIPT make packages as the build does (see msi.cmake); the test makes an
# older version of the same programs with them. PROBE.exe is release_probe.
set -uo pipefail
# shellcheck source=../../tests/lib/check.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../tests/lib/check.sh"

msi=$1 version=$2 settings=$3 script=$4 probe=$5
shift 6
emulator=("$@")

readonly name=segcode
readonly older=0.9.0
readonly uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
readonly environment_key='HKLM\System\CurrentControlSet\Control\Session Manager\Environment'
readonly install_dir='C:\Program Files\segcode'
readonly installer_keys=('HKLM\Software\Classes\Installer'
  'HKLM\Software\Microsoft\Windows\CurrentVersion\Installer\UserData')
readonly refusal="A newer version of $name is already installed."
readonly files=(LICENSE.txt README.txt segcode-cli.exe segcode.exe)

make_work segcode-msi
# Runs a Windows program in the tests' Wine; its output without carriage returns.
win() {
  "${emulator[@]}" "$@" 2>&1 | tr -d '\r'
  return "${PIPESTATUS[0]}"
}
windows_path() { win winepath -w "$1"; }
unix_path() { win winepath -u "$1"; }

# The Wine is shared with the other tests: whatever this test installed goes again, pass or fail.
installed=()
uninstall_left() {
  for package in "${installed[@]}"; do
    win msiexec /x "$package" /qn >/dev/null
  done
}
at_exit uninstall_left

make_msi() { # OUTPUT [VERSION]
  local args=("-DSETTINGS=$settings" "-DOUTPUT=$1")
  [ $# -ge 2 ] && args+=("-DVERSION=$2")
  cmake "${args[@]}" -P "$script" >"$work/make.log" 2>&1 || {
    cat "$work/make.log"
    return 1
  }
}

# The packaging step again, in another folder at another time: the very same bytes, so nothing
# of the moment or the place of the build is in the package.
if ! make_msi "$work/again.msi"; then
  fail "the packaging step failed"
elif ! cmp -s "$msi" "$work/again.msi"; then
  # (msidiff leaves the streams it compares in the folder it runs in.)
  fail "a second build of the MSI differs:"$'\n'"$(cd "$work" && msidiff "$msi" again.msi 2>&1 |
    head -n 40)"
fi
make_msi "$work/older.msi" "$older" || abort "no MSI of version $older"
# A per-machine package puts its shortcuts in the Start menu of all users; Wine 8 puts them in the
# user's, so the shortcut is looked for in both.
start_menus=('C:\ProgramData\Microsoft\Windows\Start Menu\Programs'
  "$(win cmd /c echo %APPDATA%)\Microsoft\Windows\Start Menu\Programs")
new_msi=$(windows_path "$msi")
old_msi=$(windows_path "$work/older.msi")

# "KEY|VALUE|..." for each key under KEY whose value NAME_VALUE is segcode: the values named.
registry_entries() { # KEY NAME_VALUE VALUE...
  win reg query "$1" /s | awk -v name="$name" -v by="$2" -v wanted="${*:3}" '
    function flush(  i, line) {
      if (found != name) return
      line = key
      for (i = 1; i <= n; i++) line = line "|" v[names[i]]
      print line
    }
    BEGIN { n = split(wanted, names, " ") }
    /^HKEY_/ { flush(); key = $0; found = ""; delete v; next }
    /^    [A-Za-z]+ +REG_/ {
      value = $0; sub(/^    [A-Za-z]+ +REG_[A-Z_]+ */, "", value)
      if ($1 == by) found = value; else v[$1] = value
    }
    END { flush() }'
}
# "KEY|DisplayVersion|Publisher|HelpLink" for each entry of Add or Remove Programs named segcode.
entries() { registry_entries "$uninstall_key" DisplayName DisplayVersion Publisher HelpLink; }
system_path() {
  win reg query "$environment_key" /v PATH | sed -n 's/^    PATH  *REG_[A-Z_]*  *//p'
}
# The folders of the system PATH, one a line. Wine leaves the separator of a removed entry
# behind (";;" or a ";" at the end), so the PATH is compared folder by folder.
path_folders() { tr ';' '\n' <<<"$(system_path)" | grep -v '^$'; }
# msiexec with a verbose log in $work/msiexec.log (written as UTF-16 or not: the NULs go).
msiexec() {
  local status
  win msiexec "$@" /qn /l*v "$(windows_path "$work/raw.log")" >/dev/null
  status=$?
  tr -d '\0' <"$work/raw.log" >"$work/msiexec.log" 2>/dev/null
  return "$status"
}
one_entry() { # VERSION WHEN
  local got
  got=$(entries)
  if [ "$(grep -c . <<<"$got")" -ne 1 ] || [ "$(cut -d'|' -f2 <<<"$got")" != "$1" ]; then
    fail "$2: Add or Remove Programs lists, instead of one $name $1:"$'\n'"$got"
  fi
}

path_before=$(path_folders)
[ -n "$path_before" ] || fail "no system PATH to begin with"
folder=$(unix_path "$install_dir")

# Uninstalling takes away everything the install made.
uninstall() { # WHEN
  msiexec /x "$new_msi" || fail "$1: $version did not uninstall: $(tail -n 5 "$work/msiexec.log")"
  installed=()
  [ ! -e "$folder" ] || fail "$1: $install_dir is still there: $(ls "$folder")"
  [ -z "$shortcut" ] || [ ! -e "$(unix_path "$shortcut")" ] || fail "$1: the shortcut is still there"
  [ -z "$(entries)" ] || fail "$1: Add or Remove Programs still lists: $(entries)"
  [ "$(path_folders)" = "$path_before" ] || fail "$1: the system PATH stays '$(system_path)'"
  local key left
  for key in "${installer_keys[@]}"; do
    left=$(win reg query "$key" /s | grep -i -m 5 "$name")
    [ -z "$left" ] || fail "$1: $key still holds:"$'\n'"$left"
  done
}

msiexec /i "$new_msi" || fail "$version did not install: $(tail -n 5 "$work/msiexec.log")"
installed+=("$new_msi")
one_entry "$version" "after the install"
IFS='|' read -r _ _ publisher help <<<"$(entries)"
[ "$publisher" = "segcode developers" ] || fail "the publisher is '$publisher'"
[[ "$help" == https://* ]] || fail "the help link is '$help'"

# The files are the ZIP's, stripped in the same way, and nothing else.
SOURCE_DATE_EPOCH=$(sed -n 's/^set(SEGCODE_MSI_EPOCH "\(.*\)")$/\1/p' "$settings") \
  cmake --install "$(sed -n 's/^set(SEGCODE_MSI_BUILD_DIR "\(.*\)")$/\1/p' "$settings")" \
  --prefix "$work/zip" --strip >/dev/null
listing=$(ls "$folder" 2>&1)
[ "$listing" = "$(printf '%s\n' "${files[@]}")" ] || fail "$install_dir holds:"$'\n'"$listing"
for file in "${files[@]}"; do
  cmp -s "$folder/$file" "$work/zip/$file" || fail "$install_dir\\$file is not the ZIP's"
done
got=$(win "$probe" version "$install_dir\\segcode.exe" | grep '^fixed.product=')
[ "$got" = "fixed.product=$version.0" ] || fail "the installed segcode.exe says '$got'"

# The product's icon, which Add or Remove Programs shows, is the window's. Windows Installer keeps
# it with the product's registration; Windows also names it as the entry's DisplayIcon, Wine 8
# does not.
IFS='|' read -r _ icon <<<"$(registry_entries 'HKLM\Software\Classes\Installer\Products' \
  ProductName ProductIcon)"
if [ -z "$icon" ]; then
  fail "the product has no icon"
else
  cmp -s "$(unix_path "$icon")" "$folder/segcode.exe" ||
    fail "the product's icon $icon is not segcode.exe's"
fi

# The Start-menu shortcut starts the window in its folder.
shortcut=''
for menu in "${start_menus[@]}"; do
  if [ -f "$(unix_path "$menu\\$name.lnk")" ]; then
    shortcut="$menu\\$name.lnk"
  fi
done
got=$(win "$probe" shortcut "${shortcut:-no $name.lnk in the Start menu}")
[ "$(sed -n 's/^target=//p' <<<"$got")" = "$install_dir\\segcode.exe" ] ||
  fail "the shortcut $shortcut gives:"$'\n'"$got"
[ "$(sed -n 's/^folder=//p' <<<"$got" | sed 's/\\$//')" = "$install_dir" ] ||
  fail "the shortcut starts in '$(sed -n 's/^folder=//p' <<<"$got")'"

# The folder is at the end of the system PATH, once; a new Command Prompt finds the command.
path_after=$(path_folders)
[ "$path_after" = "$path_before"$'\n'"$install_dir\\" ] || fail "the system PATH is '$(system_path)'"
got=$(win cmd /c segcode-cli --version)
[ "$got" = "segcode-cli $version" ] || fail "cmd /c segcode-cli --version gave '$got'"

# Installing the same package again changes nothing.
msiexec /i "$new_msi" || fail "installing $version again failed: $(tail -n 5 "$work/msiexec.log")"
one_entry "$version" "after installing again"
[ "$(path_folders)" = "$path_after" ] || fail "installing again made the PATH '$(system_path)'"
[ -f "$folder/segcode.exe" ] || fail "installing again removed segcode.exe"

# An older version does not replace this one. The reason is the package's launch condition, which
# Windows shows (Wine 8 refuses without logging it).
if msiexec /i "$old_msi"; then
  fail "$older installed over $version"
fi
grep -q '^Property(S): WIX_DOWNGRADE_DETECTED = ' "$work/msiexec.log" ||
  fail "the downgrade was not refused for the newer version"
msiinfo export "$msi" LaunchCondition | tr -d '\r' |
  grep -qxF "NOT WIX_DOWNGRADE_DETECTED"$'\t'"$refusal" || fail "the package does not say '$refusal'"
one_entry "$version" "after the refused downgrade"
[ -f "$folder/segcode.exe" ] || fail "the refused downgrade removed segcode.exe"

uninstall "after uninstalling"

# An older version, then this one over it: a major upgrade leaves this one alone, and its
# uninstall leaves nothing of either. (The command is not looked up by name again: Wine's cmd
# stops searching the PATH at an empty entry, which Wine's uninstall has left by now.)
msiexec /i "$old_msi" || fail "$older did not install: $(tail -n 5 "$work/msiexec.log")"
installed+=("$old_msi")
one_entry "$older" "after installing $older"
msiexec /i "$new_msi" || fail "$version did not install over $older: $(tail -n 5 "$work/msiexec.log")"
installed=("$new_msi")
one_entry "$version" "after the upgrade"
listing=$(ls "$folder" 2>&1)
[ "$listing" = "$(printf '%s\n' "${files[@]}")" ] ||
  fail "after the upgrade $install_dir holds:"$'\n'"$listing"
[ "$(path_folders)" = "$path_after" ] || fail "after the upgrade the PATH is '$(system_path)'"
uninstall "after the upgrade and uninstalling"

# The checks above speak only when they fail.
if [ "$failed" -eq 0 ]; then pass "$(basename "$msi"): built, installed, upgraded and removed"; fi
finish
