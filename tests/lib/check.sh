# shellcheck shell=bash
# What the end-to-end, command and packaging test scripts share: counting the checks, one line for
# each, the closing count, and the clean-up on the way out, after a failure or an interrupt too.
# Sourced; it sets no shell options of its own, so it works under the caller's set -e or without.
#
#   source tests/lib/check.sh
#   make_work segcode-name               a fresh folder in $work, removed at the end
#   at_exit stop_programs                a function of the script's to call at the end
#   expect "the title" "$wanted" "$got"
#   finish                               the count, and exit status 1 if a check failed

passed=0
failed=0
check_exit_commands=()
check_failure_commands=()

# pass [CHECK]: one check passed; a named one gets its line.
pass() {
  passed=$((passed + 1))
  if [ $# -gt 0 ]; then echo "PASS  $*"; fi
  return 0
}

# fail CHECK...: one check failed, with what was found instead.
fail() {
  failed=$((failed + 1))
  echo "FAIL  $*"
  return 0
}

# check CHECK COMMAND...: passed when COMMAND succeeds. Returns COMMAND's success.
check() {
  local what=$1
  shift
  if "$@"; then
    pass "$what"
  else
    fail "$what"
    return 1
  fi
}

# expect CHECK WANTED GOT: passed when GOT is WANTED; a failure shows both. Returns the outcome.
# Called with other than three arguments it fails, so that a call meant for another expect (one
# of a script's own, before this library) cannot pass by comparing nothing.
expect() {
  if [ $# -ne 3 ]; then
    fail "expect needs a check, what is wanted and what was got; it was given: $*"
    return 1
  fi
  if [ "$3" = "$2" ]; then
    pass "$1"
  else
    fail "$1: expected '$2', got '$3'"
    return 1
  fi
}

summary() {
  echo "$passed passed, $failed failed"
}

# on_failure FUNCTION: called by finish and abort when a check has failed, to show what the
# programs under test said.
on_failure() {
  check_failure_commands+=("$1")
}

# show_log FILE [LINES]: FILE under a heading, its last LINES lines if given; nothing if empty.
show_log() {
  [ -s "$1" ] || return 0
  if [ $# -gt 1 ]; then
    echo "--- ${1##*/} (last $2 lines):"
    tail -n "$2" "$1"
  else
    echo "--- ${1##*/}:"
    cat "$1"
  fi
}

check_show_failure() {
  local command
  if [ "$failed" -gt 0 ]; then
    for command in "${check_failure_commands[@]}"; do
      "$command"
    done
  fi
  return 0
}

# finish: what failed shown, the closing count, and the exit: status 0 when no check failed.
finish() {
  check_show_failure
  summary
  if [ "$failed" -eq 0 ]; then exit 0; fi
  exit 1
}

# abort [CHECK]: gives up on the remaining checks after a failure that leaves nothing to check;
# CHECK is counted as failed when given (without it the failure was counted already).
abort() {
  if [ $# -gt 0 ]; then fail "$*"; fi
  check_show_failure
  summary
  exit 1
}

# at_exit FUNCTION: called on the way out, also after a failure or an interrupt; the last added
# runs first.
at_exit() {
  check_exit_commands=("$1" "${check_exit_commands[@]}")
}

# stop PID...: ends each of the processes; empty ids are skipped, and one that has ended already
# is no error.
stop() {
  local pid
  for pid in "$@"; do
    if [ -n "$pid" ]; then kill "$pid" 2>/dev/null; fi
  done
  return 0
}

# make_work [NAME]: sets work to a fresh folder, removed on the way out after everything else.
make_work() {
  work=$(mktemp -d "${TMPDIR:-/tmp}/${1:-segcode-test}.XXXXXX") || {
    echo "cannot make a scratch folder under ${TMPDIR:-/tmp}" >&2
    exit 1
  }
  # Added at the end, so that it runs last: the processes stopped before may still write there.
  check_exit_commands+=(check_remove_work)
}
check_remove_work() {
  rm -rf "$work"
}

check_cleanup() {
  local command
  trap - EXIT
  set +e
  for command in "${check_exit_commands[@]}"; do
    "$command"
  done
}
trap check_cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
