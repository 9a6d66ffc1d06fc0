#!/usr/bin/env bash
# Makes sure what a make target needs is here, by looking for the tools and libraries
# themselves, so that any distribution will do:
#
#   scripts/ensure-deps.sh [--check] editor|test|bench|fuzz|package|package-check|windows|
#                              windows-test|ci
#
# Nothing is printed when everything is here. When something is missing and this is Debian
# run as root, the Debian packages that hold it are installed; otherwise the missing things are
# named, with the Debian packages that hold them, and the script fails. --check never installs:
# it only names what is missing, and fails.
set -euo pipefail

install=yes
if [ "${1:-}" = --check ]; then
    install=no
    shift
fi
purpose=${1:-test}

have_command() { command -v "$1" >/dev/null 2>&1; }
# Administration tools live in sbin, which an ordinary user's PATH often leaves out.
have_admin_command() { have_command "$1" || [ -x "/usr/sbin/$1" ] || [ -x "/sbin/$1" ]; }
have_library() { have_command pkg-config && pkg-config --exists "$1"; }
have_file() { [ -f "$1" ]; }
have_compiler() { have_command c++ || have_command g++ || have_command clang++; }
have_terminfo() {
    local dir
    for dir in /etc/terminfo /lib/terminfo /usr/share/terminfo /usr/lib/terminfo; do
        [ -e "$dir/${1:0:1}/$1" ] && return 0
    done
    return 1
}
# Links a fuzz target, so the compiler and its fuzzer runtime are both proven.
have_libfuzzer() {
    have_command clang++ || return 1
    local target='extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }'
    clang++ -x c++ -fsanitize=fuzzer -o /dev/null - <<<"$target" >/dev/null 2>&1
}
have_wine64() { have_command wine64 || [ -x /usr/lib/wine/wine64 ]; }
have_googletest_sources() { [ -f /usr/src/googletest/CMakeLists.txt ]; }
have_cups_backend() { [ -x "/usr/lib/cups/backend/$1" ] || [ -x "/usr/libexec/cups/backend/$1" ]; }

# Each need: what it is called, the check that finds it, the Debian package that holds it.
needs=()
need() { needs+=("$1|$2|$3"); }

need_editor() {
    need "cmake" "have_command cmake" cmake
    need "a C++ compiler (c++)" "have_compiler" g++
    need "make" "have_command make" make
    need "pkg-config" "have_command pkg-config" pkg-config
    need "ncursesw headers and library (pkg-config ncursesw)" "have_library ncursesw" \
        libncurses-dev
}

need_tests() {
    need_editor
    need "GoogleTest (pkg-config gtest)" "have_library gtest" libgtest-dev
    # The frame encoder's bytes are replayed in an independent terminal, for many terminal types.
    need "libvterm (pkg-config vterm)" "have_library vterm" libvterm-dev
    need "the terminfo entry xterm-direct" "have_terminfo xterm-direct" ncurses-term
    need "tmux" "have_command tmux" tmux
    # A multiplexer without an alternate screen, where the screen quilm leaves stays in view.
    need "GNU screen" "have_command screen" screen
    need "groff" "have_command groff" groff-base
    need "mandoc" "have_command mandoc" mandoc
    need "bash-completion" "have_file /usr/share/bash-completion/bash_completion" bash-completion
    need "python3" "have_command python3" python3
    need "setpriv" "have_command setpriv" util-linux
    # Save keeps a list's access control list: the checks set one with setfacl.
    need "setfacl" "have_command setfacl" acl
    # The printing checks run a spooler of their own.
    need "cupsd" "have_admin_command cupsd" cups-daemon
    need "lp" "have_command lp" cups-client
    need "lpstat" "have_command lpstat" cups-client
    need "lpadmin" "have_admin_command lpadmin" cups-client
    need "cupsreject" "have_admin_command cupsreject" cups-client
    need "the CUPS socket backend" "have_cups_backend socket" cups
    # On Debian the package that make package builds is checked too.
    if [ -f /etc/debian_version ]; then
        need "dpkg-shlibdeps" "have_command dpkg-shlibdeps" dpkg-dev
    fi
}

# What a distribution checks a package with.
need_package_check() {
    need "lintian" "have_command lintian" lintian
    need "hardening-check" "have_command hardening-check" devscripts
    need "desktop-file-validate" "have_command desktop-file-validate" desktop-file-utils
}

# quilm.exe, cross-built: the build tools and the mingw-w64 compiler with POSIX threads, which
# std::thread needs.
need_windows() {
    need "cmake" "have_command cmake" cmake
    need "make" "have_command make" make
    need "the mingw-w64 C++ compiler (x86_64-w64-mingw32-g++-posix)" \
        "have_command x86_64-w64-mingw32-g++-posix" g++-mingw-w64-x86-64-posix
}

# Its tests run under wine, whose 64-bit loader is a package of its own; GoogleTest is built for
# Windows from Debian's sources of it; the end-to-end test runs quilm.exe in tmux.
need_windows_tests() {
    need_windows
    need "wine" "have_command wine" wine
    need "wine's 64-bit loader (wine64)" "have_wine64" wine64
    need "GoogleTest's sources (/usr/src/googletest)" "have_googletest_sources" googletest
    need "tmux" "have_command tmux" tmux
}

case "$purpose" in
    editor) need_editor ;;
    windows) need_windows ;;
    windows-test) need_windows_tests ;;
    test) need_tests ;;
    bench)
        need_tests
        # The peers quilm is compared with.
        need "nano" "have_command nano" nano
        need "vim" "have_command vim" vim
        need "dte" "have_command dte" dte
        need "mg" "have_command mg" mg
        ;;
    fuzz)
        need_editor
        need "clang++" "have_command clang++" clang
        need "libFuzzer (clang++ -fsanitize=fuzzer)" "have_libfuzzer" libclang-rt-dev
        ;;
    ci)
        # Beside what make test needs: the second compiler, its fuzzer runtime, the formatter,
        # and the package checks.
        need_tests
        need_package_check
        need "clang++" "have_command clang++" clang
        need "libFuzzer (clang++ -fsanitize=fuzzer)" "have_libfuzzer" libclang-rt-dev
        need "clang-format" "have_command clang-format" clang-format
        need_windows_tests
        ;;
    package)
        need_editor
        need "dpkg-shlibdeps" "have_command dpkg-shlibdeps" dpkg-dev
        ;;
    package-check) need_package_check ;;
    *)
        echo "ensure-deps.sh: unknown purpose \"$purpose\" (editor, test, bench, fuzz, package," \
            "package-check, windows, windows-test, ci)" >&2
        exit 2
        ;;
esac

# Fills `missing` and `packages` with what is not here.
find_missing() {
    missing=()
    packages=()
    local entry name check package
    for entry in "${needs[@]}"; do
        IFS='|' read -r name check package <<<"$entry"
        $check && continue
        missing+=("$name")
        [[ " ${packages[*]} " == *" $package "* ]] || packages+=("$package")
    done
}

find_missing
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$install" = yes ] && [ "$EUID" -eq 0 ] && [ -f /etc/debian_version ] && have_command apt-get; then
    echo "Installing: ${packages[*]}"
    export DEBIAN_FRONTEND=noninteractive
    # Another install may hold the lock for a while; wait for it rather than fail.
    apt=(apt-get -qq -o DPkg::Lock::Timeout=300)
    "${apt[@]}" update
    "${apt[@]}" install -y "${packages[@]}" >/dev/null
    find_missing
    [ ${#missing[@]} -eq 0 ] && exit 0
fi

{
    echo "make $purpose needs what is not here:"
    printf '  %s\n' "${missing[@]}"
    echo "On Debian or Ubuntu: sudo apt-get install ${packages[*]}"
    echo "Elsewhere, install the same from your distribution's packages."
} >&2
exit 1
