// Keeping a file's owner, group, permission bits and extended attributes on a POSIX system,
// when a new file takes its place or a copy is made of it.
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "console/system_files.h"

namespace quilm::system_files {
namespace {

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

}  // namespace

bool KeepOwner(int fd, const NameStatus& old) {
    struct stat now {};
    if (::fstat(fd, &now) != 0) FailFromErrno("chown", "");
    if (now.st_uid == old.owner && now.st_gid == old.group) return true;
    if (::fchown(fd, old.owner, old.group) == 0) return true;
    if (errno == EPERM) return false;
    FailFromErrno("chown", "");
}

void KeepMode(int fd, const NameStatus& old) {
    if (::fchmod(fd, old.mode & 07777) != 0) FailFromErrno("chmod", "");
}

bool KeepAttributes(int fd, const std::filesystem::path& original) {
    std::string names;
    if (!AttributeNames(original, names)) {
        if (errno == ENOTSUP) return true;  // a file system without them
        FailFromErrno("copy attributes", original);
    }
    for (std::size_t at = 0; at < names.size(); at = names.find('\0', at) + 1) {
        const char* name = names.c_str() + at;
        std::string value;
        if (!AttributeValue(original, name, value)) FailFromErrno("copy attributes", original);
        if (::fsetxattr(fd, name, value.data(), value.size(), 0) != 0) {
            if (errno == EPERM || errno == EACCES || errno == ENOTSUP) return false;
            FailFromErrno("copy attributes", "");
        }
    }
    return true;
}

void GiveOwnerOf(int fd, int original) {
    struct stat info {};
    if (::fstat(original, &info) != 0) FailFromErrno("chown", "");
    if (::fchown(fd, info.st_uid, info.st_gid) != 0 && errno != EPERM) FailFromErrno("chown", "");
}

}  // namespace quilm::system_files
