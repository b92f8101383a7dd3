# The two set-up commands: `make run` and `make test`. Each installs what is missing first.
MAKEFLAGS += --no-print-directory
JOBS ?= $(shell nproc)
BUILD ?= build
TEST_BUILD ?= build-test
REL_BUILD ?= build-rel
BENCH_BUILD ?= build-bench
TSAN_BUILD ?= build-tsan
FUZZ_BUILD ?= build-fuzz
COV_BUILD ?= build-cov
# Seconds each fuzz target runs under `make fuzz`.
FUZZ_TIME ?= 60
# The sample game's tour for about ten seconds (it restarts itself after four), then the last
# frame as the screen shows it and its UI canvases, in build/game/frame.png and gui.png.
RUN_ARGS ?= --frames 300 --fps 30 --development --frame-snapshot frame.png --gui-snapshot gui.png

.PHONY: deps build pack run test bench tsan fuzz chaos sweep coverage clean

deps:
	@bash scripts/install-deps.sh

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DHOST_TESTS=OFF > /dev/null
	@cmake --build $(BUILD) -j $(JOBS)

pack: build
	@if [ -x $(BUILD)/bin/bundle-packer ] && [ -d samples/game ]; then \
	  $(BUILD)/bin/bundle-packer samples/game $(BUILD)/game/StreamingAssets; fi

run: pack
	@mkdir -p $(BUILD)/game/StreamingAssets $(BUILD)/game/PersistentData
	@cd $(BUILD)/game && ../bin/client --streaming StreamingAssets --persistent PersistentData $(RUN_ARGS)

# WERROR=1 (CI) makes every compiler or linker warning fail the build, in both builds (a clean
# build shows them all: ccache replays a cached compile's warnings).
WERROR ?= 0
BUILD_CMD = $(if $(filter 1,$(WERROR)),bash scripts/build-checked.sh,cmake --build)

# PRUNE=1 (CI) removes the sanitizer build once its suite has passed, so that the two builds
# never take disk space at the same time.
PRUNE ?= 0

# The fuzz build's configuration.
FUZZ_CONFIGURE = cmake -S . -B $(FUZZ_BUILD) -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHOST_FUZZ=ON -DHOST_TESTS=OFF > /dev/null

# The suite twice: a Debug build under AddressSanitizer and UBSan, and the optimised build
# without sanitizers that users run (development-only behaviour, allocator reuse and the like
# differ between them). Each also replays every fuzz corpus. Then the fuzz targets are built
# with clang (built only, not run), so that the fuzz build cannot break unseen.
test: deps
	@cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=Debug -DHOST_SANITIZE=ON -DHOST_TESTS=ON > /dev/null
	@$(BUILD_CMD) $(TEST_BUILD) -j $(JOBS)
	@cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS)
	@if [ "$(PRUNE)" = 1 ]; then rm -rf $(TEST_BUILD); fi
	@cmake -S . -B $(REL_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHOST_TESTS=ON > /dev/null
	@$(BUILD_CMD) $(REL_BUILD) -j $(JOBS)
	@cd $(REL_BUILD) && ctest --output-on-failure -j $(JOBS)
	@$(FUZZ_CONFIGURE)
	@$(BUILD_CMD) $(FUZZ_BUILD) --target host_fuzzers -j $(JOBS)
	@if [ "$(PRUNE)" = 1 ]; then rm -rf $(FUZZ_BUILD); fi

# The chaos game for longer than the suite's short fixed run, in the sanitizer build:
# `make chaos SEED=7 STEPS=5000` (VERBOSE=1 logs every failed call with its error;
# START_RESTART=0 leaves out the start script's restart before its first frame).
SEED ?= 72
STEPS ?= 2000
VERBOSE ?=
START_RESTART ?=
chaos: deps
	@cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=Debug -DHOST_SANITIZE=ON -DHOST_TESTS=ON > /dev/null
	@cmake --build $(TEST_BUILD) -j $(JOBS) --target client bundle-packer host_app_client_tests
	@cd $(TEST_BUILD) && CHAOS_SEED=$(SEED) CHAOS_STEPS=$(STEPS) CHAOS_VERBOSE=$(VERBOSE) CHAOS_START_RESTART=$(START_RESTART) ./bin/host_app_client_tests --gtest_filter='Chaos.*'

# The odd-argument sweep and the content sweep for more rounds than the suite's two, in the
# sanitizer build: `make sweep ROUNDS=12` (orders of the odd arguments; pairs of odd field values
# in one component from the third round on), then the round-trip sweep. ONLY=Name narrows them to
# the classes and types whose name contains Name; VERBOSE=1 logs every refusal and every placed
# template.
ONLY ?=
ROUNDS ?= 12
sweep: deps
	@cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=Debug -DHOST_SANITIZE=ON -DHOST_TESTS=ON > /dev/null
	@cmake --build $(TEST_BUILD) -j $(JOBS) --target client bundle-packer host_app_client_tests
	@cd $(TEST_BUILD) && SWEEP_ROUNDS=$(ROUNDS) SWEEP_ONLY=$(ONLY) SWEEP_VERBOSE=$(VERBOSE) ./bin/host_app_client_tests --gtest_filter='Sweep.*:Shards/ContentSweep.*'
	@cd $(TEST_BUILD) && ROUNDTRIP_ONLY=$(ONLY) ROUNDTRIP_VERBOSE=$(VERBOSE) ./bin/host_app_client_tests --gtest_filter='RoundTrip.*'

# The same suite under ThreadSanitizer, for changes to the threaded parts: the connection's
# I/O thread, web requests, posted tasks, the download writer.
tsan: deps
	@cmake -S . -B $(TSAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHOST_TSAN=ON -DHOST_TESTS=ON > /dev/null
	@cmake --build $(TSAN_BUILD) -j $(JOBS)
	@cd $(TSAN_BUILD) && TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" ctest --output-on-failure -j $(JOBS)

# Every fuzz target under libFuzzer with AddressSanitizer and UBSan for FUZZ_TIME seconds each.
# New inputs go to $(FUZZ_BUILD)/corpus/<name>, crash inputs to $(FUZZ_BUILD)/crashes/; keep
# a crash input in fuzz/corpus/<name>/ once it is fixed.
fuzz: deps
	@$(FUZZ_CONFIGURE)
	@cmake --build $(FUZZ_BUILD) --target host_fuzzers -j $(JOBS)
	@mkdir -p $(FUZZ_BUILD)/crashes; failed=""; \
	for b in $(FUZZ_BUILD)/bin/*_fuzz; do \
	  n=$$(basename $$b _fuzz); mkdir -p $(FUZZ_BUILD)/corpus/$$n; \
	  echo "fuzz: $$n for $(FUZZ_TIME) s"; \
	  $$b -max_total_time=$(FUZZ_TIME) -timeout=10 -rss_limit_mb=4096 -max_len=65536 -print_final_stats=1 \
	    -artifact_prefix=$(FUZZ_BUILD)/crashes/$$n- $(FUZZ_BUILD)/corpus/$$n fuzz/corpus/$$n \
	    > $(FUZZ_BUILD)/$$n.log 2>&1 || failed="$$failed $$n"; \
	  grep -E "^stat::(number_of_executed_units|new_units_added)" $(FUZZ_BUILD)/$$n.log | tr '\n' ' '; echo; \
	done; \
	if [ -n "$$failed" ]; then echo "fuzz: failed:$$failed (see $(FUZZ_BUILD)/<name>.log and $(FUZZ_BUILD)/crashes/)"; exit 1; fi

# The product functions bin/client never reaches: the client, the packer and the client-level
# tests with gcov counters in $(COV_BUILD) (unoptimised, no debug information), then the
# client-level tests and the sample tour, then the list in $(COV_BUILD)/coverage/unreached.txt.
# COV_FILTER narrows the tests (a gtest filter). Not part of CI.
COV_JOBS ?= 6
COV_FILTER ?=
coverage: deps
	@cmake -S . -B $(COV_BUILD) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0 -DCMAKE_C_FLAGS_DEBUG=-O0 \
	  -DHOST_COVERAGE=ON -DHOST_TESTS=ON > /dev/null
	@cmake --build $(COV_BUILD) -j $(COV_JOBS) --target client bundle-packer host_app_client_tests
	@python3 scripts/coverage_report.py --build $(COV_BUILD) --jobs $(COV_JOBS) $(if $(COV_FILTER),--filter '$(COV_FILTER)')

bench: deps
	@cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DHOST_TESTS=OFF -DHOST_BENCH=ON > /dev/null
	@cmake --build $(BENCH_BUILD) -j $(JOBS)
	@mkdir -p $(BENCH_BUILD)/results
	@for b in $(BENCH_BUILD)/bin/*_bench; do [ -x "$$b" ] && "$$b" \
	  --benchmark_out=$(BENCH_BUILD)/results/$$(basename $$b).json --benchmark_out_format=json; done
	@python3 bench/summary.py $(BENCH_BUILD)/results/*_bench.json
	@python3 bench/user_figures.py --build $(BENCH_BUILD) --previous bench/user_figures.json \
	  --save $(BENCH_BUILD)/results/user_figures.json

clean:
	rm -rf $(BUILD) $(TEST_BUILD) $(REL_BUILD) $(BENCH_BUILD) $(TSAN_BUILD) $(FUZZ_BUILD) $(COV_BUILD)
