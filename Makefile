# The two commands: `make run` builds and starts the game, `make test` builds and runs every test; `make check` is
# the quick one.
BUILD_DIR ?= build
RELEASE_DIR ?= build-release
# The sanitizer build (gcc, AddressSanitizer + UndefinedBehaviorSanitizer) and the fuzz build (clang, libFuzzer).
ASAN_DIR ?= build-asan
FUZZ_DIR ?= build-fuzz
# The Windows build (mingw-w64, tested under Wine); it runs the generators of the host build in $(BUILD_DIR).
WINDOWS_DIR ?= build-windows
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
ifeq ($(CI),true)
CMAKE_FLAGS += -DPOKORACER_WERROR=ON
endif

.PHONY: run test check test-sanitizers test-fuzz test-windows windows windows-zip deps build release clean bench package

deps:
	@scripts/install-deps

release: deps
	@cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(RELEASE_DIR) --target pokoracer desktop_files -j $(JOBS)

run:
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "make run: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); run it inside a desktop session."; \
	  exit 1; \
	fi
	@$(MAKE) --no-print-directory release
	@$(RELEASE_DIR)/app/pokoracer

build: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# Every test of the main build, then the unit and integration tests again under the sanitizers (the soak tests,
# the desktop and the install tests are left to the main build), then each fuzz target for a minute, then the
# Windows build's tests under Wine.
test: build
	@ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory test-sanitizers
	@$(MAKE) --no-print-directory test-fuzz
	@$(MAKE) --no-print-directory test-windows

# The quick check: the main build's unit, integration and source checks, in a couple of minutes; the end-to-end,
# soak and install tests and the sanitizer, fuzz and Windows builds are left to `make test`.
check: build
	@ctest --test-dir $(BUILD_DIR) -L '^(unit|integration|checks)$$' --output-on-failure -j $(JOBS)

# $(WINDOWS_DIR)/pokoracer.exe, the release build that ships (stripped, about 1.5 MB), and its tests, cross-built
# with mingw-w64. The generators (embed, rgngen, artgen) and the end-to-end run's X helpers (stacking_order,
# shape_rects) are built for this machine in $(BUILD_DIR) first.
windows: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD_DIR) --target artgen embed rgngen stacking_order shape_rects -j $(JOBS)
	@cmake -S . -B $(WINDOWS_DIR) -G Ninja -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64.cmake \
	  -DCMAKE_BUILD_TYPE=Release -DPOKORACER_HOST_TOOLS=$(abspath $(BUILD_DIR)) $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(WINDOWS_DIR) -j $(JOBS)

# The Windows download, made by every Windows build: $(WINDOWS_DIR)/pokoracer-<version>-windows-x86_64.zip with
# pokoracer.exe and README.txt.
windows-zip: windows
	@ls $(WINDOWS_DIR)/pokoracer-*-windows-x86_64.zip

# The Windows build's unit, integration, soak and end-to-end tests under Wine, in the build's own prefix, with a
# private X server for the toolkit's windows; the prefix's wineserver is ended afterwards, pass or fail.
test-windows: windows
	@status=0; tests/wine/with-xvfb.sh ctest --test-dir $(WINDOWS_DIR) --output-on-failure -j $(JOBS) || status=$$?; \
	  tests/wine/run-under-wine.sh --stop $(WINDOWS_DIR); exit $$status

test-sanitizers: deps
	@cmake -S . -B $(ASAN_DIR) -G Ninja -DPOKORACER_SANITIZE=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(ASAN_DIR) -j $(JOBS)
	@UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir $(ASAN_DIR) -L '^(unit|integration)$$' --output-on-failure -j $(JOBS)

test-fuzz: deps
	@cmake -S . -B $(FUZZ_DIR) -G Ninja -DPOKORACER_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(FUZZ_DIR) --target fuzzers -j $(JOBS)
	@ctest --test-dir $(FUZZ_DIR) -L '^fuzz$$' --output-on-failure -j $(JOBS)

# The Debian package, from the release build: $(RELEASE_DIR)/pokoracer_<version>_<architecture>.deb.
package: release
	@cd $(RELEASE_DIR) && cpack --config CPackConfig.cmake

bench: release
	@cmake --build $(RELEASE_DIR) -j $(JOBS)
	@bench/run-benchmarks $(RELEASE_DIR)

clean:
	@rm -rf $(BUILD_DIR) $(RELEASE_DIR) $(ASAN_DIR) $(FUZZ_DIR) $(WINDOWS_DIR)
