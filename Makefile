# Wraps the CMake build: `make run`, `make test`, `make bench`.
GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo Ninja || echo "Unix Makefiles")
JOBS := $(shell nproc 2>/dev/null || echo 2)

.PHONY: all run build test bench clean

all: build

build:
	scripts/install-deps.sh build
	cmake -S . -B build/release -G "$(GENERATOR)" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
	cmake --build build/release -j $(JOBS)

run: build
	build/release/cellarithmics

test:
	scripts/install-deps.sh test
	cmake -S . -B build/test -G "$(GENERATOR)" -DCMAKE_BUILD_TYPE=Debug -DCELLARITHMICS_SANITIZE=ON
	cmake --build build/test -j $(JOBS)
	cd build/test && ctest --output-on-failure -j $(JOBS)

bench:
	scripts/install-deps.sh bench
	cmake -S . -B build/bench -G "$(GENERATOR)" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DCELLARITHMICS_BENCHMARKS=ON
	cmake --build build/bench -j $(JOBS)
	build/bench/bench/cellarithmics_bench

clean:
	rm -rf build
