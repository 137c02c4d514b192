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

# clang-tidy over every source; prints each finding once and fails when there is any.
lint: configure
	@run-clang-tidy -quiet -j $(JOBS) -p $(BUILD_DIR) $(addprefix $(CURDIR)/,$(filter %.cpp,$(SOURCES))) \
	  > $(BUILD_DIR)/lint.log 2>&1 || true
	@! sed 's/\x1b\[[0-9;]*m//g' $(BUILD_DIR)/lint.log | grep -E '(warning|error):' | sort -u | grep .

bench: build
	@bench/server/run --build $(BUILD_DIR)

clean:
	rm -rf $(BUILD_DIR)
