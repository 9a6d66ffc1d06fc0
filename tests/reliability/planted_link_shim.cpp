// Preloaded into the real quilm by a test of shared folders: the first time the program creates a
// name that starts with .LIST1.QLM., a link to $QUILM_TEST_LINK_TARGET is planted at exactly that
// name just before the open goes ahead, as another user of the folder could do between the
// program's choice of a random name and its open.
#undef _FORTIFY_SOURCE  // the fortified open is an inline function of the same name
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

namespace {

bool planted = false;

void PlantOnFirstCreate(int directory, const char* path, int flags) {
    if (planted || path == nullptr || (flags & O_CREAT) == 0) return;
    const char* slash = std::strrchr(path, '/');
    const char* name = slash != nullptr ? slash + 1 : path;
    static constexpr char kPrefix[] = ".LIST1.QLM.";
    if (std::strncmp(name, kPrefix, sizeof kPrefix - 1) != 0) return;
    const char* target = std::getenv("QUILM_TEST_LINK_TARGET");
    if (target == nullptr) return;
    planted = true;
    const int saved = errno;
    ::symlinkat(target, directory, path);
    errno = saved;
}

mode_t ModeAfter(int flags, va_list rest) {
    return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE
               ? static_cast<mode_t>(va_arg(rest, int))
               : 0;
}

}  // namespace

// The two entry points the program creates files through; should it use another, no link is
// planted and the test says so.
extern "C" {

int open(const char* path, int flags, ...) {
    va_list rest;
    va_start(rest, flags);
    const mode_t mode = ModeAfter(flags, rest);
    va_end(rest);
    PlantOnFirstCreate(AT_FDCWD, path, flags);
    using Open = int (*)(const char*, int, ...);
    static const auto real = reinterpret_cast<Open>(::dlsym(RTLD_NEXT, "open"));
    return real(path, flags, mode);
}

int openat(int directory, const char* path, int flags, ...) {
    va_list rest;
    va_start(rest, flags);
    const mode_t mode = ModeAfter(flags, rest);
    va_end(rest);
    PlantOnFirstCreate(directory, path, flags);
    using OpenAt = int (*)(int, const char*, int, ...);
    static const auto real = reinterpret_cast<OpenAt>(::dlsym(RTLD_NEXT, "openat"));
    return real(directory, path, flags, mode);
}

}  // extern "C"
