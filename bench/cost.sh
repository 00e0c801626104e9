#!/usr/bin/env bash
# What segcode costs against the floor any Qt window with the same controls costs: time to the
# window being mapped and to it being found visible from outside, resident memory, and CPU while
# idle, for build/segcode and build/bench/floor/segcode-floor, alternately in one private Xvfb.
#
#   bench/cost.sh [--report-only] [runs]      idle runs of each program, 10 unless given
#
# Exits 1 when a ratio misses its target (unless --report-only), 2 on a usage or set-up error.
# COST_START_RUNS (5 for each idle run) sets how often each program is started for the two start
# figures; COST_IDLE_SECONDS (10) and COST_SETTLE_SECONDS (1) change the idle and settle periods;
# BUILD_DIR (build) says where the two programs were built. See bench/README.md for the method.
set -euo pipefail
export LC_ALL=C  # a decimal point, not a comma, in EPOCHREALTIME and in awk

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source-path=SCRIPTDIR source=../scripts/xvfb.sh
source "$root/scripts/xvfb.sh"
runs=10
report_only=0
for argument in "$@"; do
  case "$argument" in
    --report-only) report_only=1 ;;
    -h | --help) sed -n '2,11s/^# \{0,1\}//p' "${BASH_SOURCE[0]}"; exit 0 ;;
    *[!0-9]* | '' | 0) echo "cost.sh: unexpected argument '$argument'" >&2; exit 2 ;;
    *) runs=$argument ;;
  esac
done
idle_seconds=${COST_IDLE_SECONDS:-10}
start_runs=${COST_START_RUNS:-$((runs * 5))}
case "$start_runs" in
  *[!0-9]* | '' | 0) echo "cost.sh: COST_START_RUNS must be a number above 0" >&2; exit 2 ;;
esac
settle_seconds=${COST_SETTLE_SECONDS:-1}
build=${BUILD_DIR:-$root/build}
built_program=$build/segcode
built_floor=$build/bench/floor/segcode-floor

# Targets: program median / floor median must not exceed these.
readonly target_start=1.10 target_memory=1.05 target_cpu=1.10

"$root/bench/build.sh" "$build" segcode segcode-floor
for binary in "$built_program" "$built_floor"; do
  if [ ! -x "$binary" ]; then
    echo "cost.sh: $binary is missing; build first: cmake --build --preset default" >&2
    exit 2
  fi
done
for tool in Xvfb xev stdbuf xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "cost.sh: $tool is needed (Debian packages xvfb, x11-utils, coreutils, xdotool)" >&2
    exit 2
  fi
done

scratch=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
  # A process that is already gone must not stop the rest of the clean-up.
  set +e
  if [ -n "$app_pid" ]; then kill "$app_pid"; wait "$app_pid"; fi 2>/dev/null
  if [ -n "${XEV_PID:-}" ]; then kill "$XEV_PID"; fi 2>/dev/null
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid"; wait "$xvfb_pid"; fi 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Both programs run from copies taken now, so that a rebuild during the run neither breaks it
# nor mixes two builds in one comparison. They link nothing from the build tree but Qt.
program=$scratch/segcode
floor=$scratch/segcode-floor
cp "$built_program" "$program"
cp "$built_floor" "$floor"

# A display number nobody uses, chosen by the server itself, on a larger screen than the window
# needs. No access control: this needs neither xauth nor mcookie, and neither program spends any
# of the measured start on a cookie.
if ! xvfb_start --no-auth "$scratch" 1280x1024x24; then
  echo "cost.sh: Xvfb did not start: $xvfb_error" >&2
  cat "$scratch/xvfb.log" >&2
  exit 2
fi
# The same quiet, private environment for both programs.
unset WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS SESSION_MANAGER
# xvfb_start has given them a private XDG_RUNTIME_DIR already.
export QT_QPA_PLATFORM=xcb

# Every top-level window mapped on the display is announced by a MapNotify on the root window
# (there is no window manager to redirect it). xev reports each one as it arrives, a line at a
# time, so reading its output timestamps the mapping to well under a millisecond without any
# code in either program.
coproc XEV { exec stdbuf -oL xev -root -event substructure; }
exec {events}<&"${XEV[0]}"

drain_events() {
  local line
  while read -r -t 0.2 -u "$events" line; do :; done
}

# Microseconds between two EPOCHREALTIME readings. The readings themselves are taken inline,
# because a $(...) around them would fork a subshell inside the span being timed.
elapsed_us() { echo $((10#${2/./} - 10#${1/./})); }

# CPU time of a process in nanoseconds, from the scheduler's own per-thread accounting.
cpu_ns() {
  local total=0 ns rest file
  for file in /proc/"$1"/task/*/schedstat; do
    read -r ns rest <"$file" 2>/dev/null || continue
    total=$((total + ns))
  done
  echo "$total"
}
# utime + stime from /proc/PID/stat, in clock ticks; fields counted after the command name.
cpu_ticks() {
  local stat
  stat=$(<"/proc/$1/stat")
  read -r -a fields <<<"${stat##*) }"
  echo $((fields[11] + fields[12]))
}
rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }
threads() { awk '/^Threads:/ { print $2 }' "/proc/$1/status"; }

ticks_per_second=$(getconf CLK_TCK)

# Starts one program, waits for its window to be mapped, and prints
# start_us cpu_to_map_ns rss_settled_kb rss_idle_kb cpu_idle_ns cpu_idle_ticks xserver_idle_ns threads
# (just the first two when idle time is 0).
measure() {
  local binary=$1 idle=$2 line started mapped=""
  drain_events
  started=$EPOCHREALTIME
  "$binary" >"$scratch/app.log" 2>&1 &
  app_pid=$!
  while read -r -t 10 -u "$events" line; do
    if [[ $line == MapNotify* ]]; then
      local at=$EPOCHREALTIME
      read -r -t 1 -u "$events" line || true
      # Override-redirect windows are pop-ups and tooltips, not the window.
      if [[ $line == *"override NO"* ]]; then
        mapped=$at
        break
      fi
    fi
  done
  if [ -z "$mapped" ]; then
    echo "cost.sh: $binary showed no window within 10 s:" >&2
    cat "$scratch/app.log" >&2
    exit 2
  fi
  # The program's own work to the map, apart from the waits that a busy machine adds; read just
  # after the map, so it includes the little the program did since.
  local to_map
  to_map=$(cpu_ns "$app_pid")
  if [ "$idle" -gt 0 ]; then
    sleep "$settle_seconds"
    local rss1 ns0 ticks0 x0 rss2 ns1 ticks1 x1 count
    rss1=$(rss_kb "$app_pid")
    ns0=$(cpu_ns "$app_pid")
    ticks0=$(cpu_ticks "$app_pid")
    x0=$(cpu_ns "$xvfb_pid")
    sleep "$idle"
    ns1=$(cpu_ns "$app_pid")
    ticks1=$(cpu_ticks "$app_pid")
    x1=$(cpu_ns "$xvfb_pid")
    rss2=$(rss_kb "$app_pid")
    count=$(threads "$app_pid")
    echo "$(elapsed_us "$started" "$mapped") $to_map $rss1 $rss2 $((ns1 - ns0))" \
      "$((ticks1 - ticks0)) $((x1 - x0)) $count"
  else
    echo "$(elapsed_us "$started" "$mapped") $to_map"
  fi
  kill "$app_pid"
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
}

# Starts one program and asks the X server, from outside and over and over, for a visible window
# that carries the program's process id (_NET_WM_PID), as a script that waits for the window
# would; prints the microseconds from the start until one is found. Each question is one run of
# xdotool (a few milliseconds), so the figure is later than the map by up to one question and by
# the question's own time, the same for both programs.
measure_visible() {
  local binary=$1 started found deadline
  started=$EPOCHREALTIME
  "$binary" >"$scratch/app.log" 2>&1 &
  app_pid=$!
  deadline=$((10#${started/./} + 10000000))
  # xdotool exits 1 while it finds no such window.
  until xdotool search --onlyvisible --pid "$app_pid" >/dev/null 2>&1; do
    if ((10#${EPOCHREALTIME/./} > deadline)); then
      echo "cost.sh: $binary showed no visible window within 10 s:" >&2
      cat "$scratch/app.log" >&2
      exit 2
    fi
  done
  found=$EPOCHREALTIME
  kill "$app_pid"
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
  elapsed_us "$started" "$found"
}

load_average() { cut -d' ' -f1-3 /proc/loadavg; }

echo "segcode cost against the bare Qt floor on $DISPLAY: $start_runs starts and $runs idle runs" \
  "of each, alternating"
echo "idle period ${idle_seconds} s after a ${settle_seconds} s settle; $(nproc) CPUs," \
  "$(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo)"
echo "load average at the start: $(load_average)"
# One untimed start of each fills the page cache and the font caches, which would otherwise
# be charged to whichever program happened to go first; the same for xdotool's own start.
measure "$program" 0 >/dev/null
measure "$floor" 0 >/dev/null
measure_visible "$program" >/dev/null
measure_visible "$floor" >/dev/null

# One line a figure of one run: which figure value.
results=$scratch/results
: >"$results"
binary_of() { if [ "$1" = program ]; then echo "$program"; else echo "$floor"; fi; }
# Which goes first swaps from one round to the next (program floor, floor program, ...), so that
# whatever the run before leaves behind, warm caches or a server still tidying up, falls on both
# alike.
order() { if (($1 % 2)); then echo program floor; else echo floor program; fi; }

# Starts vary far more from run to run than memory or idle CPU do, and cost a fraction of a
# second each, so they are taken apart from the idle runs and more often. The outside question
# gets starts of its own, so that its traffic with the X server cannot slow the map figure.
printf '\n%-5s %14s %14s %14s %14s\n' start program_map floor_map program_seen floor_seen
declare -A took
for run in $(seq "$start_runs"); do
  for figure in map seen; do
    for which in $(order "$run"); do
      # Not in a subshell, so that the clean-up knows the program and a failure stops the script.
      if [ "$figure" = map ]; then
        measure "$(binary_of "$which")" 0 >"$scratch/run"
      else
        measure_visible "$(binary_of "$which")" >"$scratch/run"
      fi
      read -r us ns <"$scratch/run"
      echo "$which $figure $us" >>"$results"
      if [ "$figure" = map ]; then echo "$which cpumap $ns" >>"$results"; fi
      took[$which$figure]=$us
    done
  done
  awk -v run="$run" -v a="${took[programmap]}" -v b="${took[floormap]}" \
    -v c="${took[programseen]}" -v d="${took[floorseen]}" \
    'BEGIN { printf "%-5s %14.2f %14.2f %14.2f %14.2f\n", run, a / 1000, b / 1000, c / 1000, d / 1000 }'
done

printf '\n%-4s %-8s %11s %11s %12s %11s %12s %7s\n' idle which rss_set_kB rss_idle_kB \
  cpu_idle_ms stat_cpu_ms xsrv_cpu_ms threads
for run in $(seq "$runs"); do
  for which in $(order "$run"); do
    measure "$(binary_of "$which")" "$idle_seconds" >"$scratch/run"
    read -r _ _ rss1 rss2 ns ticks xns count <"$scratch/run"
    printf '%s rss1 %s\n%s rss2 %s\n%s cpu %s\n%s ticks %s\n%s xcpu %s\n' "$which" "$rss1" \
      "$which" "$rss2" "$which" "$ns" "$which" "$ticks" "$which" "$xns" >>"$results"
    awk -v run="$run" -v which="$which" -v r1="$rss1" -v r2="$rss2" -v ns="$ns" -v t="$ticks" \
      -v hz="$ticks_per_second" -v x="$xns" -v c="$count" 'BEGIN {
        printf "%-4s %-8s %11d %11d %12.3f %11d %12.3f %7d\n",
          run, which, r1, r2, ns / 1e6, t * 1000 / hz, x / 1e6, c }'
  done
done

# Medians, spread and ratios; the verdict is awk's exit status.
set +e
awk -v hz="$ticks_per_second" -v ts="$target_start" -v tm="$target_memory" \
  -v tc="$target_cpu" '
  function sort(a, n,   i, j, v) {
    for (i = 2; i <= n; i++) { v = a[i]; for (j = i - 1; j >= 1 && a[j] > v; j--) a[j + 1] = a[j]; a[j + 1] = v }
  }
  function median(a, n) { sort(a, n); return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2 }
  function stats(which, figure, scale,   n, i, a) {
    n = 0
    for (i = 1; i <= rows; i++) if (who[i] == which && what[i] == figure) a[++n] = value[i] * scale
    m = median(a, n); lo = a[1]; hi = a[n]
  }
  {
    who[++rows] = $1; what[rows] = $2; value[rows] = $3
  }
  END {
    split("start to map (ms)|start to visible (ms)|CPU to map (ms)|RSS settled (kB)|RSS after idle (kB)|idle CPU (ms)|idle CPU, stat (ms)|X server idle CPU (ms)", name, "|")
    split("map seen cpumap rss1 rss2 cpu ticks xcpu", figure, " ")
    split("0.001 0.001 0.000001 1 1 0.000001 " 1000 / hz " 0.000001", scale, " ")
    split(ts " " ts " - " tm " " tm " " tc " - -", target, " ")
    split("%.2f %.2f %.2f %.0f %.0f %.3f %.0f %.3f", format, " ")
    printf "\n%-23s %30s %30s %6s %6s %s\n", "", "program median [min, max]", "floor median [min, max]", "ratio", "target", "verdict"
    failed = 0
    for (k = 1; k <= 8; k++) {
      stats("program", figure[k], scale[k]); pm = m; plo = lo; phi = hi
      stats("floor", figure[k], scale[k]); fm = m; flo = lo; fhi = hi
      ratio = fm > 0 ? pm / fm : (pm > 0 ? "inf" : 1)
      verdict = "(information)"
      if (target[k] != "-") {
        verdict = ratio != "inf" && ratio <= target[k] + 0 ? "PASS" : "FAIL"
        if (verdict == "FAIL") failed = 1
      }
      f = format[k]
      printf "%-23s %30s %30s %6s %6s %s\n", name[k],
        sprintf(f " [" f ", " f "]", pm, plo, phi), sprintf(f " [" f ", " f "]", fm, flo, fhi),
        ratio == "inf" ? "inf" : sprintf("%.3f", ratio), target[k], verdict
    }
    print "\nidle CPU (ms) is the scheduler'"'"'s exact run time of all threads; the stat figure counts"
    print "whole " 1000 / hz " ms clock ticks and is shown only as a cross-check. CPU to map is the"
    print "program'"'"'s own run time when its map is seen: what a busy machine makes it wait is not in it."
    exit failed
  }' "$results"
verdict=$?
set -e
echo "load average at the end: $(load_average)"
if [ "$verdict" -ne 0 ]; then
  echo "A target was missed."
  [ "$report_only" -eq 1 ] && exit 0
  exit 1
fi
echo "All targets met."
