// POSIX file operations, each counted for fault injection and failing with FileFailure.
#include "console/file_services.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

namespace quilm {
namespace {

[[noreturn]] void Fail(const char* operation, const std::filesystem::path& path) {
    std::string message = operation;
    if (!path.empty()) message.append(" ").append(path.string());
    throw FileFailure(message + ": " + std::strerror(errno));
}

[[noreturn]] void FailWith(int error, const char* operation, const std::filesystem::path& path) {
    errno = error;
    Fail(operation, path);
}

std::filesystem::path DirectoryOf(const std::filesystem::path& path) {
    const auto parent = path.parent_path();
    return parent.empty() ? std::filesystem::path(".") : parent;
}

// As many links as the system itself follows before it gives up with ELOOP.
constexpr int kMostLinksFollowed = 40;

std::string RandomSuffix(std::mt19937& random) {
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    std::string suffix(6, ' ');
    for (char& c : suffix) c = kLetters[pick(random)];
    return suffix;
}

}  // namespace

FileServices::FileServices(std::filesystem::path workingDirectory)
    : workingDirectory_(std::move(workingDirectory)) {}

std::filesystem::path FileServices::Resolve(const std::filesystem::path& name) const {
    return name.is_absolute() ? name : workingDirectory_ / name;
}

void FileServices::FailOperation(long n) {
    failAt_ = n;
    operations_ = 0;
}

void FileServices::Count(const char* operation) {
    ++operations_;
    if (failAt_ > 0 && operations_ == failAt_) {
        errno = EIO;
        throw FileFailure(std::string(operation) + ": injected failure");
    }
}

int FileServices::OpenForReading(const std::filesystem::path& path) {
    Count("open");
    // Non-blocking, so that a pipe without a writer cannot hang the program before it is refused.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) Fail("open", path);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        FailWith(S_ISDIR(info.st_mode) ? EISDIR : EINVAL, "open", path);
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        Fail("open", path);
    }
    return fd;
}

int FileServices::OpenForAppending(const std::filesystem::path& path) {
    Count("open");
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0) Fail("open", path);
    return fd;
}

std::filesystem::path FileServices::FollowLinks(const std::filesystem::path& path) {
    Count("follow links");
    std::filesystem::path current = path;
    for (int followed = 0; followed <= kMostLinksFollowed; ++followed) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0) {
            if (errno == ENOENT) return current;  // a new file, or the missing end of a link
            Fail("follow links", current);
        }
        if (!S_ISLNK(info.st_mode)) return current;
        std::string target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1,
                           '\0');
        const ssize_t length = ::readlink(current.c_str(), target.data(), target.size());
        if (length < 0) Fail("follow links", current);
        if (static_cast<std::size_t>(length) >= target.size())
            FailWith(ENAMETOOLONG, "follow links", current);
        target.resize(static_cast<std::size_t>(length));
        const std::filesystem::path next(target);
        current = next.is_absolute() ? next : DirectoryOf(current) / next;
    }
    FailWith(ELOOP, "follow links", path);
}

int FileServices::CreateNew(const std::filesystem::path& path, mode_t mode) {
    Count("open");
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0 && errno == EEXIST) return -1;
    if (fd < 0) Fail("create", path);
    return fd;
}

void FileServices::MakeDirectories(const std::filesystem::path& path) {
    Count("make directory");
    std::filesystem::path made;
    for (const auto& part : path) {
        made /= part;
        if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) Fail("make directory", made);
    }
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) Fail("make directory", path);
    if (!S_ISDIR(info.st_mode)) FailWith(ENOTDIR, "make directory", path);
}

int FileServices::CreateTemporaryBeside(const std::filesystem::path& target,
                                        std::filesystem::path& temporary) {
    Count("open");
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0) {
        // Renaming over a file needs no right to write it, so the right is checked here.
        if (!S_ISREG(info.st_mode))
            FailWith(S_ISDIR(info.st_mode) ? EISDIR : EINVAL, "create", target);
        if (::access(target.c_str(), W_OK) != 0) Fail("create", target);
    } else if (errno != ENOENT) {
        Fail("create", target);
    }
    std::mt19937 random(std::random_device{}());
    const std::string stem = std::string(".").append(target.filename().string()).append(".");
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path candidate = DirectoryOf(target) / (stem + RandomSuffix(random));
        // Mode 0666 lets the umask decide the bits of a new file, as for any file created here.
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            temporary = candidate;
            return fd;
        }
        if (errno != EEXIST) Fail("create", target);
    }
    FailWith(EEXIST, "create", target);
}

std::size_t FileServices::Read(int fd, char* buffer, std::size_t size) {
    Count("read");
    // An interrupted read fails like any other: only a signal to stop breaks off a wait on a
    // slow device, and retrying could wait for ever.
    const ssize_t got = ::read(fd, buffer, size);
    if (got < 0) Fail("read", "");
    return static_cast<std::size_t>(got);
}

void FileServices::Write(int fd, std::string_view bytes) {
    Count("write");
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0) Fail("write", "");  // EINTR included, as for Read
        if (put == 0) FailWith(ENOSPC, "write", "");
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
}

void FileServices::Sync(int fd) {
    Count("fsync");
    if (::fsync(fd) != 0) Fail("fsync", "");
}

void FileServices::Close(int fd) {
    try {
        Count("close");
    } catch (const FileFailure&) {
        ::close(fd);
        throw;
    }
    // Linux releases the descriptor even when close reports an error, so it is never retried.
    if (::close(fd) != 0) Fail("close", "");
}

void FileServices::ReplaceFile(const std::filesystem::path& temporary,
                               const std::filesystem::path& target) {
    Count("chmod");
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0) {
        if (::chmod(temporary.c_str(), old.st_mode & 07777) != 0) Fail("chmod", temporary);
    } else if (errno != ENOENT) {
        Fail("chmod", target);
    }
    Count("rename");
    if (::rename(temporary.c_str(), target.c_str()) != 0) Fail("rename", target);
    // From here the new file is in place; a failure still says that it may not last a crash.
    Count("sync directory");
    const int dir = ::open(DirectoryOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) Fail("sync directory", target);
    const bool synced = ::fsync(dir) == 0;
    const int error = errno;
    ::close(dir);
    if (!synced) FailWith(error, "sync directory", target);
}

void FileServices::RemoveQuietly(const std::filesystem::path& path) noexcept {
    if (!path.empty()) ::unlink(path.c_str());
}

void FileServices::CloseQuietly(int fd) noexcept {
    if (fd >= 0) ::close(fd);
}

}  // namespace quilm
