# The two set-up commands: `make run` and `make test`. Each installs what is missing first.
MAKEFLAGS += --no-print-directory
JOBS ?= $(shell nproc)
BUILD ?= build
TEST_BUILD ?= build-test
BENCH_BUILD ?= build-bench
RUN_ARGS ?= --frames 150 --development --load-asset sample/art:about.txt

.PHONY: deps build pack run test bench clean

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

test: deps
	@cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=Debug -DHOST_SANITIZE=ON -DHOST_TESTS=ON > /dev/null
	@cmake --build $(TEST_BUILD) -j $(JOBS)
	@cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS)

bench: deps
	@cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DHOST_TESTS=OFF -DHOST_BENCH=ON > /dev/null
	@cmake --build $(BENCH_BUILD) -j $(JOBS)
	@for b in $(BENCH_BUILD)/bin/*_bench; do [ -x "$$b" ] && "$$b"; done

clean:
	rm -rf $(BUILD) $(TEST_BUILD) $(BENCH_BUILD)
