#!/usr/bin/env bash
# Installs the Debian packages that a step of the build needs and that are missing.
# Usage: scripts/install-deps.sh build|test|bench|package
set -euo pipefail

build_packages=(g++ cmake ninja-build make libcups2-dev)
# CPack's Debian generator types the staged files with file(1) and computes the package's
# dependencies with dpkg-shlibdeps; the tests build the package too.
package_packages=(dpkg-dev file)
test_packages=(googletest libgtest-dev libvterm-dev pkg-config cups-daemon cups-client
  clang libclang-rt-14-dev clang-format clang-tidy groff-base man-db "${package_packages[@]}")
bench_packages=(libbenchmark-dev)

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
