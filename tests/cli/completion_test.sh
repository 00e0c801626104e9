#!/usr/bin/env bash
# Calls the bash completion that segcode-cli writes as bash does at a Tab, for a table of command
# lines, and compares what it offers.
#
#   completion_test.sh COMPLETION_FILE
set -uo pipefail
# shellcheck source=../lib/check.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib/check.sh"
# shellcheck source=/dev/null
source "$1"

# offers "WORDS TYPED SO FAR" "OFFERED, SORTED": the last word is the one being completed.
offers() {
  local line=$1 wanted=$2
  read -r -a COMP_WORDS <<<"$line"
  if [[ $line == *" " ]]; then
    COMP_WORDS+=("")
  fi
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _segcode_cli
  local offered
  offered=$(printf '%s\n' "${COMPREPLY[@]}" | sort | xargs)
  expect "'$line' offers '$wanted'" "$wanted" "$offered"
}

offers "segcode-cli " "--help --version -h animate convert decode detect encode frame table"
offers "segcode-cli e" "encode"
offers "segcode-cli --version d" "decode detect"
offers "segcode-cli encode -w " "a-dp dp-a dp-a1 ht16k33 linux m-a1 max7219"
offers "segcode-cli table --wiring m" "m-a1 max7219"
offers "segcode-cli encode -f " "bin c dec hex python raw"
offers "segcode-cli table -f " "bin c dec hex line map_seg14 map_seg7 python raw"
offers "segcode-cli table --format l" "line"
offers "segcode-cli encode --unknown " "blank error minus"
offers "segcode-cli encode --a" "--anode"
offers "segcode-cli encode --no" "--no-tails"
offers "segcode-cli decode --" "--anode --art --dp --font --format --help --hooked-seven --map --mirror --names --no-art --no-tails --reverse --rotate --segments --shape --wiring"
offers "segcode-cli table --a" "--all --anode"
offers "segcode-cli encode --p" "--progmem"
offers "segcode-cli decode --p" ""
offers "segcode-cli encode HE" ""
offers "segcode-cli table --name " ""
offers "segcode-cli encode -w max7219 --anode -f hex --u" "--unknown"
offers "segcode-cli de" "decode detect"
offers "segcode-cli detect --" "--chars --font --format --help --hooked-seven --image --known-wiring --names --no-tails --segments --shape"
offers "segcode-cli detect -f " "map_seg7"
offers "segcode-cli table --font " "linux linux-lc segcode"
offers "segcode-cli encode --dp " "off on"
offers "segcode-cli table --shape " ""
offers "segcode-cli detect --chars " ""
offers "segcode-cli detect 0x3F " ""
offers "segcode-cli convert --from " "a-dp dp-a dp-a1 ht16k33 linux m-a1 max7219"
offers "segcode-cli convert --from max7219 --to d" "dp-a dp-a1"
offers "segcode-cli convert --t" "--to --to-anode"
offers "segcode-cli convert -f " "bin c dec hex python raw"
offers "segcode-cli table --r" "--rotate"
offers "segcode-cli encode --r" "--reverse --rotate"
offers "segcode-cli table -f m" "map_seg14 map_seg7"
offers "segcode-cli table --segments " "14 16 7"
offers "segcode-cli decode --names " "adafruit kernel"
offers "segcode-cli encode --byte-order " "big little"
offers "segcode-cli frame --board " "ht16k33-14x4 ht16k33-4 max7219-8 tm1637-4 tm1637-6 tm1638 tm1638-anode tm1638-anode-seg"
offers "segcode-cli animate -f " "c hex python raw"
offers "segcode-cli animate --align " "left right"
offers "segcode-cli animate --s" "--scroll --shape --spinner --step-ms"

finish
