#!/usr/bin/env zsh
# Asks zsh itself what it offers at a Tab: an interactive zsh in a pseudo-terminal loads the
# completions of FOLDER through compinit, is typed LINE and a Tab, and every match its completion
# functions add is written out, one a line.
#
#   zsh -f zsh_complete.zsh FOLDER LINE
emulate -L zsh
zmodload zsh/zpty
local folder=$1 line=$2 out m
zpty shell zsh -f -i
zpty -w shell "PS1= RPS1=; fpath=(${(q)folder} \$fpath); autoload -Uz compinit; compinit -u -D"
# The markers are split in the typed lines, so that the terminal's echo of them is no match.
zpty -w shell 'compadd() {
  if [[ ${@[1,(i)(-|--)]} == *-(O|A|D)\ * ]]; then builtin compadd "$@"; return; fi
  local -a hits; builtin compadd -A hits "$@"
  local hit; for hit in $hits; do print -r -- "<MA""TCH>$hit</MA""TCH>"; done
  builtin compadd "$@"
}'
zpty -w shell 'finish() { print -r -- "<DO""NE>"; }; comppostfuncs=(finish)'
zpty -w shell 'zstyle ":completion:*" menu no; bindkey "^I" complete-word'
zpty -n -w shell "$line"$'\t'
while zpty -r shell out; do
  [[ $out == *'<DONE>'* ]] && break
  for m in ${(f)out}; do
    if [[ $m == *'<MATCH>'*'</MATCH>'* ]]; then
      m=${m#*<MATCH>}
      print -r -- "${m%%</MATCH>*}"
    fi
  done
done
zpty -d shell
