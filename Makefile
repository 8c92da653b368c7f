# The two commands: `make run` builds and starts the game, `make test` builds and runs every test.
BUILD_DIR ?= build
RELEASE_DIR ?= build-release
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
ifeq ($(CI),true)
CMAKE_FLAGS += -DPOKORACER_WERROR=ON
endif

.PHONY: run test deps build release clean bench package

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

test: build
	@ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

# The Debian package, from the release build: $(RELEASE_DIR)/pokoracer_<version>_<architecture>.deb.
package: release
	@cd $(RELEASE_DIR) && cpack --config CPackConfig.cmake

bench: release
	@cmake --build $(RELEASE_DIR) -j $(JOBS)
	@bench/run-benchmarks $(RELEASE_DIR)

clean:
	@rm -rf $(BUILD_DIR) $(RELEASE_DIR)
