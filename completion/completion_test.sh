#!/usr/bin/env bash
# Drives viruvu's bash completion through bash-completion's own functions,
# as bash does on Tab: COMP_WORDS, COMP_CWORD, COMP_LINE and COMP_POINT set,
# the function that `complete -p viruvu` names called, COMPREPLY read.
#
#   completion_test.sh COMPLETION_FILE offers VIRUVU  what each line completes
#                                                     to, the formats as
#                                                     `VIRUVU --formats`
#                                                     lists them
#   completion_test.sh COMPLETION_FILE help VIRUVU    the options, code pages
#                                                     and formats that
#                                                     `VIRUVU --help` lists
#
# VIRUVU is the program the completion asks, as `viruvu` on the PATH.
# Ends with status 77, skipped, when bash-completion is not installed.
set -euo pipefail

completion_file=$1
check=$2
viruvu=$(realpath "$3")
[ "$(basename "$viruvu")" = viruvu ] || { echo "FAIL: $viruvu is not named viruvu"; exit 1; }
PATH=$(dirname "$viruvu"):$PATH
bash_completion=/usr/share/bash-completion/bash_completion
if [ ! -r "$bash_completion" ]; then
  echo "skipped: bash-completion is not installed ($bash_completion missing)"
  exit 77
fi

# bash-completion is written for interactive shells, which run without
# errexit and nounset; nothing from the user's or the system's own
# completion files comes in.
export BASH_COMPLETION_USER_FILE=/dev/null BASH_COMPLETION_COMPAT_DIR=/nonexistent
set +eu
# shellcheck source=/dev/null
source "$bash_completion"
# shellcheck source=/dev/null
source "$completion_file"
set -eu
function=$(complete -p viruvu | sed -n 's/^complete .*-F \([^ ]*\) viruvu$/\1/p')
[ -n "$function" ] || { echo "FAIL: $completion_file registers no function for viruvu"; exit 1; }

# compopt works only while readline completes; this one notes the options.
compopt() { compopt_options+=" $*"; }

# What LINE completes to, the cursor at its end: the words of COMPREPLY in
# byte order on one line, and "(no space after)" when the completion keeps
# the cursor on the word. Bash splits a line at blanks and makes each "="
# a word of its own; the word under the cursor is empty after a blank.
completions() {
  local line=$1 part
  local -a parts words=()
  read -ra parts <<<"$line"
  for part in "${parts[@]}"; do
    while [[ $part == *=* ]]; do
      [ -z "${part%%=*}" ] || words+=("${part%%=*}")
      words+=("=")
      part=${part#*=}
    done
    [ -z "$part" ] || words+=("$part")
  done
  [[ $line != *" " ]] || words+=("")
  COMP_LINE=$line
  COMP_POINT=${#line}
  COMP_WORDS=("${words[@]}")
  COMP_CWORD=$((${#words[@]} - 1))
  COMPREPLY=()
  compopt_options=
  set +eu
  "$function" viruvu "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  set -eu
  local reply=
  if ((${#COMPREPLY[@]})); then
    reply=$(printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | paste -sd ' ')
  fi
  [[ $compopt_options != *nospace* ]] || reply+=" (no space after)"
  echo "$reply"
}

failures=0
expect() {
  local line=$1 expected=$2 got
  got=$(completions "$line")
  if [ "$got" = "$expected" ]; then
    echo "ok: '$line' -> '$got'"
  else
    echo "FAIL: '$line' completes to '$got', expected '$expected'"
    failures=$((failures + 1))
  fi
}

check_offers() {
  # Directories to complete, beside a file that is never offered.
  here=$(mktemp -d)
  trap 'rm -rf "$here"' EXIT
  mkdir "$here/alpha" "$here/beta" "$here/my dir" "$here/-dash"
  touch "$here/gamma.txt"
  cd "$here"

  # Options, while the options last.
  local all='--codepage= --dry-run --format= --formats --help --identify= --lang= --list= --merge'
  all+=' --report= --salvage --verbose --version --yes'
  expect 'viruvu -' "$all -V -c -f -h -l -m -n -v -y"
  expect 'viruvu --' "$all"
  expect 'viruvu --c' '--codepage= (no space after)'
  expect 'viruvu --ve' '--verbose --version'
  expect 'viruvu -y -' "$all -V -c -f -h -l -m -n -v -y"

  # The option letter, first of the plain arguments.
  expect 'viruvu ' 'C R W'
  expect 'viruvu -y ' 'C R W'
  expect 'viruvu -y --codepage=850 ' 'C R W'
  expect 'viruvu -- ' 'C R W'
  expect 'viruvu -- -' ''

  # The code pages, after -c or --codepage however it is written.
  local pages='437 850 852 860 863 865 866'
  expect 'viruvu -c ' "$pages"
  expect 'viruvu --codepage ' "$pages"
  expect 'viruvu --codepage=' "$pages"
  expect 'viruvu --codepage=8' '850 852 860 863 865 866'
  expect 'viruvu -c 4' '437'
  expect 'viruvu -yc ' "$pages"
  expect 'viruvu -y -c ' "$pages"

  # The formats, and any file for --list.
  expect 'viruvu -f ' 'aspell chrome enchant firefox hunspell lex libreoffice word'
  expect 'viruvu --format=l' 'lex libreoffice'
  expect 'viruvu -l ' '-dash alpha beta gamma.txt my dir'
  expect 'viruvu --list=g' 'gamma.txt'
  expect 'viruvu --identify ' '-dash alpha beta gamma.txt my dir'
  expect 'viruvu --identify=g' 'gamma.txt'
  expect 'viruvu --lang ' ''
  # ... and a code page is no option letter.
  expect 'viruvu -c 850 ' 'C R W'
  expect 'viruvu -yc 850 ' 'C R W'
  expect 'viruvu -c850 ' 'C R W'
  # An option that takes no value is offered none.
  expect 'viruvu --yes=' ''

  # Directories for qnpath and lexpath, and nothing after them.
  expect 'viruvu R ' '-dash alpha beta my dir'
  expect 'viruvu W al' 'alpha'
  expect 'viruvu R my' 'my dir'
  expect 'viruvu R g' ''
  expect 'viruvu W alpha ' '-dash alpha beta my dir'
  expect 'viruvu W alpha b' 'beta'
  expect 'viruvu -c 437 R alpha ' '-dash alpha beta my dir'
  expect 'viruvu R alpha beta ' ''
  # With --list, only qnpath.
  expect 'viruvu -l gamma.txt R ' '-dash alpha beta my dir'
  expect 'viruvu -l gamma.txt R alpha ' ''
  expect 'viruvu --list=gamma.txt W alpha ' ''
  # The check, only qnpath.
  expect 'viruvu C ' '-dash alpha beta my dir'
  expect 'viruvu check alpha ' ''
  expect 'viruvu -- c alpha ' ''
  expect 'viruvu --salvage R alpha ' '-dash alpha beta my dir'
  # After the letter a word with a dash is a path, not an option.
  expect 'viruvu R -' '-dash'
  expect 'viruvu R -c ' '-dash alpha beta my dir'
  expect 'viruvu -- R -' '-dash'
}

# Whether what --help lists as WHAT (LISTED) is what the completion offers
# (OFFERED); HOME says where the completion keeps them.
same_as_help() {
  local what=$1 listed=$2 offered=$3 home=$4
  if [ -n "$listed" ] && [ "$listed" = "$offered" ]; then
    echo "ok: the $what of --help are offered: $offered"
  else
    echo "FAIL: viruvu --help lists the $what '$listed'; the completion offers '$offered'"
    echo "      ($home in $completion_file)"
    failures=$((failures + 1))
  fi
}

# The values --help names in the entry of OPTION, sorted, on one line;
# MATCH picks them out of the entry's lines.
values_in_entry() {
  local text=$1 option=$2 match=$3
  awk -v option="$option" '/^  -/ { entry = index($0, option) > 0 } entry' <<<"$text" |
    eval "$match" | LC_ALL=C sort -u | paste -sd ' '
}

# What `viruvu --help` lists, against what the completion offers: the option
# names (those of the lines "  -y, --yes   ..."; a long one that takes a
# value as "--codepage="), the code pages named in the --codepage entry and
# the formats named in the --format entry (its words between the colon and
# the semicolon, less what stands in parentheses and the joining words).
check_help() {
  local viruvu=$1 text listed
  text=$("$viruvu" --help)
  listed=$(sed -n 's/^  \(-.*\)/\1/p' <<<"$text" | sed -E 's/ {2,}.*//; s/, /\n/g' |
    sed -E 's/^(--[^=]*=).*/\1/; s/^(-[^-]) .*/\1/' | grep -vx -- '--' | LC_ALL=C sort | paste -sd ' ')
  same_as_help options "$listed" "$(completions 'viruvu -')" "each option has a line in the options"
  same_as_help "code pages" "$(values_in_entry "$text" --codepage "grep -oE '\b[0-9]{3,}\b'")" \
    "$(completions 'viruvu --codepage ')" "the values of -c and --codepage are"
  same_as_help formats "$(values_in_entry "$text" --format "tr '\n' ' ' |
    sed -E 's/^[^:]*: //; s/;.*//; s/\([^)]*\)//g; s/,|\bor\b/ /g' | tr -s ' ' '\n' | grep -v '^\$'")" \
    "$(completions 'viruvu --format ')" "the values of -f and --format are"
}

case $check in
  offers) check_offers ;;
  help) check_help "$viruvu" ;;
  *)
    echo "unknown check '$check'" >&2
    exit 2
    ;;
esac
if ((failures)); then
  echo "$failures failed"
  exit 1
fi
