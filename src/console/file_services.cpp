// POSIX file operations, each counted for fault injection and failing with FileFailure.
#include "console/file_services.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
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

std::string RandomSuffix(std::mt19937& random) {
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    std::string suffix(6, ' ');
    for (char& c : suffix) c = kLetters[pick(random)];
    return suffix;
}

// A descriptor opened without blocking, kept only when it is a regular file, then made blocking.
int RegularFileOnly(int fd, const char* operation, const std::filesystem::path& path) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        FailWith(S_ISDIR(info.st_mode) ? EISDIR : EINVAL, operation, path);
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        Fail(operation, path);
    }
    return fd;
}

NameStatus::Kind KindOf(mode_t mode) {
    if (S_ISREG(mode)) return NameStatus::Kind::RegularFile;
    if (S_ISLNK(mode)) return NameStatus::Kind::Link;
    return NameStatus::Kind::Other;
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
    name.folderWritable = ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
    return true;
}

// As many links as the kernel follows for one name; a name that needs more is refused.
constexpr int kMostLinksFollowed = 40;

// Whether a link on the way to `path`, its last name included, is one IsPlanted refuses, and
// so are the links the name a link leads to passes: the kernel's own check
// (fs.protected_symlinks) looks at every link it follows, and it may be off. `linksLeft` is
// shared by the whole walk, so that links leading to links cannot make it long.
bool PassesPlantedLink(const std::filesystem::path& path, uid_t user, int& linksLeft) {
    std::filesystem::path at = path.is_absolute() ? path.root_path() : ".";
    for (const std::filesystem::path& part : path.relative_path()) {
        if (part.empty() || part == ".") continue;
        const std::filesystem::path next = at / part;
        struct stat entry {};
        if (::lstat(next.c_str(), &entry) != 0) return false;  // nothing more to follow
        if (S_ISLNK(entry.st_mode)) {
            struct stat folder {};
            if (linksLeft-- == 0 || ::stat(at.c_str(), &folder) != 0) return true;
            NameStatus link;
            link.kind = NameStatus::Kind::Link;
            link.owner = entry.st_uid;
            link.folderOwner = folder.st_uid;
            link.folderMode = folder.st_mode;
            if (IsPlanted(link, user)) return true;
            std::error_code error;
            const std::filesystem::path target = std::filesystem::read_symlink(next, error);
            if (error ||
                PassesPlantedLink(target.is_absolute() ? target : at / target, user, linksLeft)) {
                return true;
            }
        }
        at = next;
    }
    return false;
}

bool IsWritableDirectory(const std::filesystem::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
           ::faccessat(AT_FDCWD, path.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

// False, with errno set, when a step fails.
bool WriteFromStart(int fd, std::string_view bytes) {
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

// The names of the extended attributes of `path` (a link is not followed), each ended by 0.
bool AttributeNames(const std::filesystem::path& path, std::string& names) {
    for (;;) {
        const ssize_t size = ::llistxattr(path.c_str(), nullptr, 0);
        if (size < 0) return false;
        names.assign(static_cast<std::size_t>(size), '\0');
        const ssize_t got = ::llistxattr(path.c_str(), names.data(), names.size());
        if (got >= 0) {
            names.resize(static_cast<std::size_t>(got));
            return true;
        }
        if (errno != ERANGE) return false;  // grown in between: asked again
    }
}

bool AttributeValue(const std::filesystem::path& path, const char* name, std::string& value) {
    for (;;) {
        const ssize_t size = ::lgetxattr(path.c_str(), name, nullptr, 0);
        if (size < 0) return false;
        value.assign(static_cast<std::size_t>(size), '\0');
        const ssize_t got = ::lgetxattr(path.c_str(), name, value.data(), value.size());
        if (got >= 0) {
            value.resize(static_cast<std::size_t>(got));
            return true;
        }
        if (errno != ERANGE) return false;
    }
}

std::filesystem::path FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::filesystem::path(value) : std::filesystem::path();
}

}  // namespace

bool IsPlanted(const NameStatus& name, uid_t user) {
    const bool sticky = (name.folderMode & S_ISVTX) != 0;
    if (!sticky || name.owner == user || name.owner == name.folderOwner) return false;
    if (name.kind == NameStatus::Kind::Link) return true;
    return name.kind != NameStatus::Kind::Missing && (name.folderMode & S_IWOTH) != 0;
}

std::vector<std::filesystem::path> SpareDirectories() {
    std::vector<std::filesystem::path> places;
    // A relative $XDG_STATE_HOME is not valid and is passed over.
    if (const auto state = FromEnvironment("XDG_STATE_HOME"); state.is_absolute()) {
        places.push_back(state / "quilm");
    } else if (const auto home = FromEnvironment("HOME"); home.is_absolute()) {
        places.push_back(home / ".local" / "state" / "quilm");
    }
    const auto temporary = FromEnvironment("TMPDIR");
    places.push_back(temporary.empty() ? std::filesystem::path("/tmp") : temporary);
    return places;
}

FileServices::FileServices(std::filesystem::path workingDirectory,
                           std::vector<std::filesystem::path> spareDirectories)
    : workingDirectory_(std::move(workingDirectory)), spare_(std::move(spareDirectories)) {}

std::filesystem::path FileServices::Resolve(const std::filesystem::path& name) const {
    return name.is_absolute() ? name : workingDirectory_ / name;
}

void FileServices::FailOperation(long n) {
    failNamed_.clear();
    failAt_ = n;
    operations_ = 0;
}

void FileServices::FailOperationNamed(std::string operation) {
    failNamed_ = std::move(operation);
    failAt_ = 0;
    operations_ = 0;
}

void FileServices::Count(const char* operation) {
    ++operations_;
    const bool named = !failNamed_.empty() && failNamed_ == operation;
    if (named) failNamed_.clear();
    if (named || (failAt_ > 0 && operations_ == failAt_)) {
        errno = EIO;
        throw FileFailure(std::string(operation) + ": injected failure");
    }
}

int FileServices::OpenForReading(const std::filesystem::path& path) {
    const SlowOperation slow(watch_);
    Count("open");
    // Non-blocking, so that a pipe without a writer cannot hang the program before it is refused.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) Fail("open", path);
    return RegularFileOnly(fd, "open", path);
}

int FileServices::OpenForAppending(const std::filesystem::path& path) {
    const SlowOperation slow(watch_);
    Count("open");
    // Whatever stands at the name is looked at first, and the open asks for just that: a new
    // file only where nothing is (so no link planted meanwhile is followed), a link followed
    // by the kernel, anything else not through a link. Should the name change in between,
    // it is looked at again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        NameStatus name;
        if (!StatusOf(path, name)) Fail("open", path);
        RefusePlanted(name, path);
        int flags = O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC;
        if (name.kind == NameStatus::Kind::Missing) {
            flags |= O_CREAT | O_EXCL;
        } else if (name.kind == NameStatus::Kind::Link) {
            flags |= O_CREAT;
        } else {
            flags |= O_NOFOLLOW;
        }
        const int fd = ::open(path.c_str(), flags, 0666);
        if (fd >= 0) {
            // Non-blocking only while opening, so that a pipe without a reader is refused.
            const int now = ::fcntl(fd, F_GETFL);
            if (now < 0 || ::fcntl(fd, F_SETFL, now & ~O_NONBLOCK) != 0) {
                ::close(fd);
                Fail("open", path);
            }
            return fd;
        }
        if (errno != EEXIST && errno != ELOOP) Fail("open", path);
    }
    Fail("open", path);
}

NameStatus FileServices::Examine(const std::filesystem::path& path) {
    const SlowOperation slow(watch_);
    Count("examine");
    NameStatus name;
    if (!StatusOf(path, name)) Fail("examine", path);
    return name;
}

void FileServices::RefusePlanted(const NameStatus& name, const std::filesystem::path& path) const {
    int linksLeft = kMostLinksFollowed;
    if (IsPlanted(name, ::geteuid()) || PassesPlantedLink(path, ::geteuid(), linksLeft))
        FailWith(EACCES, "open", path);
}

int FileServices::OpenToRewrite(const std::filesystem::path& path, bool followLink) {
    const SlowOperation slow(watch_);
    Count("open");
    // Never O_TRUNC: nothing changes until the old contents have been copied.
    const int flags = O_RDWR | O_NONBLOCK | O_CLOEXEC | (followLink ? O_CREAT : O_NOFOLLOW);
    const int fd = ::open(path.c_str(), flags, 0666);
    if (fd < 0) Fail("open", path);
    return RegularFileOnly(fd, "open", path);
}

bool FileServices::KeepOwnerAndMode(int fd, const NameStatus& old) {
    const SlowOperation slow(watch_);
    Count("chown");
    struct stat now {};
    if (::fstat(fd, &now) != 0) Fail("chown", "");
    if (now.st_uid != old.owner || now.st_gid != old.group) {
        if (::fchown(fd, old.owner, old.group) != 0) {
            if (errno == EPERM) return false;
            Fail("chown", "");
        }
    }
    // After the owner: giving a file away clears its set-user and set-group bits.
    if (::fchmod(fd, old.mode & 07777) != 0) Fail("chmod", "");
    return true;
}

bool FileServices::KeepAttributes(int fd, const std::filesystem::path& original) {
    const SlowOperation slow(watch_);
    Count("copy attributes");
    std::string names;
    if (!AttributeNames(original, names)) {
        if (errno == ENOTSUP) return true;  // a file system without them
        Fail("copy attributes", original);
    }
    for (std::size_t at = 0; at < names.size(); at = names.find('\0', at) + 1) {
        const char* name = names.c_str() + at;
        std::string value;
        if (!AttributeValue(original, name, value)) Fail("copy attributes", original);
        if (::fsetxattr(fd, name, value.data(), value.size(), 0) != 0) {
            if (errno == EPERM || errno == EACCES || errno == ENOTSUP) return false;
            Fail("copy attributes", "");
        }
    }
    return true;
}

void FileServices::GiveOwnerOf(int fd, int original) {
    const SlowOperation slow(watch_);
    Count("chown");
    struct stat info {};
    if (::fstat(original, &info) != 0) Fail("chown", "");
    if (::fchown(fd, info.st_uid, info.st_gid) != 0 && errno != EPERM) Fail("chown", "");
}

int FileServices::CreateNew(const std::filesystem::path& path, mode_t mode) {
    const SlowOperation slow(watch_);
    Count("open");
    // The name itself is never followed, so whatever stands there only makes the caller try
    // another; but the way to its folder may pass a link someone else planted.
    int linksLeft = kMostLinksFollowed;
    if (PassesPlantedLink(DirectoryOf(path), ::geteuid(), linksLeft))
        FailWith(EACCES, "create", path);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0 && errno == EEXIST) return -1;
    if (fd < 0) Fail("create", path);
    return fd;
}

void FileServices::MakeDirectories(const std::filesystem::path& path) {
    const SlowOperation slow(watch_);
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
    const SlowOperation slow(watch_);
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
    const SlowOperation slow(watch_);
    Count("read");
    // An interrupted read fails like any other: only a signal to stop breaks off a wait on a
    // slow device, and retrying could wait for ever.
    const ssize_t got = ::read(fd, buffer, size);
    if (got < 0) Fail("read", "");
    return static_cast<std::size_t>(got);
}

void FileServices::Write(int fd, std::string_view bytes) {
    const SlowOperation slow(watch_);
    Count("write");
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0) Fail("write", "");  // EINTR included, as for Read
        if (put == 0) FailWith(ENOSPC, "write", "");
        bytes.remove_prefix(static_cast<std::size_t>(put));
        // Cut short by a signal, perhaps a stop that would otherwise wait for the device.
        if (!bytes.empty() && watch_ != nullptr && watch_->ShouldGiveUp())
            FailWith(EINTR, "write", "");
    }
}

void FileServices::Reserve(int fd, std::size_t size) {
    const SlowOperation slow(watch_);
    Count("reserve space");
    if (size == 0) return;
    // Beyond the end only, so the file's length and contents stay as they are.
    if (::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size)) == 0) return;
    if (errno == EOPNOTSUPP || errno == ENOSYS) return;  // a file system that cannot promise
    Fail("reserve space", "");
}

void FileServices::Overwrite(int fd, std::string_view bytes) {
    const SlowOperation slow(watch_);
    Count("write");
    if (!WriteFromStart(fd, bytes)) Fail("write", "");
    Count("truncate");
    if (::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) Fail("truncate", "");
}

bool FileServices::OverwriteQuietly(int fd, std::string_view bytes) noexcept {
    const SlowOperation slow(watch_);
    return WriteFromStart(fd, bytes) && ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 &&
           ::fsync(fd) == 0;
}

void FileServices::Sync(int fd) {
    const SlowOperation slow(watch_);
    Count("fsync");
    if (::fsync(fd) != 0) Fail("fsync", "");
}

void FileServices::Close(int fd) {
    const SlowOperation slow(watch_);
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
    const SlowOperation slow(watch_);
    Count("rename");
    if (::rename(temporary.c_str(), target.c_str()) != 0) Fail("rename", target);
    // From here the new file is in place; a failure still says that it may not last a crash.
    SyncDirectory(target);
}

void FileServices::SyncDirectory(const std::filesystem::path& path) {
    const SlowOperation slow(watch_);
    Count("sync directory");
    const int dir = ::open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) Fail("sync directory", path);
    const bool synced = ::fsync(dir) == 0;
    const int error = errno;
    ::close(dir);
    if (!synced) FailWith(error, "sync directory", path);
}

std::filesystem::path FileServices::PlaceForCopy(const std::filesystem::path& path) {
    const SlowOperation slow(watch_);
    for (const auto& place : {DirectoryOf(path), workingDirectory_}) {
        if (IsWritableDirectory(place)) return place;
    }
    for (std::size_t i = 0; i < spare_.size(); ++i) {
        const auto& place = spare_[i];
        // The first is the user's own, made when it is missing; failing that, the next is tried.
        if (i == 0 && !std::filesystem::exists(place)) {
            try {
                MakeDirectories(place);
            } catch (const FileFailure&) {
                continue;
            }
        }
        if (IsWritableDirectory(place)) return place;
    }
    return {};
}

void FileServices::RemoveQuietly(const std::filesystem::path& path) noexcept {
    if (!path.empty()) ::unlink(path.c_str());
}

void FileServices::CloseQuietly(int fd) noexcept {
    if (fd >= 0) ::close(fd);
}

}  // namespace quilm
