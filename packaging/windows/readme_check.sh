# shellcheck shell=bash
# The README of the Windows packages as Windows editors read it, checked by the ZIP's and the
# MSI's tests alike: a UTF-8 byte-order mark first, so that it is not read in the ANSI code
# page; every line, the last one too, ending in CRLF; and otherwise the committed README.txt
# beside this file. Sourced after tests/lib/check.sh.
#
#   check_windows_readme FILE WHERE     WHERE names FILE in the checks' titles

windows_readme_source="$(dirname "${BASH_SOURCE[0]}")/README.txt"
readonly windows_readme_source

check_windows_readme() {
  local file=$1 where=$2 line_feeds returns crlf
  line_feeds=$(tr -cd '\n' <"$file" | wc -c)
  returns=$(tr -cd '\r' <"$file" | wc -c)
  crlf=$(grep -c $'\r$' "$file")
  while IFS='|' read -r what wanted got; do
    expect "$where: $what" "$wanted" "$got"
  done <<CASES
starts with the UTF-8 byte-order mark|ef bb bf|$(head -c 3 "$file" | od -An -tx1 | xargs)
ends with CRLF|0d 0a|$(tail -c 2 "$file" | od -An -tx1 | xargs)
has a CR before each of its LFs and nowhere else|$line_feeds $line_feeds|$returns $crlf
CASES
  check "$where: without the mark and the CRs is README.txt" \
    cmp -s <(tail -c +4 "$file" | tr -d '\r') "$windows_readme_source"
}
