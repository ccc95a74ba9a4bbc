#!/usr/bin/env bash
# Builds the Debian package from a configured build tree with CPack into a temporary folder,
# checks its fields and files and has lintian check it, then installs it into a throwaway dpkg
# root, checks what landed there and removes it again. The machine's own dpkg database and /usr
# are never touched.
# Usage: check-package.sh CPACK CPACK_CONFIG VERSION MAN_PAGE COPYRIGHT LICENSE
set -uo pipefail

cpack=$1
config=$2
version=$3
man_page=$4
copyright=$5
license=$6

work=$(mktemp -d "${TMPDIR:-/tmp}/cellarithmics-package.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
failures=0

# Records one failed check, named by its case, and lets the others run.
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Fails the case when the text does not match the extended regular expression.
expect_match() {
  local case_name=$1 text=$2 pattern=$3
  grep -Eq -- "$pattern" <<<"$text" || fail "$case_name: '$text' does not match /$pattern/"
}

# dpkg on the throwaway root: its own database, no log in /var/log, and no need to be root
# (the files then belong to the user who runs the test). dpkg insists on finding ldconfig and
# start-stop-daemon, which live in sbin folders that a user's PATH often lacks.
root_dpkg() {
  PATH="$PATH:/usr/sbin:/sbin" dpkg --root="$work/root" --log=/dev/null --force-not-root "$@"
}

arch=$(dpkg --print-architecture)
if ! "$cpack" --config "$config" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log" >&2
  fail "cpack: could not build the package"
  exit 1
fi
mapfile -t debs < <(find "$work/out" -maxdepth 1 -name '*.deb' -printf '%f\n')
if [ "${#debs[@]}" -ne 1 ] || [ "${debs[0]}" != "cellarithmics_${version}_${arch}.deb" ]; then
  fail "file name: expected cellarithmics_${version}_${arch}.deb, cpack made: ${debs[*]:-nothing}"
  exit 1
fi
deb="$work/out/${debs[0]}"

# --- Control fields --------------------------------------------------------------------------
while IFS='|' read -r field pattern; do
  expect_match "field $field" "$(dpkg-deb --field "$deb" "$field" | head -n 1)" "$pattern"
done <<EOF_FIELDS
Package|^cellarithmics$
Version|^${version//./\\.}$
Architecture|^${arch}$
Section|^games$
Priority|^optional$
Maintainer|^[^<>]+ <[^<>@ ]+@[^<>@ ]+>$
Description|^[A-Z].{9,78}$
EOF_FIELDS
# An address under a domain kept for examples or tests, or on this machine, reaches nobody while
# it looks as if it might; one with no home is written under .invalid, which says so.
maintainer_host=$(dpkg-deb --field "$deb" Maintainer | sed -nE 's/.*@([^>]*)>$/\1/p')
if [[ $maintainer_host =~ (^|\.)(example(\.(com|net|org))?|test|localhost|localdomain)$ ]]; then
  fail "field Maintainer: $maintainer_host is a placeholder host, not an address"
fi
[ -z "$(dpkg-deb --field "$deb" Homepage)" ] || fail "field Homepage: set, but the program has no home page"
[ "$(dpkg-deb --field "$deb" Description | wc -l)" -ge 2 ] ||
  fail "field Description: no extended description below the summary"

# dpkg-shlibdeps writes each library package with the lowest version the binary needs.
depends=$(dpkg-deb --field "$deb" Depends)
for library in libcups2 libstdc++6 libc6; do
  expect_match "Depends on $library" "$depends" "(^|, )${library//+/\\+} \(>= [^)]+\)(,|$)"
done
# A package built here must install here: each dependency is met by what this machine has.
IFS=',' read -ra clauses <<<"$depends"
for clause in "${clauses[@]}"; do
  if [[ $clause =~ ^\ *([^ ]+)\ \(([<>=]+)\ ([^\)]+)\)\ *$ ]]; then
    name=${BASH_REMATCH[1]} relation=${BASH_REMATCH[2]} wanted=${BASH_REMATCH[3]}
  elif [[ $clause =~ ^\ *([^ ]+)\ *$ ]]; then
    name=${BASH_REMATCH[1]} relation='' wanted=''
  else
    fail "Depends clause '$clause': not of the form 'name (>= version)'"
    continue
  fi
  installed=$(dpkg-query -W -f='${db:Status-Status} ${Version}' "$name" 2>/dev/null)
  if [[ $installed != installed\ * ]]; then
    fail "Depends on $name: not installed on this machine"
  elif [ -n "$relation" ] && ! dpkg --compare-versions "${installed#installed }" "$relation" "$wanted"; then
    fail "Depends on $name ($relation $wanted): this machine has ${installed#installed }"
  fi
done

# --- Files: the program, its gzipped page and its two documents under /usr, owned by root --
contents=$(dpkg-deb --contents "$deb")
files=$(awk '$1 !~ /^d/ { print $1, $2, $6 }' <<<"$contents")
expected_files="-rwxr-xr-x root/root ./usr/games/cellarithmics
-rw-r--r-- root/root ./usr/share/doc/cellarithmics/changelog.gz
-rw-r--r-- root/root ./usr/share/doc/cellarithmics/copyright
-rw-r--r-- root/root ./usr/share/man/man6/cellarithmics.6.gz"
[ "$files" = "$expected_files" ] ||
  fail "files: expected
$expected_files
but the package holds
$files"
while read -r mode owner path; do
  [ "$mode $owner" = "drwxr-xr-x root/root" ] || fail "folder $path: $mode $owner, not drwxr-xr-x root/root"
  [[ $path == ./usr/* ]] || fail "folder $path: outside /usr"
done < <(awk '$1 ~ /^d/ { print $1, $2, $6 }' <<<"$contents")

# --- The copyright file: machine-readable, under the licence that LICENSE grants -------------
copyright_text=$(cat "$copyright")
expect_match "copyright: format" "$(head -n 1 <<<"$copyright_text")" \
  '^Format: https://www\.debian\.org/doc/packaging-manuals/copyright-format/1\.0/$'
files_licence=$(awk 'BEGIN { RS = ""; FS = "\n" } $1 == "Files: *" {
  for (i = 2; i <= NF; i++) if ($i ~ /^License: /) print $i }' <<<"$copyright_text")
[ "$files_licence" = "License: Expat" ] ||
  fail "copyright: the paragraph 'Files: *' says '$files_licence', not 'License: Expat'"
holder=$(sed -n 's/^Copyright (c) //p' "$license")
grep -qxF "Copyright: $holder" <<<"$copyright_text" ||
  fail "copyright: no line 'Copyright: $holder', the holder that $license names"
# The stand-alone Expat paragraph, its lines unindented and its "." lines blank again, is the
# text of LICENSE from "Permission" on.
expat=$(awk 'BEGIN { RS = ""; FS = "\n" } $1 == "License: Expat" && NF > 1 {
  for (i = 2; i <= NF; i++) { line = substr($i, 2); print (line == "." ? "" : line) } }' \
  <<<"$copyright_text")
granted=$(sed -n '/^Permission is hereby granted/,$p' "$license")
[ -n "$expat" ] && [ "$expat" = "$granted" ] ||
  fail "copyright: its 'License: Expat' paragraph is not the text of $license:
$(diff <(echo "$expat") <(echo "$granted"))"

# --- lintian: no error and no warning ------------------------------------------------------
if ! command -v lintian >/dev/null; then
  fail "lintian: not installed (scripts/install-deps.sh package installs it)"
else
  # lintian's remark that it runs as root is no finding about the package.
  lintian --fail-on error,warning --info "$deb" >"$work/lintian.log" 2>&1
  lintian_status=$?
  findings=$(grep -v 'running with root privileges' "$work/lintian.log")
  if [ "$lintian_status" -ne 0 ] || grep -Eq '^[EW]: ' <<<"$findings"; then
    fail "lintian: status $lintian_status:
$findings"
  elif [ -n "$findings" ]; then
    echo "lintian (information only):"
    echo "$findings"
  fi
fi

# --- Installed into a throwaway root -------------------------------------------------------
mkdir -p "$work/root/var/lib/dpkg/info" "$work/root/var/lib/dpkg/updates"
touch "$work/root/var/lib/dpkg/status"
# The throwaway root has no libraries installed; the dependencies were checked above.
if ! root_dpkg --force-depends -i "$deb" >"$work/install.log" 2>&1; then
  cat "$work/install.log" >&2
  fail "dpkg -i into the throwaway root failed"
  exit 1
fi
# Reads the package's state from the throwaway root's database, empty when it has no entry.
root_state() {
  dpkg-query --admindir="$work/root/var/lib/dpkg" -W -f='${db:Status-Status}' cellarithmics 2>/dev/null
}
[ "$(root_state)" = "installed" ] || fail "after dpkg -i the package is '$(root_state)', not installed"
page="$work/root/usr/share/man/man6/cellarithmics.6.gz"
program="$work/root/usr/games/cellarithmics"
docs="$work/root/usr/share/doc/cellarithmics"
gzip -t "$page" 2>/dev/null || fail "man page: $page is not valid gzip"
cmp -s <(gzip -dc "$page" 2>/dev/null) "$man_page" || fail "man page: the installed page is not $man_page"
rendered=$(LC_ALL=C man --warnings=w -l "$page" 2>"$work/man.err")
[ -s "$work/man.err" ] && fail "man page: man -l warns: $(cat "$work/man.err")"
expect_match "man page rendered" "$rendered" "^CELLARITHMICS\(6\) "
[ "$(man -M "$work/root/usr/share/man" -w 6 cellarithmics 2>&1)" = "$page" ] ||
  fail "man page: man -w 6 cellarithmics does not find it under the root's /usr/share/man"
[ -x "$program" ] || fail "program: $program is not executable"
cmp -s "$docs/copyright" "$copyright" || fail "copyright: the installed file is not $copyright"
# The newest changelog entry is the package's own version, signed by the package's maintainer.
changelog=$(gzip -dc "$docs/changelog.gz" 2>/dev/null) || fail "changelog: $docs/changelog.gz is not valid gzip"
expect_match "changelog: first entry" "$(head -n 1 <<<"$changelog")" \
  "^cellarithmics \(${version//./\\.}\) [a-z-]+; urgency=[a-z]+$"
maintainer=$(dpkg-deb --field "$deb" Maintainer)
signed=$(grep -m 1 '^ -- ' <<<"$changelog" | sed -E 's/^ -- (.*)  [A-Z][a-z]{2}, .*$/\1/')
[ "$signed" = "$maintainer" ] ||
  fail "changelog: the first entry is signed by '$signed', the package's maintainer is '$maintainer'"
# With no terminal the program says so and ends with status 1, which shows that it loads and runs.
"$program" </dev/null >"$work/program.out" 2>"$work/program.err"
status=$?
[ "$status" -eq 1 ] || fail "program without a terminal: status $status, not 1"
expect_match "program without a terminal" "$(cat "$work/program.err")" "terminal"

# --- Removed again ---------------------------------------------------------------------------
if ! root_dpkg -r cellarithmics >"$work/remove.log" 2>&1; then
  cat "$work/remove.log" >&2
  fail "dpkg -r from the throwaway root failed"
fi
left=$(find "$work/root/usr" ! -type d 2>/dev/null)
[ -z "$left" ] || fail "removal left files behind: $left"
state=$(root_state)
[ "$state" = "not-installed" ] || [ -z "$state" ] || fail "after dpkg -r the package is '$state', not gone"

if [ "$failures" -gt 0 ]; then
  echo "$failures checks failed" >&2
  exit 1
fi
echo "cellarithmics_${version}_${arch}.deb: fields, files, install and removal as expected"
