# Set-up, build, tests and play. Every target installs what is missing first.
JOBS ?= $(shell nproc)
BUILD_DIR ?= build
SANITIZE_DIR ?= build-sanitize
export SDL_AUDIODRIVER ?= dummy

.PHONY: deps build test test-sanitize play bench clean

deps:
	@bash scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTURFLINE_WERROR=ON
	cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS) --timeout 600

test-sanitize: deps
	cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
	  -DTURFLINE_WERROR=ON -DTURFLINE_SANITIZE=ON -DTURFLINE_BENCH=OFF
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	cd $(SANITIZE_DIR) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS) --timeout 900

# The window where there is a display; otherwise a headless run of level 1 that says what happened.
play: build
	./$(BUILD_DIR)/turfline play

bench: build
	./$(BUILD_DIR)/turfline_bench

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR)
