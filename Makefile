# Doubledrop: `make run` plays the game, `make test` runs the tests.
# Both install the Debian packages the build needs (when missing), configure and build.
#   make test SANITIZE=1   same with AddressSanitizer and UndefinedBehaviorSanitizer
#   make bench             builds and runs the benchmarks
#   make fuzz              builds the libFuzzer targets (clang) and runs each FUZZ_SECONDS
#   make fuzz-regression   the same targets over their corpora once (-runs=0), as CI does
#   make soak              an hour of game time per mode under the sanitizers (SOAK_MINUTES)
#   make run ARGS="--mode cube"   passes arguments to the game

SANITIZE ?= 0
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
ifeq ($(SANITIZE),1)
BUILD_DIR ?= build-sanitize
CMAKE_FLAGS += -DDOUBLEDROP_SANITIZE=ON
# Leaks inside the desktop's libraries (D-Bus, Mesa) are not ours: see tests/lsan.supp.
export LSAN_OPTIONS ?= suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0
else
BUILD_DIR ?= build
endif

PACKAGES := cmake g++ make pkg-config git \
	libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libepoxy-dev libbullet-dev libglm-dev \
	libstb-dev nlohmann-json3-dev libpcre2-dev libcurl4-openssl-dev \
	libgtest-dev libgmock-dev googletest libbenchmark-dev fonts-dejavu-core \
	xvfb xauth libgl1-mesa-dri libglx-mesa0 libegl-mesa0 mesa-utils \
	clang libclang-rt-14-dev

FUZZ_SECONDS ?= 60
SOAK_MINUTES ?= 60
FUZZ_DIR ?= build-fuzz

.PHONY: all deps configure build run test bench fuzz-build fuzz fuzz-regression soak clean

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
	cmake --build $(BUILD_DIR) -j$(JOBS)

run: build
	./$(BUILD_DIR)/app/doubledrop $(ARGS)

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j$(JOBS) --timeout 600

bench: build
	@for b in $$(find $(BUILD_DIR)/bench -type f -executable -name 'bench_*' | sort); do echo "== $$b"; $$b; done

# The fuzz configuration: its own build folder, clang, Release speed with debug info.
fuzz-build: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDOUBLEDROP_FUZZ=ON
	cmake --build $(FUZZ_DIR) -j$(JOBS) --target fuzzers

fuzz: fuzz-build
	tests/fuzz/run-fuzzers $(FUZZ_DIR) $(FUZZ_SECONDS)

fuzz-regression: fuzz-build
	tests/fuzz/run-fuzzers $(FUZZ_DIR) 0

# The soak runs in the sanitizer build, whatever SANITIZE says.
soak:
	$(MAKE) build SANITIZE=1
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	    tests/soak/run-soak build-sanitize $(SOAK_MINUTES)

clean:
	rm -rf build build-sanitize $(FUZZ_DIR)
