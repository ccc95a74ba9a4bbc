#!/usr/bin/env bash
# Installs the Debian packages that a step of the build needs and that are missing, as root or
# through sudo. Where it cannot (no apt-get, or neither root nor sudo), or apt-get fails, it
# prints the packages and the apt-get command for an administrator and exits with status 1.
# These lists are the only ones: the README's list of packages is checked against them.
# Usage: scripts/install-deps.sh build|test|bench|package
#        scripts/install-deps.sh --list build|test|bench|package   (the step's packages, one line)
set -euo pipefail

build_packages=(g++ cmake ninja-build make libcups2-dev)
# Version-neutral names, so that a newer Debian brings its own versions. Packages that others
# bring in are not named: GoogleTest's sources come with libgtest-dev, and dpkg-shlibdeps, which
# computes the Debian package's dependencies, with libcups2-dev's dpkg-dev.
# CPack's Debian generator types the staged files with file(1), and lintian checks the package
# against Debian's policy; the tests build and check the package too. The tests read the JSON
# Lines and CSV output back with python3's json and csv modules.
package_packages=(file lintian)
test_packages=(libgtest-dev libvterm-dev pkg-config cups-daemon cups-client python3
  clang libclang-rt-dev clang-format clang-tidy groff-base man-db "${package_packages[@]}")
bench_packages=(libbenchmark-dev strace)

usage() {
  echo "usage: $0 [--list] build|test|bench|package" >&2
  exit 2
}

list_only=false
if [ "${1:-}" = "--list" ]; then
  list_only=true
  shift
fi
step="${1:-build}"
case "$step" in
  build) wanted=("${build_packages[@]}") commands="make run, make build, make install" ;;
  test) wanted=("${build_packages[@]}" "${test_packages[@]}") commands="make test, make style, make fuzz" ;;
  bench) wanted=("${build_packages[@]}" "${bench_packages[@]}") commands="make bench" ;;
  package) wanted=("${build_packages[@]}" "${package_packages[@]}") commands="make package" ;;
  *) usage ;;
esac
if "$list_only"; then
  echo "${wanted[*]}"
  exit 0
fi

missing=()
for package in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed'; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

# Says why the packages could not be installed, what is missing, and the commands that install
# every package of the step (apt-get skips those already there); then ends with status 1.
cannot_install() {
  local line="  apt-get install --no-install-recommends"
  {
    echo "install-deps.sh: cannot install the packages for $commands: $1."
    echo "Missing here: ${missing[*]}"
    echo "On Debian 12 or Ubuntu 22.04 or later, an administrator installs them, as root or"
    echo "through sudo, with:"
    echo "  apt-get update"
    for package in "${wanted[@]}"; do
      if [ $((${#line} + 1 + ${#package})) -gt 94 ]; then
        echo "$line \\"
        line="   "
      fi
      line+=" $package"
    done
    echo "$line"
  } >&2
  exit 1
}

command -v apt-get >/dev/null || cannot_install "this system has no apt-get"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null; then
  as_root=(sudo)
else
  cannot_install "not root, and sudo is not installed"
fi
echo "Installing: ${missing[*]}"
# sudo clears the environment, so the setting goes through env(1) on apt-get's command line.
status=0
"${as_root[@]}" apt-get update -qq || status=$?
if [ "$status" -eq 0 ]; then
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends "${missing[@]}" || status=$?
fi
[ "$status" -eq 0 ] || cannot_install "${as_root[*]:+${as_root[*]} }apt-get failed with status $status"
