# Wraps the CMake build: `make run`, `make test`, `make bench`, `make install`, `make package`,
# `make fuzz`.
GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo Ninja || echo "Unix Makefiles")
# How many jobs each parallel step runs at once (`make test JOBS=4`): the builds, ctest, the tests
# that build, clang-tidy and the fuzzer's build, which take it from the environment.
JOBS := $(shell nproc 2>/dev/null || echo 2)
# Where `make install` puts the program and its manual page; DESTDIR stages it under a folder.
PREFIX ?= /usr/local
DESTDIR ?=
FUZZ_SECONDS ?= 60

.PHONY: all run build test bench install uninstall package fuzz style clean

all: build

build:
	scripts/install-deps.sh build
	cmake -S . -B build/release -G "$(GENERATOR)" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
	  -DCMAKE_INSTALL_PREFIX="$(PREFIX)"
	cmake --build build/release -j $(JOBS)

run: build
	build/release/cellarithmics

test:
	scripts/install-deps.sh test
	cmake -S . -B build/test -G "$(GENERATOR)" -DCMAKE_BUILD_TYPE=Debug -DCELLARITHMICS_SANITIZE=ON \
	  -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
	cmake --build build/test -j $(JOBS)
	cd build/test && JOBS=$(JOBS) ctest --output-on-failure --no-tests=error -j $(JOBS) \
	  --output-log ctest.log
	JOBS=$(JOBS) scripts/run-tsan-tests.sh $(JOBS)
	JOBS=$(JOBS) scripts/check-style.sh build/test
	JOBS=$(JOBS) scripts/run-fuzzer.sh $(FUZZ_SECONDS) build/test/fuzz.log
	@scripts/test-summary.sh build/test/ctest.log $(FUZZ_SECONDS) build/test/fuzz.log build/tsan/ctest.log

bench:
	scripts/install-deps.sh bench
	cmake -S . -B build/bench -G "$(GENERATOR)" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DCELLARITHMICS_BENCHMARKS=ON
	cmake --build build/bench -j $(JOBS)
	build/bench/bench/cellarithmics_bench

install: build
	DESTDIR="$(DESTDIR)" cmake --install build/release

# Removes what the last `make install` listed in its manifest; the manifest holds the paths
# without DESTDIR, so pass the same DESTDIR as to the install.
uninstall:
	@test -f build/release/install_manifest.txt || \
	  { echo "build/release/install_manifest.txt is missing: nothing was installed from here" >&2; exit 1; }
	@while IFS= read -r file || [ -n "$$file" ]; do \
	  echo "Removing $(DESTDIR)$$file"; rm -f "$(DESTDIR)$$file"; \
	done < build/release/install_manifest.txt

# Builds build/package/cellarithmics_<version>_<arch>.deb for /usr from a release build of its
# own, so that the package never mixes with what `make install` built for PREFIX, and fails
# when lintian finds an error or a warning in it.
package:
	scripts/install-deps.sh package
	cmake -S . -B build/package -G "$(GENERATOR)" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
	rm -f build/package/cellarithmics_*.deb
	cmake --build build/package -j $(JOBS) --target package
	lintian --fail-on error,warning --info build/package/cellarithmics_*.deb

fuzz:
	scripts/install-deps.sh test
	JOBS=$(JOBS) scripts/run-fuzzer.sh $(FUZZ_SECONDS)

# Reports formatting differences and tidy findings; changes no file.
style:
	scripts/install-deps.sh test
	JOBS=$(JOBS) scripts/check-style.sh build/style

clean:
	rm -rf build
