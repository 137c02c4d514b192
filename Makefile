# Zelvane: `make play` to play, `make test` to build and run every test.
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

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DZELVANE_WERROR=$(WERROR) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

format:
	@clang-format -i $(SOURCES)

format-check:
	@clang-format --dry-run --Werror $(SOURCES)

lint: configure
	@run-clang-tidy -quiet -p $(BUILD_DIR) $(addprefix $(CURDIR)/,$(filter %.cpp,$(SOURCES))) 2>/dev/null \
	  | grep -E 'warning:|error:' ; test $${PIPESTATUS[0]:-0} -eq 0

bench: build
	@bench/run

clean:
	rm -rf $(BUILD_DIR)
