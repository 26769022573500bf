# Crownfield: `make run` to play, `make test` to run the tests, `make bench` for the benchmarks.
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
ARGS ?=

.PHONY: run test bench bench-compare deps build-release build-test build-bench build-dev dev tsan fuzz soak pacing format clean web serve-web

deps:
	@bash scripts/install-deps

build-release: deps
	@cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DCROWNFIELD_TESTS=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build build/release -j $(JOBS)

run: build-release
	./build/release/src/app/crownfield $(ARGS)

# The game with the developer panel (Dear ImGui) and its cheats and capture keys: a release build of its
# own under build/dev that a player never gets, started with --developer-tools.
build-dev: deps
	@cmake -S . -B build/dev -DCMAKE_BUILD_TYPE=Release -DCROWNFIELD_TESTS=OFF -DCROWNFIELD_DEVELOPER_TOOLS=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build build/dev -j $(JOBS)

dev: build-dev
	./build/dev/src/app/crownfield --developer-tools $(ARGS)

# Line tables only (-g1): sanitizer reports and debuggers still name files and lines, while the test
# executables, each linking most of the game, stay far smaller on disk and link faster.
build-test: deps
	@cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-g1" -DCROWNFIELD_SANITIZE=ON -DCROWNFIELD_WERROR=ON \
		-DCROWNFIELD_DEVELOPER_TOOLS=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build build/test -j $(JOBS)

# The browser test and the number probe in the tests need the web build, so make test makes it first.
test: build-test web
	cd build/test && ctest --output-on-failure -j $(JOBS)

# The whole suite under ThreadSanitizer (TSAN_FILTER=<regex> runs the matching tests only); like make
# test it makes the web build first, for the browser's tests. Reports from inside Mesa's software renderer
# are suppressed by tests/tsan.supp; any other report fails its test. Configured as the test build is
# (with the developer tools), since the developer tools' tests and the layer check expect them.
TSAN_FILTER ?=
tsan: deps web
	@cmake -S . -B build/tsan -DCMAKE_BUILD_TYPE=Debug -DCROWNFIELD_TSAN=ON -DCROWNFIELD_WERROR=ON \
		-DCROWNFIELD_DEVELOPER_TOOLS=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build build/tsan -j $(JOBS)
	cd build/tsan && TSAN_OPTIONS="suppressions=$(CURDIR)/tests/tsan.supp $(TSAN_OPTIONS)" \
		ctest --output-on-failure -j $(JOBS) -R '$(TSAN_FILTER)'

# The fuzz targets built with clang's libFuzzer (with AddressSanitizer and UBSan), each run for
# FUZZ_SECONDS over its corpus with the formats' dictionary; new inputs go to build/fuzz/fuzz-work,
# crashes to build/fuzz/fuzz-findings. Needs clang and its runtime (installed on demand).
FUZZ_SECONDS ?= 300
FUZZ_TARGETS ?= save_record settings_store level animation_table
fuzz:
	@bash scripts/install-deps fuzz
	@cmake -S . -B build/fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCROWNFIELD_TESTS=OFF \
		-DCROWNFIELD_FUZZ=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build build/fuzz -j $(JOBS) --target $(addprefix fuzz_,$(FUZZ_TARGETS))
	@bash scripts/run-fuzzers build/fuzz $(FUZZ_SECONDS) $(FUZZ_TARGETS)

# SOAK_GAME_HOURS of game time played by the autoplay player on an optimised build that keeps the debug
# checks (the invariants after every frame), with memory watched; then SOAK_KILLS kills during saves.
SOAK_GAME_HOURS ?= 10
SOAK_KILLS ?= 1000
soak: deps
	@cmake -S . -B build/soak -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g" \
		-DCROWNFIELD_WERROR=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build build/soak -j $(JOBS) --target crownfield soak_run crash_consistency
	./build/soak/tests/soak/soak_run --game-hours $(SOAK_GAME_HOURS)
	./build/soak/tests/soak/crash_consistency --game build/soak/src/app/crownfield --kills $(SOAK_KILLS) --seed 1

build-bench: deps
	@cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DCROWNFIELD_TESTS=OFF -DCROWNFIELD_BENCH=ON -DCROWNFIELD_WERROR=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build build/bench -j $(JOBS)

# Every benchmark, then one table: median, growth between sizes, budget and whether it holds.
# BENCH_CPU=<core> pins them to one core; BENCH_REPETITIONS and BENCH_FILTER as in scripts/run-benchmarks.
bench: build-bench
	@bash scripts/run-benchmarks build/bench

# The game plays the default level by itself (seed 1) and draws how it paces: docs/pacing.png, with the
# milestone table in build/release/pacing/milestones.md.
pacing: build-release
	@bash scripts/pacing build/release docs/pacing.png

# The frame-loop, trigger and path workloads beside a peer engine, which only this target installs
# (bench/compare/README.md says what makes each pair fair). BENCH_CPU and BENCH_COMPARE_ROUNDS as in
# scripts/run-bench-compare.
bench-compare: build-bench
	@bash scripts/install-bench-compare-deps
	@bash scripts/run-bench-compare build/bench

format:
	@find src tests bench -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	rm -rf build

# The game for the browser, in build/web/: our page, crownfield.js, crownfield.wasm and crownfield.data
# (the content). The libraries are built for the browser once per machine into build/web-deps/.
WEB_OPT ?= -O2
HOST ?= 127.0.0.1
PORT ?= 8080
export NODE_PATH ?= /usr/share/nodejs

web: deps
	@bash scripts/web-deps
	@emcmake cmake -S . -B build/web-build -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=$(WEB_OPT) -DNDEBUG" \
	  -DCROWNFIELD_TESTS=OFF >/dev/null
	@cmake --build build/web-build -j $(JOBS)

# Serves build/web/ with Python's small web server; HOST=0.0.0.0 opens it to a phone on the same network.
serve-web: web
	@echo "Crownfield in the browser: http://$(HOST):$(PORT)/ (Ctrl-C stops the server)"
	@if [ "$(HOST)" = "0.0.0.0" ]; then for ip in $$(hostname -I); do echo "  on a phone in the same network: http://$$ip:$(PORT)/"; done; fi
	@/usr/bin/python3 -m http.server $(PORT) --bind $(HOST) --directory build/web
