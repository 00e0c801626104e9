# shellcheck shell=bash
# A private, headless Wine for the scripts that run the Windows build on Linux (the test runner
# of the cross build and its fixtures). Meant to be sourced; sourcing only defines functions.
# Nothing here exits or prints on failure: the functions return non-zero and leave the reason in
# $wine_error, and the caller reports it in its own way.
#
#   wine_use DIR             exports the environment of the Wine kept in DIR (its prefix and a
#                            HOME of its own), so that nothing of the user's ~/.wine is touched
#   wine_create DIR          creates that Wine's prefix (DIR must exist and be empty)
#   wine_server ARGS...      runs this Wine's wineserver (not on PATH in Debian)
#
# DIR holds prefix/ (the WINEPREFIX, about 700 MB: Wine copies its DLLs into it) and home/.

wine_use() {
  export WINEPREFIX="$1/prefix"
  export HOME="$1/home"
  # No debug channels: Wine's own fixme lines would be mixed into the programs' standard error.
  export WINEDEBUG=-all
  # No Mono or Gecko installer prompt, and no menu entries or file associations written into
  # the private HOME.
  export WINEDLLOVERRIDES="mscoree,mshtml=,winemenubuilder.exe=d"
}

wine_server() {
  local server
  server=$(command -v wineserver || echo /usr/lib/wine/wineserver)
  "$server" "$@"
}

# shellcheck disable=SC2034 # wine_error is for the caller.
wine_create() {
  wine_error=''
  wine_use "$1"
  if ! mkdir -p "$HOME"; then
    wine_error="could not create $HOME"
    return 1
  fi
  # Without a display Wine makes the prefix without opening any window.
  local log="$1/wineboot.log"
  if ! env -u DISPLAY wine wineboot --init >"$log" 2>&1; then
    wine_error="wineboot failed: $(tail -n 3 "$log")"
    return 1
  fi
  # wineboot returns before the prefix is written to disk; the server's exit marks the end.
  wine_server -w
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    wine_error="wineboot made no registry in $WINEPREFIX"
    return 1
  fi
}
