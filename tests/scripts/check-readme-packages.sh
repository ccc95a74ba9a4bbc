#!/usr/bin/env bash
# Checks that the packages the README's opening section tells an administrator to install for
# `make run` and `make test` are the lists that scripts/install-deps.sh installs for its build
# and test steps, which are the only copy of them.
# Usage: check-readme-packages.sh README SCRIPT
set -uo pipefail

readme=$1
script=$2
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# The README up to its first section, its continued lines joined.
opening=$(sed -n '/^## /q;p' "$readme" | sed -e ':a' -e '/\\$/{N;s/\\\n//;ba' -e '}')

for pair in "run build" "test test"; do
  read -r target step <<<"$pair"
  lines=$(grep -E "^apt-get install --no-install-recommends .* # make $target\$" <<<"$opening")
  if [ "$(grep -c . <<<"$lines")" -ne 1 ]; then
    fail "README: not one 'apt-get install ... # make $target' line before its first section"
    continue
  fi
  readme_list=$(sed -E -e 's/^apt-get install --no-install-recommends //' -e 's/ +# make [a-z]+$//' \
    <<<"$lines" | tr -s ' ')
  script_list=$(bash "$script" --list "$step")
  [ "$readme_list" = "$script_list" ] ||
    fail "make $target: the README installs '$readme_list', $script $step installs '$script_list'"
done
grep -qx 'apt-get update' <<<"$opening" || fail "README: no 'apt-get update' before the installs"

if [ "$failures" -gt 0 ]; then
  echo "$failures checks failed" >&2
  exit 1
fi
echo "README: the packages for make run and make test are install-deps.sh's lists"
