#!/usr/bin/env bash
# For the program and each command, the options in its --help, in the bash, zsh and fish
# completions (asked of each shell, as it completes "segcode-cli COMMAND -") and in the man page's
# synopsis and option list must be the same set; so must the commands, and the formats in the
# help and in the man page's list under --format. The values of the options that take one of a few
# words (--dp, --unknown, --align, --segments, --names, --byte-order, --font), the wiring presets
# and the board presets, which the completions offer from the program's own tables, must be those
# the man page lists, and the wiring and board presets those the README lists. An option, a
# format or a value added in one place alone fails here.
#
#   options_test.sh PROGRAM COMPLETION_FOLDER MAN_PAGE README
set -uo pipefail
program=$1 completions=$2 page=$3 readme=$4
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../lib/check.sh
source "$here/../lib/check.sh"
for shell in zsh fish; do
  command -v "$shell" >/dev/null || abort "$shell is missing"
done
make_work segcode-zsh
zsh_folder=$work
cp "$completions/segcode-cli.zsh" "$zsh_folder/_segcode-cli"

sorted() { tr ' ' '\n' | sed '/^$/d' | sort -u | xargs; }

# The names at the start of each option line of --help: "-w,--wiring WIRING  Segments ...". Newer
# CLI11 writes the headings in capitals.
from_help() {
  "$program" ${1:+"$1"} --help | awk '
    /^[^ ]/ { options = ($0 ~ /^(Options|OPTIONS):/) }
    options && /^ +-/ {
      gsub(/,/, " ")
      for (i = 1; i <= NF && $i ~ /^--?[A-Za-z]/; i++) print $i
    }' | sorted
}
help_commands() {
  "$program" --help |
    awk '/^[^ ]/ { on = ($0 ~ /^(Subcommands|SUBCOMMANDS):/) } on && /^ +[a-z]/ { print $1 }' |
    sorted
}

# bash: the completion function called as bash calls it at a Tab.
from_bash() {
  bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
           _segcode_cli; printf "%s\n" "${COMPREPLY[@]}"' _ "$completions/segcode-cli.bash" \
    segcode-cli "$@" | sorted
}
from_zsh() { zsh -f "$here/zsh_complete.zsh" "$zsh_folder" "segcode-cli $*" | sorted; }
from_fish() {
  # shellcheck disable=SC2016 # fish expands $argv itself
  fish --no-config -c 'source $argv[1]; complete -C "segcode-cli $argv[2..-1]"' \
    "$completions/segcode-cli.fish" "$@" | cut -f1 | sorted
}

# The man page: a command's block of the synopsis (".Nm" then ".Cm COMMAND", or ".Nm" then the
# program's own options), each option with its other name from the option list, where
# ".It Fl w , Fl -wiring" pairs them. The list's -h, --help go with every command.
man_pairs() {
  awk '/^\.Sh OPTIONS|^The options are:/ { on = 1 } on && /^\.It Fl / { print }' "$page" |
    sed -n 's/^\.It Fl \([A-Za-z]\) , Fl -\([a-z-]*\).*/-\1 --\2/p'
}
man_list() {
  awk '/^The options are:/ { on = 1 } /^\.Sh / { on = 0 } on && /^\.It Fl / { print }' "$page" |
    grep -o 'Fl -\?[A-Za-z][a-z-]*' | sed 's/^Fl /-/' | sorted
}
from_man() {
  local names
  names=$(awk -v command="$1" '
    /^\.Sh SYNOPSIS/ { synopsis = 1; next }
    /^\.Sh / { synopsis = 0 }
    !synopsis { next }
    /^\.Nm/ { block = ""; start = 1; next }
    start { block = ($0 ~ /^\.Cm /) ? $2 : "-"; start = 0; if (block != "-") next }
    block == (command == "" ? "-" : command) {
      line = $0
      while (match(line, /Fl \\?-?[A-Za-z][a-z-]*/)) {
        name = substr(line, RSTART + 3, RLENGTH - 3); sub(/^\\/, "", name)
        print "-" name
        line = substr(line, RSTART + RLENGTH)
      }
    }' "$page")
  if [[ -n $1 ]]; then
    names+=" -h"
  fi
  local pairs name
  pairs=$(man_pairs)
  for name in $names; do
    echo "$name"
    awk -v name="$name" '$1 == name { print $2 } $2 == name { print $1 }' <<<"$pairs"
  done | sorted
}
man_commands() {
  awk '/^\.Sh SYNOPSIS/ { s = 1; next } /^\.Sh / { s = 0 } s && /^\.Nm/ { n = 1; next }
       s && n && /^\.Cm / { print $2 } { n = 0 }' "$page" | sorted
}

# The formats: the "Formats:" lines of a command's help, and the man page's list under --format.
help_formats() {
  "$program" "$1" --help | awk '/^[^ ]/ { on = ($0 ~ /^Formats:/) } on && /^ +[a-z]/ { print $1 }'
}
man_formats() {
  awk '/^\.It Fl f , Fl -format/ { on = 1; next } on && /^\.El/ { exit }
       on && /^\.It Cm / { print $3 }' "$page" | sorted
}

# The values: the man page's "a | b" after an option, a line for each place that lists them, in
# the synopsis (.Op) or the option list (.It); the .Cm presets of the --wiring entry and of the wide
# wirings' paragraph; the board presets' list; and the README's lists of wiring and board presets.
man_values() {
  local list
  sed -n "s/^\.\(Op\|It\) Fl ${1#-} \(Cm\|Ar\) \(.* | .*\)$/\3/p" "$page" |
    while read -r list; do sorted <<<"${list// | / }"; done
}
man_wirings() {
  awk '/^\.It Fl w , Fl -wiring/ { on = 1; next } on && /^\.It / { on = 0 }
       on && /^\.Cm / { print $2 }
       /^\.Sh FOURTEEN AND SIXTEEN/ { wide = 1 } wide && /the presets are$/ { presets = 1; next }
       presets && /^A wiring without dp/ { presets = 0; wide = 0 }
       presets && /^\.Cm / { print $2 }' "$page" | sorted
}
man_boards() {
  awk '/^The presets, each with the datasheet/ { on = 1; next } on && /^\.El/ { exit }
       on && /^\.It Cm / { print $3 }' "$page" | sorted
}
# shellcheck disable=SC2016 # the backquotes are the README's own
readme_boards() {
  tr '\n' ' ' <"$readme" | sed -n 's/.*`--board` takes a preset (\([^;]*\);.*/\1/p' |
    tr -d '`,' | sorted
}
# shellcheck disable=SC2016
readme_wirings() {
  local text
  text=$(tr '\n' ' ' <"$readme")
  {
    sed -n 's/.*`-w` takes \(.*\), or eight segment names.*/\1/p' <<<"$text"
    sed -n 's/.*For 14 segments the presets are \(.*\), or any list of names.*/\1/p' <<<"$text"
  } | grep -o '`[^`]*`' | tr -d '`' | sorted
}

# same WHAT EXPECTED ACTUAL: what --help says, and what the other place says.
same() { expect "$1 as in --help" "$2" "$3"; }

commands=$(help_commands)
same "commands in bash" "$commands" "$(from_bash "" | tr ' ' '\n' | grep -v '^-' | xargs)"
same "commands in zsh" "$commands" "$(from_zsh "")"
same "commands in fish" "$commands" "$(from_fish "")"
same "commands in the man page's synopsis" "$commands" "$(man_commands)"

everything=""
for command in "" $commands; do
  wanted=$(from_help "$command")
  what=${command:-the program}
  if [[ -z $wanted ]]; then
    fail "$what: no options in --help"
  fi
  everything+=" $wanted"
  typed=(${command:+"$command"} -)
  same "$what: options in bash" "$wanted" "$(from_bash "${typed[@]}")"
  same "$what: options in zsh" "$wanted" "$(from_zsh "${typed[@]}")"
  same "$what: options in fish" "$wanted" "$(from_fish "${typed[@]}")"
  same "$what: options in the man page's synopsis" "$wanted" "$(from_man "$command")"
done
same "the man page's option list" "$(sorted <<<"$everything")" "$(man_list)"
formats=$(for command in $commands; do help_formats "$command"; done | sorted)
same "the man page's formats" "$formats" "$(man_formats)"

# offered WHAT WANTED ACTUAL: what the completions offer, from the program's tables, and what
# a page lists.
offered() { expect "$1 as the completions offer them" "$2" "$3"; }
for option in encode:--dp encode:--unknown frame:--align encode:--segments encode:--names \
  encode:--byte-order encode:--font; do
  command=${option%%:*} option=${option#*:}
  values=$(from_bash "$command" "$option" "")
  if [[ -z $values ]]; then
    fail "$command $option: no values offered"
  fi
  lists=$(man_values "$option")
  if [[ -z $lists ]]; then
    fail "$option: no values in the man page"
  fi
  while read -r list; do
    offered "$option: the man page's values" "$values" "$list"
  done <<<"$lists"
done
wirings=$(from_bash encode --wiring "")
offered "the man page's wiring presets" "$wirings" "$(man_wirings)"
offered "the README's wiring presets" "$wirings" "$(readme_wirings)"
boards=$(from_bash frame --board "")
offered "the man page's board presets" "$boards" "$(man_boards)"
offered "the README's board presets" "$boards" "$(readme_boards)"

finish
