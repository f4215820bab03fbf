# Doubledrop: `make run` plays the game, `make test` runs the tests.
# Both install the Debian packages the build needs (when missing), configure and build.
#   make test SANITIZE=1   the tests with AddressSanitizer and UndefinedBehaviorSanitizer
#   make tsan              the tests labelled tsan with ThreadSanitizer (same as make test TSAN=1)
#   make release           a Release build of everything (build-release/)
#   make clang             a clang Debug build of everything (build-clang/)
#   make format-check      clang-format over every tracked C++ file, changing nothing
#   make bench             builds and runs the benchmarks
#   make soak-kill         kills the game 1,000 times while it saves and checks every archive
#   make package           the Debian package and its debug symbols
#                          (build-package/package/doubledrop{,-dbgsym}_<version>_<arch>.deb)
#   make package-check     lintian, the package unpacked into a scratch root and played there,
#                          its symbols resolved, then package-repro
#   make package-repro     two clean clones packed in two folders: the packages must be the same
#   make fuzz              builds the libFuzzer targets (clang), runs each FUZZ_SECONDS, JOBS at once
#   make fuzz-regression   the same targets over their corpora once (-runs=0)
#   make soak              an hour of game time per mode under the sanitizers and once more for
#                          memory (SOAK_MINUTES), then the kill test (KILLS)
#   make run ARGS="--mode cube"   passes arguments to the game
# Every build treats warnings as errors. .ci/run calls the targets above, one a stage.

SHELL := /bin/bash
.SHELLFLAGS := -eo pipefail -c

SANITIZE ?= 0
TSAN ?= 0
CLANG ?= 0
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

ifeq ($(SANITIZE),1)
BUILD_DIR ?= build-sanitize
CMAKE_FLAGS += -DDOUBLEDROP_SANITIZE=ON
BENCH ?= 0
# Mesa's software renderer draws with worker threads; one still winding down when the leak check
# stops the world at exit can crash LeakSanitizer's own tracer ("Tracer caught signal 11"), a
# known intermittent fault of LeakSanitizer that is no leak. The display tests draw just as well
# on one thread.
TEST_ENV := LP_NUM_THREADS=0
endif
ifeq ($(TSAN),1)
BUILD_DIR ?= build-tsan
CMAKE_FLAGS += -DDOUBLEDROP_TSAN=ON
BENCH ?= 0
# Only the programs whose tests carry the label, and only those tests.
BUILD_TARGET := --target tsan_tests
CTEST_SELECT := -L tsan
endif
ifeq ($(CLANG),1)
BUILD_DIR ?= build-clang
CMAKE_FLAGS += -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld \
	-DCMAKE_SHARED_LINKER_FLAGS=-fuse-ld=lld -DCMAKE_MODULE_LINKER_FLAGS=-fuse-ld=lld
endif
BUILD_DIR ?= build
BENCH ?= 1
CMAKE_FLAGS += -DDOUBLEDROP_BENCHMARKS=$(if $(filter 1,$(BENCH)),ON,OFF)

# Display tests need an X server: without one, the tests run inside a virtual one.
XVFB := $(if $(DISPLAY),,xvfb-run -a -s "-screen 0 1280x1024x24")

PACKAGES := cmake g++ make pkg-config git \
	libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libepoxy-dev libbullet-dev libglm-dev \
	libstb-dev nlohmann-json3-dev libpcre2-dev libcurl4-openssl-dev libboost-stacktrace-dev \
	libfluidsynth-dev fluid-soundfont-gm libvorbis-dev \
	libgtest-dev libgmock-dev googletest libbenchmark-dev fonts-dejavu-core \
	xvfb xauth libgl1-mesa-dri libglx-mesa0 libegl-mesa0 mesa-utils python3 \
	dpkg-dev file desktop-file-utils appstream groff-base \
	gettext libfontconfig-dev fonts-droid-fallback
# The clang build and the format check.
CLANG_PACKAGES := clang lld clang-format
ifeq ($(CLANG),1)
PACKAGES += $(CLANG_PACKAGES)
endif
# libFuzzer's runtime comes with clang's runtime libraries.
FUZZ_PACKAGES := clang libclang-rt-14-dev

FUZZ_SECONDS ?= 60
SOAK_MINUTES ?= 60
FUZZ_DIR ?= build-fuzz

.PHONY: all deps configure build run test tsan release clang format-check bench soak-kill \
	package package-check package-repro fuzz-build fuzz fuzz-regression soak clean

all: build

deps:
	@missing=$$(for p in $(PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = "0" ]; then \
	    echo "Installing missing packages:" $$missing; \
	    DEBIAN_FRONTEND=noninteractive apt-get update -qq && \
	    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	  else \
	    echo "These Debian packages are missing:" $$missing; \
	    echo "Install them with:"; \
	    echo "  sudo apt-get install -y $$missing"; \
	    exit 1; \
	  fi; \
	fi

configure: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD_DIR) -j$(JOBS) $(BUILD_TARGET)

run: build
	./$(BUILD_DIR)/app/doubledrop $(ARGS)

# A test that skips has not run: the run fails if any did (the display tests get their display
# from xvfb-run). A selection that holds no test passes, and says so.
test: build
	@cd $(BUILD_DIR); \
	total=$$(ctest -N $(CTEST_SELECT) | sed -n 's/^Total Tests: //p'); \
	if [ "$$total" = 0 ]; then \
	  echo "ctest $(CTEST_SELECT) selected no test in $(BUILD_DIR): nothing to run"; exit 0; \
	fi; \
	$(TEST_ENV) $(XVFB) ctest --output-on-failure -j$(JOBS) --timeout 600 $(CTEST_SELECT) 2>&1 | tee ctest-output.txt; \
	if grep -q '(Skipped)$$' ctest-output.txt; then \
	  echo "These tests skipped; every test must run:"; grep '(Skipped)$$' ctest-output.txt; exit 1; \
	fi

tsan:
	$(MAKE) test TSAN=1

release:
	$(MAKE) build BUILD_TYPE=Release BUILD_DIR=build-release

# Debug: the GCC stages build RelWithDebInfo and Release, so every build type is checked once.
clang:
	$(MAKE) build CLANG=1 BUILD_TYPE=Debug

format-check:
	@$(MAKE) --no-print-directory deps PACKAGES="$(CLANG_PACKAGES) git"
	@files=$$(git ls-files '*.h' '*.hpp' '*.cpp' '*.cc'); \
	clang-format --dry-run -Werror $$files; \
	echo "clang-format: $$(echo $$files | wc -w) files formatted"

bench: build
	@for b in $$(find $(BUILD_DIR)/bench -type f -executable -name 'bench_*' | sort); do echo "== $$b"; $$b; done

KILLS ?= 1000
soak-kill: build
	python3 tests/kill/kill_saves.py --exe $(BUILD_DIR)/app/doubledrop --kills $(KILLS)

# The Debian package (tools/make-deb.sh, from packaging/): a build folder of its own with Debian's
# hardening flags, the folder's own path mapped out of everything compiled (dpkg-buildflags'
# -ffile-prefix-map) and a build id on every binary; the executable goes to games/, the tests stay
# out of the default target. SOURCE_DATE_EPOCH is the last commit's time, so the same commit packs
# to the same bytes from any folder at any time.
PACKAGE_BUILD_DIR ?= build-package
PACKAGE_DIR := $(PACKAGE_BUILD_DIR)/package
PACKAGE_CHECK_PACKAGES := lintian gdb
export DEB_BUILD_MAINT_OPTIONS := hardening=+all
package: deps
	export SOURCE_DATE_EPOCH=$$(git log -1 --format=%ct); \
	link="$$(dpkg-buildflags --get LDFLAGS) -Wl,--build-id=sha1"; \
	cmake -S . -B $(PACKAGE_BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DDOUBLEDROP_BENCHMARKS=OFF -DDOUBLEDROP_TESTS_IN_ALL=OFF -DDOUBLEDROP_INSTALL_BINDIR=games \
	    "-DCMAKE_CXX_FLAGS=$$(dpkg-buildflags --get CXXFLAGS) $$(dpkg-buildflags --get CPPFLAGS)" \
	    "-DCMAKE_EXE_LINKER_FLAGS=$$link" "-DCMAKE_SHARED_LINKER_FLAGS=$$link" \
	    "-DCMAKE_MODULE_LINKER_FLAGS=$$link"; \
	cmake --build $(PACKAGE_BUILD_DIR) -j$(JOBS); \
	tools/make-deb.sh $(PACKAGE_BUILD_DIR) $(PACKAGE_DIR)

# The package as a packager checks it: lintian on both packages (no error, no warning), then
# unpacked into a fresh scratch root (never the machine's own /usr) with what it links from its
# dependencies, and checked there as installed (it runs and reads its own assets; desktop files,
# man page); stripped, with a crash address resolved from the dbgsym package; no build path in
# any file; runtime dependencies only. Then the reproducibility check (package-repro).
package-check: package
	@$(MAKE) --no-print-directory deps PACKAGES="$(PACKAGE_CHECK_PACKAGES)"
	tools/check-package.sh $(PACKAGE_DIR) $(PACKAGE_BUILD_DIR)
	$(MAKE) --no-print-directory package-repro

# Two clean clones of the last commit in two folders of different names, packed one after the
# other (different times, umask and time zone), whose packages must be the same bytes.
REPRO_DIR ?= /tmp/doubledrop-repro
package-repro:
	tools/check-reproducible.sh $(REPRO_DIR)

# The fuzz configuration: its own build folder, clang, optimised with debug info.
fuzz-build:
	@$(MAKE) --no-print-directory deps PACKAGES="$(PACKAGES) $(FUZZ_PACKAGES)"
	cmake -S . -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	    -DDOUBLEDROP_FUZZ=ON -DDOUBLEDROP_BENCHMARKS=OFF
	cmake --build $(FUZZ_DIR) -j$(JOBS) --target fuzzers

fuzz: fuzz-build
	FUZZ_JOBS=$(JOBS) tests/fuzz/run-fuzzers $(FUZZ_DIR) $(FUZZ_SECONDS)

fuzz-regression: fuzz-build
	tests/fuzz/run-fuzzers $(FUZZ_DIR) 0

# The soak: the sanitizer build for reports and bodies off the board, the plain build for memory
# (see tests/soak/run-soak); then the long kill test.
soak:
	$(MAKE) build SANITIZE=1
	SOAK_MAX_GROWTH_KIB=off tests/soak/run-soak build-sanitize $(SOAK_MINUTES)
	$(MAKE) build SANITIZE=0
	tests/soak/run-soak build $(SOAK_MINUTES)
	$(MAKE) soak-kill SANITIZE=0

clean:
	rm -rf build build-sanitize build-tsan build-release build-clang build-package $(FUZZ_DIR)
