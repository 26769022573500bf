# Crownfield: `make run` to play, `make test` to run the tests, `make bench` for the benchmarks.
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
ARGS ?=

.PHONY: run test bench deps build-release build-test build-bench tsan format clean

deps:
	@bash scripts/install-deps

build-release: deps
	@cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DCROWNFIELD_TESTS=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build build/release -j $(JOBS)

run: build-release
	./build/release/src/app/crownfield $(ARGS)

build-test: deps
	@cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DCROWNFIELD_SANITIZE=ON -DCROWNFIELD_WERROR=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build build/test -j $(JOBS)

test: build-test
	cd build/test && ctest --output-on-failure -j $(JOBS)

# The save and task-queue tests under ThreadSanitizer.
tsan: deps
	@cmake -S . -B build/tsan -DCMAKE_BUILD_TYPE=Debug -DCROWNFIELD_TSAN=ON -DCROWNFIELD_WERROR=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build build/tsan -j $(JOBS)
	cd build/tsan && ctest --output-on-failure -j $(JOBS) -R '$(TSAN_FILTER)'

build-bench: deps
	@cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DCROWNFIELD_TESTS=OFF -DCROWNFIELD_BENCH=ON -DCROWNFIELD_WERROR=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build build/bench -j $(JOBS)

# Every benchmark, then one table: median, growth between sizes, budget and whether it holds.
# BENCH_CPU=<core> pins them to one core; BENCH_REPETITIONS and BENCH_FILTER as in scripts/run-benchmarks.
bench: build-bench
	@bash scripts/run-benchmarks build/bench

format:
	@find src tests bench -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
