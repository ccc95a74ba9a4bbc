#!/usr/bin/env bash
# Installs the Debian packages that a step of the build needs and that are missing.
# Usage: scripts/install-deps.sh build|test|bench|package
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

case "${1:-build}" in
  build) wanted=("${build_packages[@]}") ;;
  test) wanted=("${build_packages[@]}" "${test_packages[@]}") ;;
  bench) wanted=("${build_packages[@]}" "${bench_packages[@]}") ;;
  package) wanted=("${build_packages[@]}" "${package_packages[@]}") ;;
  *) echo "usage: $0 build|test|bench|package" >&2; exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed'; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
else
  as_root=(sudo)
fi
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
