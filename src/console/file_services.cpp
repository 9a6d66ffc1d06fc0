// POSIX file operations, each counted for fault injection and failing with FileFailure.
#include "console/file_services.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace quilm {
namespace {

[[noreturn]] void Fail(const char* operation, const std::filesystem::path& path) {
    throw FileFailure(std::string(operation) + " " + path.string() + ": " + std::strerror(errno));
}

std::filesystem::path DirectoryOf(const std::filesystem::path& path) {
    const auto parent = path.parent_path();
    return parent.empty() ? std::filesystem::path(".") : parent;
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
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) Fail("open", path);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(fd);
        errno = EISDIR;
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

int FileServices::CreateTemporaryBeside(const std::filesystem::path& target,
                                        std::filesystem::path& temporary) {
    Count("open");
    std::string pattern = (DirectoryOf(target) / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) Fail("create", target);
    temporary = pattern;
    return fd;
}

std::size_t FileServices::Read(int fd, char* buffer, std::size_t size) {
    Count("read");
    for (;;) {
        const ssize_t got = ::read(fd, buffer, size);
        if (got >= 0) return static_cast<std::size_t>(got);
        if (errno != EINTR) Fail("read", "");
    }
}

void FileServices::Write(int fd, std::string_view bytes) {
    Count("write");
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) Fail("write", "");
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
}

void FileServices::Sync(int fd) {
    Count("fsync");
    if (::fsync(fd) != 0) Fail("fsync", "");
}

void FileServices::Close(int fd) {
    Count("close");
    if (::close(fd) != 0) Fail("close", "");
}

void FileServices::ReplaceFile(const std::filesystem::path& temporary,
                               const std::filesystem::path& target) {
    struct stat old {};
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const mode_t mode = ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : (0666 & ~mask);
    Count("chmod");
    if (::chmod(temporary.c_str(), mode) != 0) Fail("chmod", temporary);
    Count("rename");
    if (::rename(temporary.c_str(), target.c_str()) != 0) Fail("rename", target);
    Count("sync directory");
    const int dir = ::open(DirectoryOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) Fail("sync directory", target);
    const bool synced = ::fsync(dir) == 0;
    ::close(dir);
    if (!synced) Fail("sync directory", target);
}

void FileServices::RemoveQuietly(const std::filesystem::path& path) noexcept {
    ::unlink(path.c_str());
}

void FileServices::CloseQuietly(int fd) noexcept {
    if (fd >= 0) ::close(fd);
}

}  // namespace quilm
