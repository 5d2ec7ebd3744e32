#!/usr/bin/env bash
# The bash completion of ostrel-cli, called as bash calls it on Tab.
# usage: completion.sh COMPLETION_FILE
set -uo pipefail
# shellcheck source=/dev/null
source "$1" || { echo "cannot load $1"; exit 1; }
failed=0

# Completes LINE (the cursor at its end) and prints the offers, sorted, on one line,
# separated by SEP (a space unless told). The words are LINE's, split at spaces, unless
# more arguments give them as bash would (a quoted or escaped space kept in its word).
offers() {
  COMP_LINE=$1
  COMP_POINT=${#COMP_LINE}
  if [ $# -gt 1 ]; then
    COMP_WORDS=("${@:2}")
  else
    read -ra COMP_WORDS <<<"$COMP_LINE"
    [[ $COMP_LINE == *' ' ]] && COMP_WORDS+=('')
  fi
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _ostrel_cli
  printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd"${SEP:- }"
}

expect() {
  local got
  got=$(offers "$1")
  if [ "$got" != "$2" ]; then
    echo "FAIL: '$1' offers '$got', expected '$2'"
    failed=1
  else
    echo "ok: '$1' -> '$got'"
  fi
}

expect 'ostrel-cli get PE_PO' 'PE_POS_H PE_POS_V'
expect 'ostrel-cli --tcp 127.0.0.1:10500 set PE_POS_' 'PE_POS_H PE_POS_V'
expect 'ostrel-cli --tcp 127.0.0.1:10500 get OFOR' 'OFORMAT'
expect 'ostrel-cli --tcp 127.0.0.1:10500 --only aud' 'audio'
expect 'ostrel-cli --only audio,vid' 'audio,videoout'
expect 'ostrel-cli --udp 127.0.0.1:10500 --local-port 10000 mon' 'monitor'
expect 'ostrel-cli --tcp 127.0.0.1:10500 ' 'diff dump get load-config monitor save-config set'
expect 'ostrel-cli --dump' '--dump-timeout'
expect 'ostrel-cli --timeout ' ''
expect 'ostrel-cli --tcp 127.0.0.1:10500 set TAKE ' ''
expect 'ostrel-cli get NO_SUCH' ''

# Every variable of the dictionary, and nothing else.
count=$(offers 'ostrel-cli get ' | wc -w)
if [ "$count" != 311 ]; then
  echo "FAIL: 'get ' offers $count names, expected 311"
  failed=1
else
  echo "ok: 311 names"
fi

# File names after a file command.
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
touch "$dir/tonight.orvia" "$dir/tomorrow.orvia"
expect "ostrel-cli diff $dir/to" "$dir/tomorrow.orvia $dir/tonight.orvia"
expect "ostrel-cli --tcp 127.0.0.1:1 load-config $dir/ton" "$dir/tonight.orvia"

# A file name with spaces is one offer, however far it was typed, and quoted or escaped.
touch "$dir/my show.orvia" "$dir/my show 2.orvia"
expect_words() {
  local want=$1 got
  shift
  got=$(SEP='|' offers "$@")
  if [ "$got" != "$want" ]; then
    echo "FAIL: '$1' offers '$got', expected '$want'"
    failed=1
  else
    echo "ok: '$1' -> '$got'"
  fi
}
expect_words "$dir/my show 2.orvia|$dir/my show.orvia" "ostrel-cli diff $dir/my"
expect_words "$dir/my show 2.orvia|$dir/my show.orvia" "ostrel-cli diff $dir/my\\ sh" ostrel-cli diff "$dir/my\\ sh"
expect_words "$dir/my show 2.orvia" "ostrel-cli diff '$dir/my show " ostrel-cli diff "'$dir/my show "
expect_words "$dir/my show.orvia" "ostrel-cli load-config \"$dir/my show." ostrel-cli load-config "\"$dir/my show."

[ $failed = 0 ] && echo "completion: all offers as expected"
exit $failed
