#!/usr/bin/env bash
# What segcode-cli costs: start to exit of `encode 0`, of `detect` of a 16-code table and of a
# 60-code table with letters drawn otherwise, and of `frame` of a clock against a C++ "hello" built
# the same way,
# `encode -f raw` of a 64 MiB text from standard input against tr on the same file, the peak
# memory of that encode for a 1 MiB and a 64 MiB input, and the peak memory of `encode -f c` and of
# `encode --reverse` for a single line of 1 MiB and of 64 MiB, which wait for their line's end;
# `animate --scroll` of a 1 MiB text against `encode -f raw` writing as many bytes, and its peak
# memory for a 1 MiB and a 64 KiB text, on a seven-segment board and on the 14-segment backpack.
# The same for fourteen- and sixteen-segment digits: detect of 95-code tables, encode -f raw of
# 64 MiB against tr, and its peak memory.
#
#   bench/cli.sh [rounds]      rounds of alternating measurements, 10 unless given
#
# Exits 1 when a figure misses its target, 2 on a set-up error. BUILD_DIR (build) says where the
# programs were built. See bench/README.md for the method.
set -euo pipefail
export LC_ALL=C
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
rounds=${1:-10}
case $rounds in *[!0-9]* | '' | 0) echo "cli.sh: unexpected argument '$rounds'" >&2; exit 2 ;; esac
build=${BUILD_DIR:-$root/build}
for tool in hyperfine /usr/bin/time python3 tr; do
  command -v "$tool" >/dev/null || { echo "cli.sh: $tool is missing" >&2; exit 2; }
done
work=$(mktemp -d "${TMPDIR:-/tmp}/segcode-cli-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
"$root/bench/build.sh" "$build" segcode-cli segcode-hello
# Copies, so that a rebuild during the run can neither break it nor mix two builds.
for binary in "$build/cli/segcode-cli" "$build/bench/hello/segcode-hello"; do
  [ -x "$binary" ] || { echo "cli.sh: $binary is missing; build first" >&2; exit 2; }
  cp "$binary" "$work/"
done
cli=$work/segcode-cli hello=$work/segcode-hello

# The same text as firmware messages look: digits, points, letters, a degree sign, many lines, or
# with a space for each line end, one line.
make_text() {
  python3 - "$1" "$2" "$3" <<'PY'
import sys
size, path, end = int(sys.argv[1]), sys.argv[2], sys.argv[3]
line = ("12.34 HELP -12.5 Err 25\u00b0C 0123456789ABCDEF" + end).encode()
data = (line * (size // len(line) + 1))[:size - 1] + b"\n"
open(path, "wb").write(data)
PY
}
make_text $((64 * 1024 * 1024)) "$work/64m.txt" $'\n'
make_text $((1024 * 1024)) "$work/1m.txt" $'\n'
make_text $((64 * 1024 * 1024)) "$work/64m-line.txt" ' '
make_text $((1024 * 1024)) "$work/1m-line.txt" ' '
# The fourteen-segment fonts are ASCII: the same lines with C for the degree sign, lower case too.
make_wide_text() {
  python3 - "$1" "$2" <<'PY'
import sys
size, path = int(sys.argv[1]), sys.argv[2]
line = b"12.34 HELP -12.5 Err 25C 0123456789ABCDEF hello\n"
data = (line * (size // len(line) + 1))[:size - 1] + b"\n"
open(path, "wb").write(data)
PY
}
make_wide_text $((64 * 1024 * 1024)) "$work/64m14.txt"
make_wide_text $((1024 * 1024)) "$work/1m14.txt"
# Whole printable-ASCII tables in wirings that are no preset, as pasted from firmware.
"$cli" table -f hex --all -w b,-,a,c,g2,dp,d,e,m,f,g1,l,h,k,i,j >"$work/table14.txt"
"$cli" table -f hex --all --segments 16 -w h,i,j,k,l,m,g1,g2,a1,a2,b,c,d1,d2,e,f >"$work/table16.txt"

# median FILE...: the median of the numbers in hyperfine's JSON exports, in milliseconds.
median() {
  python3 - "$@" <<'PY'
import json, statistics, sys
times = [t for path in sys.argv[1:] for t in json.load(open(path))["results"][0]["times"]]
print("%.3f %.3f %.3f" % (statistics.median(times) * 1e3, min(times) * 1e3, max(times) * 1e3))
PY
}
ratio() { python3 -c "print('%.3f' % ($1 / $2))"; }
verdict() { python3 -c "print('PASS' if $1 <= $2 else 'FAIL')"; }

# Alternating rounds, program then floor and floor then program, so that a drift of the machine
# falls on both alike. start NAME COMMAND...: writes the program's median, minimum and maximum and
# then the floor's, in milliseconds.
start() {
  local name=$1 round first second side a=() b=()
  shift
  for ((round = 1; round <= rounds; round++)); do
    first=a second=b
    if ((round % 2 == 0)); then first=b second=a; fi
    for side in $first $second; do
      if [[ $side == a ]]; then
        hyperfine -N -w 5 -r 40 --export-json "$work/$name-a-$round.json" "$*" >/dev/null
        a+=("$work/$name-a-$round.json")
      else
        hyperfine -N -w 5 -r 40 --export-json "$work/$name-b-$round.json" "$hello" >/dev/null
        b+=("$work/$name-b-$round.json")
      fi
    done
  done
  echo "$(median "${a[@]}") $(median "${b[@]}")"
}
read -r start_cli start_cli_min start_cli_max start_hello start_hello_min start_hello_max \
  <<<"$(start encode "$cli" encode 0)"
start_ratio=$(ratio "$start_cli" "$start_hello")
# detect of a whole 16-code table: the search over the wirings must not show in the start-up.
read -r detect_cli _ _ detect_hello _ _ <<<"$(start detect "$cli" detect 0x3F 0x06 0x5B 0x4F 0x66 \
  0x6D 0x7D 0x07 0x7F 0x6F 0x77 0x7C 0x39 0x5E 0x79 0x71)"
detect_ratio=$(ratio "$detect_cli" "$detect_hello")
# detect of a 60-code table in Linux's font with 12 letters drawn otherwise, as firmware has them:
# the digits decide, and the letters are read against each font.
real_chars=0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwx
real_shapes=(--shape B=cdefg --shape D=bcdeg --shape G=acdef --shape I=ef --shape J=bcde
  --shape Q=abcfg --shape R=eg --shape Y=bcdfg --shape g=acdef --shape i=e --shape j=bcde
  --shape k=bcefg)
real_codes=$("$cli" table -f hex --wiring max7219 --anode --font linux "${real_shapes[@]}" \
  "$real_chars")
# shellcheck disable=SC2086 # the codes are words of their own
read -r real_cli _ _ real_hello _ _ <<<"$(start real "$cli" detect --chars "$real_chars" $real_codes)"
real_ratio=$(ratio "$real_cli" "$real_hello")
read -r frame_cli _ _ frame_hello _ _ <<<"$(start frame "$cli" frame --board tm1637-4 12:34)"
frame_ratio=$(ratio "$frame_cli" "$frame_hello")

# The marquee of the 1 MiB text, a frame of four bytes for each of its digits, against encode
# writing as many bytes from a text of plain digits.
scroll_bytes=$("$cli" animate --board tm1637-4 --scroll - -f raw <"$work/1m.txt" | wc -c)
python3 - "$scroll_bytes" "$work/same.txt" <<'PY'
import sys
size, path = int(sys.argv[1]), sys.argv[2]
digits = ("0123456789" * (size // 10 + 1))[:size]
open(path, "w").write("\n".join(digits[i:i + 100] for i in range(0, size, 100)) + "\n")
PY
make_text $((64 * 1024)) "$work/64k.txt" $'\n'
a=() b=()
for ((round = 1; round <= rounds; round++)); do
  hyperfine -w 2 -r 10 --export-json "$work/scroll-a-$round.json" \
    "$cli animate --board tm1637-4 --scroll - -f raw < $work/1m.txt > /dev/null" >/dev/null
  hyperfine -w 2 -r 10 --export-json "$work/scroll-b-$round.json" \
    "$cli encode -f raw < $work/same.txt > /dev/null" >/dev/null
  a+=("$work/scroll-a-$round.json") b+=("$work/scroll-b-$round.json")
done
read -r scroll_cli _ _ <<<"$(median "${a[@]}")"
read -r scroll_encode _ _ <<<"$(median "${b[@]}")"
scroll_ratio=$(ratio "$scroll_cli" "$scroll_encode")
# The same on the alphanumeric backpack: a frame of 16 bytes (its display RAM) for each digit of
# the 1 MiB wide text.
scroll14_bytes=$("$cli" animate --board ht16k33-14x4 --scroll - -f raw <"$work/1m14.txt" | wc -c)
python3 - "$scroll14_bytes" "$work/same14.txt" <<'PY'
import sys
size, path = int(sys.argv[1]), sys.argv[2]
digits = ("0123456789" * (size // 10 + 1))[:size]
open(path, "w").write("\n".join(digits[i:i + 100] for i in range(0, size, 100)) + "\n")
PY
a=() b=()
for ((round = 1; round <= rounds; round++)); do
  hyperfine -w 2 -r 10 --export-json "$work/scroll14-a-$round.json" \
    "$cli animate --board ht16k33-14x4 --scroll - -f raw < $work/1m14.txt > /dev/null" >/dev/null
  hyperfine -w 2 -r 10 --export-json "$work/scroll14-b-$round.json" \
    "$cli encode -f raw < $work/same14.txt > /dev/null" >/dev/null
  a+=("$work/scroll14-a-$round.json") b+=("$work/scroll14-b-$round.json")
done
read -r scroll14_cli _ _ <<<"$(median "${a[@]}")"
read -r scroll14_encode _ _ <<<"$(median "${b[@]}")"
scroll14_ratio=$(ratio "$scroll14_cli" "$scroll14_encode")
# shellcheck disable=SC2046
read -r detect14_cli _ _ detect14_hello _ _ <<<"$(start detect14 "$cli" detect --segments 14 \
  $(cat "$work/table14.txt"))"
detect14_ratio=$(ratio "$detect14_cli" "$detect14_hello")
# shellcheck disable=SC2046
read -r detect16_cli _ _ detect16_hello _ _ <<<"$(start detect16 "$cli" detect --segments 16 \
  $(cat "$work/table16.txt"))"
detect16_ratio=$(ratio "$detect16_cli" "$detect16_hello")

a=() b=()
for ((round = 1; round <= rounds; round++)); do
  hyperfine -w 1 -r 3 --export-json "$work/raw-a-$round.json" \
    "$cli encode -f raw < $work/64m.txt > /dev/null" >/dev/null
  hyperfine -w 1 -r 3 --export-json "$work/raw-b-$round.json" \
    "tr '0-9' 'a-j' < $work/64m.txt > /dev/null" >/dev/null
  a+=("$work/raw-a-$round.json") b+=("$work/raw-b-$round.json")
done
read -r raw_cli raw_cli_min raw_cli_max <<<"$(median "${a[@]}")"
read -r raw_tr raw_tr_min raw_tr_max <<<"$(median "${b[@]}")"
raw_ratio=$(ratio "$raw_cli" "$raw_tr")

a=() b=()
for ((round = 1; round <= rounds; round++)); do
  hyperfine -w 1 -r 3 --export-json "$work/raw14-a-$round.json" \
    "$cli encode -w ht16k33 -f raw < $work/64m14.txt > /dev/null" >/dev/null
  hyperfine -w 1 -r 3 --export-json "$work/raw14-b-$round.json" \
    "tr '0-9' 'a-j' < $work/64m14.txt > /dev/null" >/dev/null
  a+=("$work/raw14-a-$round.json") b+=("$work/raw14-b-$round.json")
done
read -r raw14_cli _ _ <<<"$(median "${a[@]}")"
read -r raw14_tr _ _ <<<"$(median "${b[@]}")"
raw14_ratio=$(ratio "$raw14_cli" "$raw14_tr")

# peak FILE RUNS OPTION...: peak resident memory in KiB of encode with OPTIONs, the median of RUNS
# runs (an odd number).
peak() {
  local file=$1 count=$2 runs=() i
  shift 2
  for ((i = 0; i < count; i++)); do
    runs+=("$(/usr/bin/time -f %M "$cli" encode "$@" <"$file" 2>&1 >/dev/null)")
  done
  printf '%s\n' "${runs[@]}" | sort -n | sed -n "$(((count + 1) / 2))p"
}
rss_1m=$(peak "$work/1m.txt" 5 -f raw)
rss_64m=$(peak "$work/64m.txt" 5 -f raw)
rss_ratio=$(ratio "$rss_64m" "$rss_1m")
rss14_1m=$(peak "$work/1m14.txt" 5 -w ht16k33 -f raw)
rss14_64m=$(peak "$work/64m14.txt" 5 -w ht16k33 -f raw)
rss14_ratio=$(ratio "$rss14_64m" "$rss14_1m")
# One line of 64 MiB as a C array takes some 6 s; three runs are enough for a figure that hardly
# moves.
rss_c_1m=$(peak "$work/1m-line.txt" 3 -f c)
rss_c_64m=$(peak "$work/64m-line.txt" 3 -f c)
rss_c_ratio=$(ratio "$rss_c_64m" "$rss_c_1m")
rss_reverse_1m=$(peak "$work/1m-line.txt" 3 --reverse)
rss_reverse_64m=$(peak "$work/64m-line.txt" 3 --reverse)
rss_reverse_ratio=$(ratio "$rss_reverse_64m" "$rss_reverse_1m")
scroll_peak() {
  local runs=()
  for _ in 1 2 3 4 5; do
    runs+=("$(/usr/bin/time -f %M "$cli" animate --board "${2:-tm1637-4}" --scroll - -f raw \
      <"$1" 2>&1 >/dev/null)")
  done
  printf '%s\n' "${runs[@]}" | sort -n | sed -n 3p
}
scroll_rss_64k=$(scroll_peak "$work/64k.txt")
scroll_rss_1m=$(scroll_peak "$work/1m.txt")
scroll_rss_ratio=$(ratio "$scroll_rss_1m" "$scroll_rss_64k")
make_wide_text $((64 * 1024)) "$work/64k14.txt"
scroll14_rss_64k=$(scroll_peak "$work/64k14.txt" ht16k33-14x4)
scroll14_rss_1m=$(scroll_peak "$work/1m14.txt" ht16k33-14x4)
scroll14_rss_ratio=$(ratio "$scroll14_rss_1m" "$scroll14_rss_64k")

printf '%-36s %12s %12s %7s %7s  %s\n' Figure segcode-cli floor Ratio Target Verdict
printf '%-36s %12s %12s %7s %7s  %s\n' "start to exit, encode 0 (ms)" "$start_cli" "$start_hello" \
  "$start_ratio" 1.30 "$(verdict "$start_ratio" 1.30)"
printf '%-36s %12s %12s %7s %7s  %s\n' "start to exit, detect 16 codes (ms)" "$detect_cli" \
  "$detect_hello" "$detect_ratio" 1.30 "$(verdict "$detect_ratio" 1.30)"
printf '%-36s %12s %12s %7s %7s  %s\n' "start to exit, detect 60 real (ms)" "$real_cli" \
  "$real_hello" "$real_ratio" 1.30 "$(verdict "$real_ratio" 1.30)"
printf '%-36s %12s %12s %7s %7s  %s\n' "start to exit, frame 12:34 (ms)" "$frame_cli" \
  "$frame_hello" "$frame_ratio" 1.30 "$(verdict "$frame_ratio" 1.30)"
printf '%-36s %12s %12s %7s %7s  %s\n' "animate --scroll 1 MiB vs encode (ms)" "$scroll_cli" \
  "$scroll_encode" "$scroll_ratio" 1.00 "$(verdict "$scroll_ratio" 1.00)"
printf '%-36s %12s %12s %7s %7s  %s\n' "scroll peak RSS, 1 MiB vs 64 KiB (KiB)" "$scroll_rss_1m" \
  "$scroll_rss_64k" "$scroll_rss_ratio" 1.10 "$(verdict "$scroll_rss_ratio" 1.10)"
printf '%-36s %12s %12s %7s %7s  %s\n' "animate --scroll 14-seg vs encode (ms)" \
  "$scroll14_cli" "$scroll14_encode" "$scroll14_ratio" 1.00 "$(verdict "$scroll14_ratio" 1.00)"
printf '%-36s %12s %12s %7s %7s  %s\n' "scroll 14-seg RSS, 1 MiB vs 64 KiB" "$scroll14_rss_1m" \
  "$scroll14_rss_64k" "$scroll14_rss_ratio" 1.10 "$(verdict "$scroll14_rss_ratio" 1.10)"
printf '%-36s %12s %12s %7s %7s  %s\n' "start to exit, detect 14-seg (ms)" "$detect14_cli" \
  "$detect14_hello" "$detect14_ratio" 1.30 "$(verdict "$detect14_ratio" 1.30)"
printf '%-36s %12s %12s %7s %7s  %s\n' "start to exit, detect 16-seg (ms)" "$detect16_cli" \
  "$detect16_hello" "$detect16_ratio" 1.30 "$(verdict "$detect16_ratio" 1.30)"
printf '%-36s %12s %12s %7s %7s  %s\n' "encode -f raw 14-seg vs tr (ms)" "$raw14_cli" \
  "$raw14_tr" "$raw14_ratio" 1.00 "$(verdict "$raw14_ratio" 1.00)"
printf '%-36s %12s %12s %7s %7s  %s\n' "encode -f raw, 64 MiB vs tr (ms)" "$raw_cli" "$raw_tr" \
  "$raw_ratio" 1.00 "$(verdict "$raw_ratio" 1.00)"
printf '%-36s %12s %12s %7s %7s  %s\n' "peak RSS, 64 MiB vs 1 MiB (KiB)" "$rss_64m" "$rss_1m" \
  "$rss_ratio" 1.10 "$(verdict "$rss_ratio" 1.10)"
printf '%-36s %12s %12s %7s %7s  %s\n' "peak RSS 14-seg, 64 vs 1 MiB (KiB)" "$rss14_64m" \
  "$rss14_1m" "$rss14_ratio" 1.10 "$(verdict "$rss14_ratio" 1.10)"
printf '%-36s %12s %12s %7s %7s  %s\n' "peak RSS -f c, one line (KiB)" "$rss_c_64m" "$rss_c_1m" \
  "$rss_c_ratio" 1.10 "$(verdict "$rss_c_ratio" 1.10)"
printf '%-36s %12s %12s %7s %7s  %s\n' "peak RSS --reverse, one line (KiB)" "$rss_reverse_64m" \
  "$rss_reverse_1m" "$rss_reverse_ratio" 1.10 "$(verdict "$rss_reverse_ratio" 1.10)"
echo "ranges [min, max]: start $start_cli_min-$start_cli_max vs $start_hello_min-$start_hello_max;" \
  "raw $raw_cli_min-$raw_cli_max vs $raw_tr_min-$raw_tr_max"
if [[ $(verdict "$start_ratio" 1.30) == FAIL || $(verdict "$detect_ratio" 1.30) == FAIL ||
      $(verdict "$real_ratio" 1.30) == FAIL ||
      $(verdict "$raw_ratio" 1.00) == FAIL || $(verdict "$frame_ratio" 1.30) == FAIL ||
      $(verdict "$scroll_ratio" 1.00) == FAIL || $(verdict "$scroll_rss_ratio" 1.10) == FAIL ||
      $(verdict "$scroll14_ratio" 1.00) == FAIL || $(verdict "$scroll14_rss_ratio" 1.10) == FAIL ||
      $(verdict "$detect14_ratio" 1.30) == FAIL ||
      $(verdict "$detect16_ratio" 1.30) == FAIL || $(verdict "$raw14_ratio" 1.00) == FAIL ||
      $(verdict "$rss14_ratio" 1.10) == FAIL ||
      $(verdict "$rss_ratio" 1.10) == FAIL || $(verdict "$rss_c_ratio" 1.10) == FAIL ||
      $(verdict "$rss_reverse_ratio" 1.10) == FAIL ]]; then
  exit 1
fi
