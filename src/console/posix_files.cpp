// The file calls of FileServices on a POSIX system.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <random>

#include "console/system_files.h"

namespace quilm::system_files {
namespace {

std::filesystem::path DirectoryOf(const std::filesystem::path& path) {
    const auto parent = path.parent_path();
    return parent.empty() ? std::filesystem::path(".") : parent;
}

std::string RandomSuffix(std::mt19937& random) {
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    std::string suffix(6, ' ');
    for (char& c : suffix) c = kLetters[pick(random)];
    return suffix;
}

// Opened without blocking, so that a pipe without a writer or a reader cannot hang the program
// before it is refused; blocking again from here on.
UniqueFd MadeBlocking(UniqueFd fd, const char* operation, const std::filesystem::path& path) {
    const int flags = ::fcntl(fd.Get(), F_GETFL);
    if (flags < 0 || ::fcntl(fd.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
        FailFromErrno(operation, path);
    return fd;
}

// A descriptor opened without blocking, kept only when it is a regular file, then made blocking.
UniqueFd RegularFileOnly(UniqueFd fd, const char* operation, const std::filesystem::path& path) {
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode))
        FailWithError(S_ISDIR(info.st_mode) ? EISDIR : EINVAL, operation, path);
    return MadeBlocking(std::move(fd), operation, path);
}

NameStatus::Kind KindOf(mode_t mode) {
    if (S_ISREG(mode)) return NameStatus::Kind::RegularFile;
    if (S_ISLNK(mode)) return NameStatus::Kind::Link;
    return NameStatus::Kind::Other;
}

bool MayMakeFilesIn(const std::filesystem::path& folder) {
    return ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

// False, with errno set, when `path` cannot be looked at at all.
bool StatusOf(const std::filesystem::path& path, NameStatus& name) {
    name = {};
    struct stat entry {};
    if (::lstat(path.c_str(), &entry) == 0) {
        name = {KindOf(entry.st_mode), entry.st_uid, entry.st_gid, entry.st_mode, entry.st_nlink};
    } else if (errno != ENOENT) {
        return false;
    }
    const auto folder = DirectoryOf(path);
    struct stat info {};
    if (::stat(folder.c_str(), &info) == 0) {
        name.folderOwner = info.st_uid;
        name.folderMode = info.st_mode;
    }
    name.folderWritable = MayMakeFilesIn(folder);
    return true;
}

// False, with errno set, when a step fails.
bool WrittenFromStart(int fd, std::string_view bytes) {
    off_t offset = 0;
    while (!bytes.empty()) {
        const ssize_t put = ::pwrite(fd, bytes.data(), bytes.size(), offset);
        if (put < 0) return false;
        if (put == 0) {
            errno = ENOSPC;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(put));
        offset += put;
    }
    return true;
}

std::filesystem::path FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::filesystem::path(value) : std::filesystem::path();
}

}  // namespace

uid_t EffectiveUser() noexcept {
    return ::geteuid();
}

}  // namespace quilm::system_files

namespace quilm {

std::vector<std::filesystem::path> SpareDirectoriesFromEnvironment() {
    std::vector<std::filesystem::path> places;
    // A relative $XDG_STATE_HOME is not valid and is passed over.
    if (const auto state = system_files::FromEnvironment("XDG_STATE_HOME"); state.is_absolute()) {
        places.push_back(state / "quilm");
    } else if (const auto home = system_files::FromEnvironment("HOME"); home.is_absolute()) {
        places.push_back(home / ".local" / "state" / "quilm");
    }
    const auto temporary = system_files::FromEnvironment("TMPDIR");
    places.push_back(temporary.empty() ? std::filesystem::path("/tmp") : temporary);
    return places;
}

}  // namespace quilm

namespace quilm::system_files {

UniqueFd OpenForReading(const std::filesystem::path& path) {
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!fd && errno == ENOENT) return fd;
    if (!fd) FailFromErrno("open", path);
    return RegularFileOnly(std::move(fd), "open", path);
}

UniqueFd OpenForAppendingAs(const std::filesystem::path& path, const NameStatus& name) {
    int flags = O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC;
    if (name.kind == NameStatus::Kind::Missing) {
        flags |= O_CREAT | O_EXCL;
    } else if (name.kind == NameStatus::Kind::Link) {
        flags |= O_CREAT;
    } else {
        flags |= O_NOFOLLOW;
    }
    UniqueFd fd(::open(path.c_str(), flags, 0666));
    if (fd) return MadeBlocking(std::move(fd), "open", path);
    if (errno != EEXIST && errno != ELOOP) FailFromErrno("open", path);
    return fd;
}

NameStatus Examine(const std::filesystem::path& path) {
    NameStatus name;
    if (!StatusOf(path, name)) FailFromErrno("examine", path);
    return name;
}

void RefusePlanted(const NameStatus& name, const std::filesystem::path& path, uid_t user) {
    if (IsPlanted(name, user) || PassesPlantedLink(path, user)) FailWithError(EACCES, "open", path);
}

UniqueFd OpenToRewrite(const std::filesystem::path& path, bool followLink) {
    // Never O_TRUNC: nothing changes until the old contents have been copied.
    const int flags = O_RDWR | O_NONBLOCK | O_CLOEXEC | (followLink ? O_CREAT : O_NOFOLLOW);
    UniqueFd fd(::open(path.c_str(), flags, 0666));
    if (!fd) FailFromErrno("open", path);
    return RegularFileOnly(std::move(fd), "open", path);
}

// The name itself is never followed, so whatever stands there only makes the caller try
// another; but the way to its folder may pass a link someone else planted.
UniqueFd CreateNew(const std::filesystem::path& path, mode_t mode, uid_t user) {
    if (PassesPlantedLink(DirectoryOf(path), user)) FailWithError(EACCES, "create", path);
    UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
    if (!fd && errno != EEXIST) FailFromErrno("create", path);
    return fd;
}

void MakeDirectories(const std::filesystem::path& path) {
    std::filesystem::path made;
    for (const auto& part : path) {
        made /= part;
        if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST)
            FailFromErrno("make directory", made);
    }
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) FailFromErrno("make directory", path);
    if (!S_ISDIR(info.st_mode)) FailWithError(ENOTDIR, "make directory", path);
}

UniqueFd CreateTemporaryBeside(const std::filesystem::path& target,
                               std::filesystem::path& temporary) {
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0) {
        // Renaming over a file needs no right to write it, so the right is checked here.
        if (!S_ISREG(info.st_mode))
            FailWithError(S_ISDIR(info.st_mode) ? EISDIR : EINVAL, "create", target);
        if (::access(target.c_str(), W_OK) != 0) FailFromErrno("create", target);
    } else if (errno != ENOENT) {
        FailFromErrno("create", target);
    }
    std::mt19937 random(std::random_device{}());
    const std::string stem = std::string(".").append(target.filename().string()).append(".");
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path candidate = DirectoryOf(target) / (stem + RandomSuffix(random));
        // Mode 0666 lets the umask decide the bits of a new file, as for any file created here.
        UniqueFd fd(::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (fd) {
            temporary = candidate;
            return fd;
        }
        if (errno != EEXIST) FailFromErrno("create", target);
    }
    FailWithError(EEXIST, "create", target);
}

bool IsWritableDirectory(const std::filesystem::path& path) noexcept {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && MayMakeFilesIn(path);
}

std::size_t Read(int fd, char* buffer, std::size_t size) {
    // An interrupted read fails like any other: only a signal to stop breaks off a wait on a
    // slow device, and retrying could wait for ever.
    const ssize_t got = ::read(fd, buffer, size);
    if (got < 0) FailFromErrno("read", "");
    return static_cast<std::size_t>(got);
}

void Write(int fd, std::string_view bytes, const SlowOperationWatch* watch) {
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0) FailFromErrno("write", "");  // EINTR included, as for Read
        if (put == 0) FailWithError(ENOSPC, "write", "");
        bytes.remove_prefix(static_cast<std::size_t>(put));
        // Cut short by a signal, perhaps a stop that would otherwise wait for the device.
        if (!bytes.empty() && watch != nullptr && watch->ShouldGiveUp())
            FailWithError(EINTR, "write", "");
    }
}

void Reserve(int fd, std::size_t size) {
    if (size == 0) return;
    // Beyond the end only, so the file's length and contents stay as they are.
    if (::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size)) == 0) return;
    if (errno == EOPNOTSUPP || errno == ENOSYS) return;  // a file system that cannot promise
    FailFromErrno("reserve space", "");
}

void WriteFromStart(int fd, std::string_view bytes) {
    if (!WrittenFromStart(fd, bytes)) FailFromErrno("write", "");
}

void Truncate(int fd, std::size_t size) {
    if (::ftruncate(fd, static_cast<off_t>(size)) != 0) FailFromErrno("truncate", "");
}

void Sync(int fd) {
    if (::fsync(fd) != 0) FailFromErrno("fsync", "");
}

void Close(UniqueFd fd) {
    // Never retried: the descriptor is released whatever close says.
    if (::close(fd.Release()) != 0) FailFromErrno("close", "");
}

void Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) FailFromErrno("rename", to);
}

void RenameToFreeName(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return;
    // EINVAL: a file system that cannot rename without replacing; ENOSYS: a kernel without it.
    if (errno != EINVAL && errno != ENOSYS) FailFromErrno("rename", to);
    // A new link never replaces either.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return;
    }
    if (errno != EPERM && errno != EOPNOTSUPP) FailFromErrno("rename", to);
    // A file system with neither (no hard links at all): only a plain rename is left.
    Rename(from, to);
}

void SyncDirectory(const std::filesystem::path& path) {
    const UniqueFd dir(::open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir) FailFromErrno("sync directory", path);
    if (::fsync(dir.Get()) != 0) FailFromErrno("sync directory", path);
}

void RemoveQuietly(const std::filesystem::path& path) noexcept {
    if (!path.empty()) ::unlink(path.c_str());
}

}  // namespace quilm::system_files
