# The commands users type. Everything is built with CMake in build/.
BUILD_DIR ?= build
BUILD_TYPE ?= Release
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
PREFIX ?= /usr/local
DESTDIR ?=

WINDOWS_DIR ?= build-windows
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 300
BENCH_FLAGS ?=
SOAK_KEYS ?= 1000000

.PHONY: all build editor run test bench install uninstall package pictures clean fuzz \
    fuzz-build soak windows windows-test windows-package

all: build

# Everything, the test suites included; turns them on in a build directory that make run,
# install or package configured without them.
build:
	@scripts/ensure-deps.sh test
	@grep -qs '^QUILM_TESTS:BOOL=ON$$' $(BUILD_DIR)/CMakeCache.txt || \
	    cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DQUILM_TESTS=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD_DIR) -j $(JOBS)

# The editor alone, quietly: what it printed is shown only when something fails. The first
# build takes a while, so that one is announced.
editor:
	@scripts/ensure-deps.sh editor
	@[ -x $(BUILD_DIR)/quilm ] || echo "Building the editor in $(BUILD_DIR)/ ..."
	@mkdir -p $(BUILD_DIR)
	@[ -f $(BUILD_DIR)/CMakeCache.txt ] || \
	    cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DQUILM_TESTS=OFF \
	        $(CMAKE_FLAGS) > $(BUILD_DIR)/configure.log 2>&1 || \
	    { cat $(BUILD_DIR)/configure.log; rm -f $(BUILD_DIR)/CMakeCache.txt; exit 1; }
	@cmake --build $(BUILD_DIR) --target quilm -j $(JOBS) > $(BUILD_DIR)/editor.log 2>&1 || \
	    { cat $(BUILD_DIR)/editor.log; exit 1; }

# Starts the editor in the current directory; ARGS are its arguments (ARGS=shop opens SHOP).
run: editor
	@$(BUILD_DIR)/quilm $(ARGS)

# The Windows build's tests follow where mingw-w64 and wine are installed; where they are not,
# what is missing is named.
test: build
	cd $(BUILD_DIR) && ctest --output-on-failure --no-tests=error -j $(JOBS) --timeout 300
	@if scripts/ensure-deps.sh --check windows-test 2>$(BUILD_DIR)/windows-test-needs.txt; then \
	    $(MAKE) --no-print-directory windows-test JOBS=$(JOBS) CMAKE_FLAGS="$(CMAKE_FLAGS)"; \
	else \
	    echo "The Windows build is not tested here:"; sed 's/^/  /' $(BUILD_DIR)/windows-test-needs.txt; \
	fi

# quilm.exe for 64-bit Windows in WINDOWS_DIR/, cross-built with mingw-w64: one static program.
# Warnings are errors there when CMAKE_FLAGS makes them so here.
windows:
	@scripts/ensure-deps.sh windows
	@[ -f $(WINDOWS_DIR)/CMakeCache.txt ] || \
	    cmake -S . -B $(WINDOWS_DIR) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
	        -DCMAKE_BUILD_TYPE=Release -DQUILM_TESTS=OFF $(filter -DQUILM_WERROR=%,$(CMAKE_FLAGS))
	cmake --build $(WINDOWS_DIR) --target quilm -j $(JOBS)

# The core's tests and the console front end's, built for Windows and run under wine with a
# prefix of WINDOWS_DIR's own.
windows-test:
	@scripts/ensure-deps.sh windows-test
	@grep -qs '^QUILM_TESTS:BOOL=ON$$' $(WINDOWS_DIR)/CMakeCache.txt || \
	    cmake -S . -B $(WINDOWS_DIR) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
	        -DCMAKE_BUILD_TYPE=Release -DQUILM_TESTS=ON $(filter -DQUILM_WERROR=%,$(CMAKE_FLAGS))
	cmake --build $(WINDOWS_DIR) -j $(JOBS)
	scripts/run-windows-tests.sh $(WINDOWS_DIR) $(JOBS)

# The fuzz targets, built with clang, libFuzzer, ASan and UBSan, each run FUZZ_SECONDS.
fuzz-build:
	@scripts/ensure-deps.sh fuzz
	cmake -S . -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	    -DQUILM_FUZZ=ON -DQUILM_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build $(FUZZ_DIR) -j $(JOBS)

fuzz: fuzz-build
	scripts/run-fuzzers.sh $(FUZZ_DIR) $(FUZZ_SECONDS)

# SOAK_KEYS random keys through the whole program, its state checked after every key.
soak: build
	QUILM_SOAK_KEYS=$(SOAK_KEYS) $(BUILD_DIR)/tests/reliability/soak_tests --gtest_filter=Soak.* --gtest_brief=1

# Times quilm against nano, vim, dte and mg in a pseudo-terminal; never part of make test.
# BENCH_FLAGS: --markdown prints only the README's table; --runs N, --palette pc, --show-bytes,
# --start-up (the two start-ups alone, quick to run again).
bench: build
	@scripts/ensure-deps.sh bench
	$(BUILD_DIR)/bench/quilm_bench $(BENCH_FLAGS) $(BUILD_DIR)/quilm

# The stripped editor, its manual page, its licence and changelog, its desktop entry and its
# bash completion under PREFIX; DESTDIR stages the tree.
install: editor
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD_DIR) --prefix "$(PREFIX)" --strip

# Removes what make install put under the same PREFIX and DESTDIR.
INSTALLED = bin/quilm share/man/man1/quilm.1.gz share/doc/quilm/copyright \
    share/doc/quilm/changelog.gz share/applications/quilm.desktop \
    share/bash-completion/completions/quilm
uninstall:
	rm -f $(addprefix "$(DESTDIR)$(PREFIX)/,$(addsuffix ",$(INSTALLED)))
	@rmdir "$(DESTDIR)$(PREFIX)/share/doc/quilm" 2>/dev/null || true

# A Debian package of the same files under /usr: BUILD_DIR/quilm_VERSION_ARCH.deb.
package: editor
	@scripts/ensure-deps.sh package
	cd $(BUILD_DIR) && cpack -G DEB
	@if scripts/ensure-deps.sh --check windows 2>/dev/null; then \
	    $(MAKE) --no-print-directory windows-package JOBS=$(JOBS); \
	else \
	    echo "No Windows zip: make windows-package needs mingw-w64 (g++-mingw-w64-x86-64-posix)"; \
	fi

# WINDOWS_DIR/quilm-VERSION-windows-x64.zip: quilm.exe, the README and the licence.
windows-package: windows
	cd $(WINDOWS_DIR) && cpack -G ZIP

# Pictures of the title, main, help and setup screens for the README, drawn from the program's
# own screen: run again whenever a screen changes.
pictures: build
	$(BUILD_DIR)/tools/quilm_pictures docs

clean:
	rm -rf $(BUILD_DIR)
