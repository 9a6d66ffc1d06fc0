# The commands users type. Everything is built with CMake in build/.
BUILD_DIR ?= build
BUILD_TYPE ?= Release
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
PREFIX ?= /usr/local
DESTDIR ?=

FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 300
SOAK_KEYS ?= 1000000

.PHONY: all build run test bench install pictures clean deps fuzz fuzz-build soak

all: build

deps:
	@scripts/ensure-deps.sh

$(BUILD_DIR)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_FLAGS)

build: deps $(BUILD_DIR)/CMakeCache.txt
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/quilm

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS) --timeout 300

# The fuzz targets, built with clang, libFuzzer, ASan and UBSan, each run FUZZ_SECONDS.
fuzz-build:
	@scripts/ensure-deps.sh clang libclang-rt-dev
	cmake -S . -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	    -DQUILM_FUZZ=ON -DQUILM_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build $(FUZZ_DIR) -j $(JOBS)

fuzz: fuzz-build
	scripts/run-fuzzers.sh $(FUZZ_DIR) $(FUZZ_SECONDS)

# SOAK_KEYS random keys through the whole program, its state checked after every key.
soak: build
	QUILM_SOAK_KEYS=$(SOAK_KEYS) $(BUILD_DIR)/tests/reliability/soak_tests --gtest_filter=Soak.* --gtest_brief=1

# Times quilm against nano in a pseudo-terminal; never part of make test.
bench: build
	@scripts/ensure-deps.sh nano
	$(BUILD_DIR)/bench/quilm_bench $(BUILD_DIR)/quilm nano

# The editor and its manual page under PREFIX; DESTDIR stages the whole tree for packaging.
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD_DIR) --prefix "$(PREFIX)"

# Pictures of the title, main, help and setup screens for the README, drawn from the program's
# own screen: run again whenever a screen changes.
pictures: build
	$(BUILD_DIR)/tools/quilm_pictures docs

clean:
	rm -rf $(BUILD_DIR)
