#!/usr/bin/env bash
# Calls the bash completion that segcode-cli writes as bash does at a Tab, for a table of command
# lines, and compares what it offers.
#
#   completion_test.sh COMPLETION_FILE
set -uo pipefail
# shellcheck source=/dev/null
source "$1"

failed=0
# expect "WORDS TYPED SO FAR" "OFFERED, SORTED": the last word is the one being completed.
expect() {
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
  if [[ $offered != "$wanted" ]]; then
    echo "FAIL: '$line' offered '$offered', not '$wanted'"
    failed=$((failed + 1))
  fi
}

expect "segcode-cli " "--help --version -h animate convert decode detect encode frame table"
expect "segcode-cli e" "encode"
expect "segcode-cli --version d" "decode detect"
expect "segcode-cli encode -w " "a-dp dp-a max7219"
expect "segcode-cli table --wiring m" "max7219"
expect "segcode-cli encode -f " "bin c dec hex python raw"
expect "segcode-cli table -f " "bin c dec hex line map_seg7 python raw"
expect "segcode-cli table --format l" "line"
expect "segcode-cli encode --unknown " "blank error minus"
expect "segcode-cli encode --a" "--anode"
expect "segcode-cli encode --no" "--no-tails"
expect "segcode-cli decode --" "--anode --art --help --hooked-seven --mirror --no-art --no-tails --reverse --rotate --wiring"
expect "segcode-cli table --a" "--all --anode"
expect "segcode-cli encode --p" "--progmem"
expect "segcode-cli decode --p" ""
expect "segcode-cli encode HE" ""
expect "segcode-cli table --name " ""
expect "segcode-cli encode -w max7219 --anode -f hex --u" "--unknown"
expect "segcode-cli de" "decode detect"
expect "segcode-cli detect --" "--chars --help --image --known-wiring"
expect "segcode-cli detect --chars " ""
expect "segcode-cli detect 0x3F " ""
expect "segcode-cli convert --from " "a-dp dp-a max7219"
expect "segcode-cli convert --from max7219 --to d" "dp-a"
expect "segcode-cli convert --t" "--to --to-anode"
expect "segcode-cli convert -f " "bin c dec hex python raw"
expect "segcode-cli table --r" "--rotate"
expect "segcode-cli encode --r" "--reverse --rotate"
expect "segcode-cli table -f m" "map_seg7"
expect "segcode-cli frame --board " "ht16k33-4 max7219-8 tm1637-4 tm1637-6 tm1638 tm1638-anode"
expect "segcode-cli animate -f " "c hex python raw"
expect "segcode-cli animate --align " "left right"
expect "segcode-cli animate --s" "--scroll --spinner --step-ms"

if [[ $failed -ne 0 ]]; then
  exit 1
fi
echo "completion: every case offered what it should"
