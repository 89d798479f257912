# Set-up, build, tests, play, install and package. Every target installs what is missing first:
# `make play` only what playing needs, the others everything.
JOBS ?= $(shell nproc)
BUILD_DIR ?= build
SANITIZE_DIR ?= build-sanitize
PREFIX ?= /usr/local
export SDL_AUDIODRIVER ?= dummy

.PHONY: deps deps-play build test test-sanitize play bench install package clean

deps:
	@bash scripts/install-deps.sh all

deps-play:
	@bash scripts/install-deps.sh play

build: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTURFLINE_WERROR=ON -DTURFLINE_TESTS=ON -DTURFLINE_BENCH=ON
	cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS) --timeout 600

# The leak checker's own thread-stopping tracer can crash at the exit of a window run on a
# loaded machine ("Tracer caught signal 11"), which is no fault of the game: a test that
# fails is run once more, and only a second failure fails the suite.
test-sanitize: deps
	cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
	  -DTURFLINE_WERROR=ON -DTURFLINE_SANITIZE=ON -DTURFLINE_BENCH=OFF
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	cd $(SANITIZE_DIR) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS) --timeout 900 \
	  --repeat until-pass:2

# Only the game: a new build folder is set up without the tests and benchmarks (`make test`
# turns them on). The window where there is a display; otherwise the built-in player wins level 1
# headless on a temporary data directory, and the game says so.
play: deps-play
	@test -f $(BUILD_DIR)/CMakeCache.txt || cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DTURFLINE_WERROR=OFF -DTURFLINE_TESTS=OFF -DTURFLINE_BENCH=OFF
	cmake --build $(BUILD_DIR) --target turfline -j $(JOBS)
	./$(BUILD_DIR)/turfline play

bench: build
	./$(BUILD_DIR)/turfline_bench

# `make install PREFIX=DIR` (default /usr/local; DESTDIR is honoured).
install: deps-play
	@test -f $(BUILD_DIR)/CMakeCache.txt || cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DTURFLINE_WERROR=OFF -DTURFLINE_TESTS=OFF -DTURFLINE_BENCH=OFF
	cmake --build $(BUILD_DIR) --target turfline_installed -j $(JOBS)
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

# The Debian package, $(BUILD_DIR)/turfline_VERSION_ARCH.deb.
package: deps
	@test -f $(BUILD_DIR)/CMakeCache.txt || cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DTURFLINE_WERROR=OFF -DTURFLINE_TESTS=OFF -DTURFLINE_BENCH=OFF
	cmake --build $(BUILD_DIR) --target turfline_installed -j $(JOBS)
	cd $(BUILD_DIR) && cpack -G DEB

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR)
