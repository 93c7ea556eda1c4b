# The two commands a person needs: `make play` and `make test`.
JOBS ?= $(shell nproc)

.PHONY: play test bench fuzz deps clean web web-serve web-test web-parity

deps:
	@scripts/install-deps

build/release/build.ninja: CMakeLists.txt CMakePresets.json | deps
	cmake --preset release

build/dev/build.ninja: CMakeLists.txt CMakePresets.json | deps
	cmake --preset dev

play: deps build/release/build.ninja
	cmake --build build/release -j $(JOBS) --target racer
	scripts/play

test: deps build/dev/build.ninja
	cmake --build build/dev -j $(JOBS)
	cd build/dev && ctest --output-on-failure -j $(JOBS)

bench: deps build/release/build.ninja
	cmake --build build/release -j $(JOBS) --target racer_bench
	build/release/racer_bench

# Each parser's fuzz target over its seeds, then FUZZ_SECONDS of fuzzing each.
FUZZ_SECONDS ?= 60
fuzz: deps
	JOBS=$(JOBS) tools/fuzz $(FUZZ_SECONDS)

clean:
	rm -rf build

# The browser build (see README): SDL2 and Bullet built for WebAssembly from Debian's sources first.
web: deps
	JOBS=$(JOBS) scripts/web build

web-serve: web
	scripts/web serve

web-test: web
	scripts/web test

# The node twin's races against the desktop release build's, seeds 0-3 over 3 levels.
web-parity: web build/release/build.ninja
	cmake --build build/release -j $(JOBS) --target racer
	scripts/web parity
