# Set-up, build, run and test on a Debian 12 machine.
PACKAGES := build-essential cmake pkg-config libsdl2-dev libsdl2-ttf-dev \
  libsdl2-image-dev libsdl2-mixer-dev libbox2d-dev nlohmann-json3-dev \
  libboost1.81-dev redis-server libhiredis-dev \
  libcpp-httplib-dev libcurl4-openssl-dev libglm-dev libfontconfig-dev \
  fonts-nanum libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev \
  libtomlplusplus-dev xvfb xauth clang-14 libclang-rt-14-dev \
  desktop-file-utils appstream

PRESET ?= default
BUILD_DIR := build/$(PRESET)
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local

FUZZ_SECONDS ?= 60
FUZZ_TARGETS := $(patsubst fuzz/%.cpp,%,$(wildcard fuzz/*Fuzz.cpp))

.PHONY: deps build test run bench soak asan fuzz install package clean

deps:
	@missing="$$(for p in $(PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || echo $$p; done)"; \
	if [ -z "$$missing" ]; then exit 0; fi; \
	echo "Missing packages:" $$missing; \
	if [ "$$(id -u)" != 0 ]; then \
	  echo "Run as root: apt-get update && apt-get install -y" $$missing; exit 1; \
	fi; \
	apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y $$missing

build: deps
	cmake --preset $(PRESET)
	cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

run: build
	@if [ -n "$$DISPLAY" ] || [ -n "$$WAYLAND_DISPLAY" ]; then \
	  $(BUILD_DIR)/dravel; \
	else \
	  echo "No display found: running headless for 30 seconds (dravel --headless)."; \
	  $(BUILD_DIR)/dravel --headless --seconds 30; \
	fi

# The soak takes up to a quarter of an hour: `make soak` runs it alone. The window's
# start-up is measured under Xvfb.
bench: build
	@for b in $(BUILD_DIR)/bench_*; do \
	  case "$$b" in \
	    */bench_SoakBench) ;; \
	    */bench_WindowBench) xvfb-run -a $$b ;; \
	    *) $$b --benchmark_min_time=0.2 ;; \
	  esac; \
	done

# Two game hours headless (DRAVEL_SOAK_HOURS=H for another length): memory at
# the start and the end.
soak: build
	$(BUILD_DIR)/bench_SoakBench

# The programs, assets, launcher, icons, metadata and the server's systemd unit.
install: build
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

# A Debian package of the same files, installed under /usr.
package: build
	cd $(BUILD_DIR) && cpack -G DEB

asan:
	$(MAKE) test PRESET=asan

# Fuzzes each target for FUZZ_SECONDS with libFuzzer (clang); new inputs
# collect in build/fuzz/corpus, the seeds stay in fuzz/corpus.
fuzz: deps
	cmake --preset fuzz
	cmake --build build/fuzz -j $(JOBS) $(addprefix --target fuzz_,$(FUZZ_TARGETS))
	@for t in $(FUZZ_TARGETS); do \
	  mkdir -p build/fuzz/corpus/$$t; \
	  build/fuzz/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -artifact_prefix=build/fuzz/ build/fuzz/corpus/$$t fuzz/corpus/$$t || exit 1; \
	done

clean:
	rm -rf build
