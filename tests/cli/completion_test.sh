#!/usr/bin/env bash
# The bash completion of kexctl, loaded in a plain bash: it completes commands and options from
# the help, and names read from the game's library, without changing anything there, also on a
# game where an ordinary start would (a missing folder, the cheat-check byte set).
#   completion_test.sh COMPLETION KEXCTL
set -euo pipefail
completion=$1
kexctl=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/kex-completion.XXXXXX")
trap 'rm -rf "$work"' EXIT
export KEXSEL_LOCK_DIR=$work/locks PATH="$(dirname "$kexctl"):$PATH"
fail() {
  echo "completion_test: $*" >&2
  exit 1
}

# The words offered for the command line $1, completed at its end, one per line.
offered() {
  bash --norc -c 'source "$1" || exit 1
    line=$2
    read -r -a COMP_WORDS <<<"$line"
    [[ $line == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1)) COMP_LINE=$line COMP_POINT=${#line}
    _kexctl kexctl "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf "%s\n" "${COMPREPLY[@]}"' completion "$completion" "$1" 2>&1
}

# Every file and folder of the demo with its time of last change and its bytes.
tree() {
  (cd "$work/demo" && find . -printf '%p %T@\n' | sort && find . -type f -exec sha256sum {} + | sort)
}

"$kexctl" make-demo "$work/demo" >/dev/null 2>&1
cd "$work/demo/EAW"
"$kexctl" --kex "$work/demo/KEX" load "C-Set One" >/dev/null 2>&1
# What the next ordinary start would change.
rm -rf Savedata
printf '\001' | dd of=flt.cdf bs=1 seek=38257 conv=notrunc status=none
before=$(tree)

[ "$(bash --norc -c 'source "$1" && complete -p kexctl' _ "$completion")" = \
  "complete -F _kexctl kexctl" ] || fail "the completion does not load"
grep -qx load <<<"$(offered "kexctl lo")" || fail "\"lo\" is not completed to load"
grep -qx -- --read-only <<<"$(offered "kexctl --re")" || fail "--read-only is not offered"
got=$(offered "kexctl load E-")
grep -q "E-Widescreen" <<<"$got" || fail "no folder name for load: $got"
got=$(offered "kexctl unload ")
grep -q "C-Set" <<<"$got" || fail "the loaded folder is not offered for unload: $got"
grep -q "E-Widescreen" <<<"$got" && fail "a folder that is not loaded is offered for unload"
got=$(offered "kexctl music switch ")
[ -n "$got" ] || fail "no music set offered"
[ "$(tree)" = "$before" ] || fail "completing names changed the demo"

# An ordinary start of a command that can change would have changed it: the check above could
# see it.
"$kexctl" cheatcheck off >/dev/null 2>&1
[ "$(tree)" != "$before" ] || fail "an ordinary start changed nothing here; the test shows nothing"
echo "completion_test: passed"
