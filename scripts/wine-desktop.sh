# shellcheck shell=bash
# A private Wine that shows windows on a private X server with no window manager, for the
# scripts that use the Windows window on Linux (its end-to-end test and its README picture).
# Meant to be sourced after scripts/wine.sh and scripts/xvfb.sh; sourcing only defines functions.
#
#   wine_desktop_create DIR    makes the Wine in DIR (see wine_create) and sets it up as below
#
# Without a window manager Wine must draw the windows' frames itself (Decorated=N) and must not
# wait for one to answer (Managed=N; otherwise each close waits 2 s). Wine's dialog fonts have
# no Chinese glyphs and, unlike Windows, Wine links them to no font that has: the links a
# Windows install has for its dialog fonts are added, to Debian's CJK font. Debian's Wine does
# not load the fonts of its own fonts-wine package, so the frame it draws would show a letter
# for its close box: Marlett, the font of those boxes, is registered by its path. The program
# relies on none of this; a Windows install has it all as it comes.

wine_desktop_registry() {
  local font='wqy-microhei.ttc,WenQuanYi Micro Hei' link face
  # A REGEDIT4 file gives REG_MULTI_SZ as the bytes of its strings in the ANSI code page, each
  # ending in a NUL, and one more NUL at the end (UTF-16 bytes here would make each byte a string).
  link=$(printf '%s\0\0' "$font" | od -An -tx1 -v |
    tr -s ' \n' ',' | sed 's/^,//; s/,$//')
  echo 'REGEDIT4'
  echo
  echo '[HKEY_CURRENT_USER\Software\Wine\X11 Driver]'
  echo '"Decorated"="N"'
  echo '"Managed"="N"'
  echo
  echo '[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink]'
  for face in 'MS Shell Dlg' 'MS Shell Dlg 2' 'Tahoma' 'Segoe UI'; do
    echo "\"$face\"=hex(7):$link"
  done
  echo
  echo '[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\Fonts]'
  printf '%s\n' '"Marlett (TrueType)"="Z:\\usr\\share\\wine\\fonts\\marlett.ttf"'
}

# shellcheck disable=SC2034 # wine_error is for the caller.
wine_desktop_create() {
  wine_create "$1" || return 1
  wine_desktop_registry >"$1/desktop.reg"
  # Wine sees the whole Unix file system as drive Z:.
  local file="Z:${1//\//\\}\\desktop.reg"
  if ! env -u DISPLAY wine regedit /S "$file" \
    >"$1/regedit.log" 2>&1; then
    wine_error="the registry settings could not be written: $(tail -n 3 "$1/regedit.log")"
    return 1
  fi
  wine_server -w
}
