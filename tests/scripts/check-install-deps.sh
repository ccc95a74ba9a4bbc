#!/usr/bin/env bash
# Runs scripts/install-deps.sh on a PATH of stand-ins for id, dpkg-query, sudo and apt-get, so
# that each case is a machine of its own (root or not, sudo or none, apt-get or none, packages
# there or missing), and checks what it ran, printed and ended with. Nothing is installed.
# Usage: check-install-deps.sh SCRIPT
set -uo pipefail

script=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/cellarithmics-deps.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# A bin folder for one case: the tools the script needs from the system, and the stand-ins.
# uid: what `id -u` says; installed: the packages dpkg-query reports; sudo: none, works or
# refuses; apt: none, or the status that apt-get ends with.
make_machine() {
  local bin=$1 uid=$2 installed=$3 sudo=$4 apt=$5
  mkdir -p "$bin"
  for tool in grep env; do ln -s "$(command -v "$tool")" "$bin/$tool"; done
  printf '#!/bin/bash\n[ "$1" = -u ] && echo %s\n' "$uid" >"$bin/id"
  printf '#!/bin/bash\nfor p in %s; do [ "$p" = "${!#}" ] && { echo "install ok installed"; exit 0; }; done\nexit 1\n' \
    "$installed" >"$bin/dpkg-query"
  case "$sudo" in
    works) printf '#!/bin/bash\necho "sudo $*" >>"%s/sudo.log"\nexec "$@"\n' "$bin" >"$bin/sudo" ;;
    refuses) printf '#!/bin/bash\necho "sudo: a password is required" >&2\nexit 1\n' >"$bin/sudo" ;;
  esac
  if [ "$apt" != none ]; then
    printf '#!/bin/bash\necho "DEBIAN_FRONTEND=${DEBIAN_FRONTEND:-} apt-get $*" >>"%s/apt.log"\nexit %s\n' \
      "$bin" "$apt" >"$bin/apt-get"
  fi
  chmod +x "$bin"/*
}

# The packages named on the printed apt-get install command, its continued lines joined.
printed_packages() {
  sed -e ':a' -e '/\\$/{N;s/\\\n//;ba' -e '}' "$1" |
    sed -n 's/^ *apt-get install --no-install-recommends //p' | tr -s ' ' | sed 's/ $//'
}

test_list=$(bash "$script" --list test)
build_list=$(bash "$script" --list build)
[ -n "$test_list" ] && [ -n "$build_list" ] || fail "--list: no packages for test or build"
first_build=${build_list%% *}

# name | step | uid | installed | sudo | apt | status | apt-get calls, ';' between them
# (* for any list) | what the message says
cases="\
not root and no sudo|test|1000||none|0|1||not root, and sudo is not installed
no apt-get, as root|build|0||works|none|1||this system has no apt-get
sudo that refuses|test|1000||refuses|0|1||sudo apt-get failed with status 1
apt-get that fails|build|0||none|100|1|DEBIAN_FRONTEND= apt-get update -qq|apt-get failed with status 100
not root, with sudo|build|1000|$first_build|works|0|0|DEBIAN_FRONTEND= apt-get update -qq;DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends ${build_list#* }|Installing: ${build_list#* }
as root|test|0||works|0|0|DEBIAN_FRONTEND= apt-get update -qq;DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $test_list|Installing: $test_list
all there, not root|build|1000|$build_list|none|0|0||"
while IFS='|' read -r name step uid installed sudo apt status calls says; do
  bin="$work/$(tr -c 'a-z\n' '_' <<<"$name")"
  make_machine "$bin" "$uid" "$installed" "$sudo" "$apt"
  env -u DEBIAN_FRONTEND PATH="$bin" "$BASH" "$script" "$step" >"$bin/out" 2>&1
  got=$?
  [ "$got" -eq "$status" ] || fail "$name: status $got, not $status: $(cat "$bin/out")"
  ran=$(paste -sd ';' "$bin/apt.log" 2>/dev/null)
  [ "$ran" = "$calls" ] || fail "$name: apt-get ran '$ran', not '$calls'"
  if [ -n "$says" ]; then
    grep -qF -- "$says" "$bin/out" || fail "$name: the output does not say '$says': $(cat "$bin/out")"
  else
    [ ! -s "$bin/out" ] || fail "$name: printed $(cat "$bin/out")"
  fi
  if [ "$uid" -eq 0 ]; then
    [ ! -e "$bin/sudo.log" ] || fail "$name: root ran sudo"
  elif [ -n "$calls" ] && [ "$sudo" = works ]; then
    [ "$(wc -l <"$bin/sudo.log" 2>/dev/null)" = "$(wc -l <"$bin/apt.log")" ] ||
      fail "$name: not every apt-get ran through sudo"
  fi
  if [ "$status" -ne 0 ]; then
    # Every failure tells an administrator the step's whole list and how to install it.
    [ "$(printed_packages "$bin/out")" = "$(bash "$script" --list "$step")" ] ||
      fail "$name: the printed command installs '$(printed_packages "$bin/out")', not the $step list"
    grep -qx '  apt-get update' "$bin/out" || fail "$name: no 'apt-get update' line"
    grep -q 'Debian 12 or Ubuntu 22.04 or later' "$bin/out" || fail "$name: names no system"
  fi
done <<<"$cases"

bash "$script" --list nonsense >/dev/null 2>&1
[ $? -eq 2 ] || fail "an unknown step: status not 2"

if [ "$failures" -gt 0 ]; then
  echo "$failures checks failed" >&2
  exit 1
fi
echo "install-deps.sh: every case installed, stopped or told as expected"
