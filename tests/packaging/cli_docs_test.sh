#!/usr/bin/env bash
# quillon-cli's manual page and bash completion keep up with its --help: every
# command --help lists is described in the manual page and completed, and the
# completion offers the options, their choices and the sub-commands.
#
# Usage: cli_docs_test.sh QUILLON_CLI SOURCE_DIR
set -euo pipefail
cli=$(realpath "$1")
source_dir=$2
page=$source_dir/docs/man/quillon-cli.1
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# shellcheck source=/dev/null
source "$source_dir/packaging/quillon-cli.bash-completion"
# The completions for a command line whose last word is being typed.
complete_line() {
  read -r -a COMP_WORDS <<<"$1"
  [[ $1 == *" " ]] && COMP_WORDS+=("")
  COMP_WORDS[0]=$cli
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  _quillon_cli 2>/dev/null || true
  echo "${COMPREPLY[*]}"
}

commands=$("$cli" --help | sed -n '/^Commands:/,/^$/p' | awk '/^  [a-z]/ { print $1 }')
[ -n "$commands" ] || fail "no commands found in quillon-cli --help"
offered=" $(complete_line "quillon-cli ") "
for command in $commands; do
  # In the manual page as a bold tag line of its own (hyphens escaped).
  grep -qE "^\.(B|BR) \"?${command//-/\\\\-}( |\"|$)" "$page" ||
    fail "docs/man/quillon-cli.1 does not describe the command $command (add it under COMMANDS)"
  [[ $offered == *" $command "* ]] || fail "the completion does not offer the command $command"
done
options=$("$cli" --help | grep -oE '(^|[ ,|])--?[a-z][-a-z]*' | sed 's/^[ ,|]//' | sort -u)
for option in $options; do
  grep -qF -- "${option//-/\\-}" "$page" || fail "docs/man/quillon-cli.1 does not describe the option $option"
done

# A table of command lines and what their completion must hold.
check() {
  local line=$1 expected=$2 got
  got=" $(complete_line "$line") "
  for word in $expected; do
    [[ $got == *" $word "* ]] || fail "completing '$line' gave '$got', without '$word'"
  done
}
check "quillon-cli lo" "local"
check "quillon-cli local --it" "--itable"
check "quillon-cli local --arrangement " "single staggered opposite"
check "quillon-cli local --ip " "5 6"
check "quillon-cli local --light-source " "MV MH HPS LPS Other T5 CFL LED"
check "quillon-cli batch " "local pathway"
check "quillon-cli batch local --cs" "--csv"
check "quillon-cli --company Acme batch pa" "pathway"
check "quillon-cli listing --as" "--as-file"
check "quillon-cli -" "-h --help -o --output"
check "quillon-cli local --category=P3" "P3 P3R P3\\(NZ\\)"

# Exactly these, each once.
sorted_words() { tr ' ' '\n' | sed '/^$/d' | sort | tr '\n' ' '; }
check_exact() {
  local line=$1 expected got
  got=$(complete_line "$line" | sorted_words)
  expected=$(sorted_words <<<"$2")
  [[ $got == "$expected" ]] || fail "completing '$line' gave '$got', not '$expected'"
}
check_exact "quillon-cli local --category " 'P1 P2 P3 P4 P5 P3R P4R P3\(NZ\)'
check_exact "quillon-cli batch pathway --category " "P1 P2 P3 P4 P6 P7 P8"
check_exact "quillon-cli --category P4 pathway --flux 3800 --category P" "P1 P2 P3 P4 P6 P7 P8"
check_exact "quillon-cli convert --desc" "--description"
check_exact "quillon-cli plot -o x.svg --can" "--candela"
duplicates=$(complete_line "quillon-cli local -" | tr ' ' '\n' | sort | uniq -d)
[ -z "$duplicates" ] || fail "options offered twice: $duplicates"
# Each category offered is one the program takes for that mode: its check
# passes and the next one (a bad arrangement) fails.
sample=$source_dir/resources/Sample-PostTop-150W.cie
for mode in local pathway; do
  for quoted in $(complete_line "quillon-cli $mode --category "); do
    category=$(eval "printf %s $quoted")
    message=$("$cli" "$mode" --itable "$sample" --light-source HPS --ip 6 --category "$category" \
      --arrangement none 2>&1 >/dev/null || true)
    [[ $message == *"Invalid Arrangement"* ]] || fail "$mode --category $category: $message"
  done
done
check "quillon-cli run job.wayglow --table " "local pathway"
# A file where a file goes.
cd "$(mktemp -d)"
trap 'rm -rf "$PWD"' EXIT
touch Street.cie "Main Street.cie"
check "quillon-cli local --itable Str" "Street.cie"
check "quillon-cli local -o Str" "Street.cie"
check "quillon-cli batch local Str" "Street.cie"
check_exact "quillon-cli local --itable Ma" "Main Street.cie"
touch Street.wayglow
check "quillon-cli run Str" "Street.wayglow"
check "quillon-cli local --save-job Str" "Street.wayglow"
got=$(complete_line "quillon-cli local --flux ")
[ -z "$got" ] || fail "a free value offered completions: $got"

exit $((failures > 0))
