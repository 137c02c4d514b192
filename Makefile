# Zelvane: `make play` to play, `make test` to build and run every test.
SHELL := bash
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)
# Warnings are errors in CI, where CI=true.
WERROR := $(if $(filter true,$(CI)),ON,OFF)
SOURCES = $(shell git ls-files '*.cpp' '*.hpp' 2>/dev/null)

.PHONY: play test deps configure build format format-check lint bench clean

play: build
	@$(BUILD_DIR)/src/app/zelvane

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS) --timeout 600

deps:
	@scripts/install-deps

# The package check runs on a fresh build folder only; `make deps` runs it at will.
configure:
	@[ -f $(BUILD_DIR)/CMakeCache.txt ] || scripts/install-deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DZELVANE_WERROR=$(WERROR) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

format:
	@clang-format -i $(SOURCES)

format-check:
	@clang-format --dry-run --Werror $(SOURCES)

# clang-tidy over every tracked source, each checked once; prints each finding once and fails
# when there is any, or when clang-tidy itself fails. The fuzz targets are compiled only by a
# clang build of their own, so a configure-only copy of it gives their compile commands.
LINT_DIR = $(BUILD_DIR)/lint
LINT_LOG = $(BUILD_DIR)/lint.log
lint: configure
	@CC=clang CXX=clang++ cmake -S . -B $(LINT_DIR)/fuzz -G Ninja -DZELVANE_FUZZ=ON \
	  -DZELVANE_BUILD_TESTS=OFF -DZELVANE_BUILD_BENCH=OFF >/dev/null
	@scripts/lint-database $(LINT_DIR) $(BUILD_DIR) $(LINT_DIR)/fuzz
	@run-clang-tidy -quiet -j $(JOBS) -p $(LINT_DIR) >$(LINT_LOG) 2>&1; status=$$?; \
	  if sed 's/\x1b\[[0-9;]*m//g' $(LINT_LOG) | grep -E '(warning|error):' | sort -u | grep .; then \
	    exit 1; \
	  fi; \
	  if [ $$status -ne 0 ]; then \
	    echo "lint: clang-tidy failed without a finding; see $(LINT_LOG)" >&2; exit 1; \
	  fi

bench: build
	@bench/server/run --build $(BUILD_DIR)

clean:
	rm -rf $(BUILD_DIR)
