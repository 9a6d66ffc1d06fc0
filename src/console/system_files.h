// The system's own file calls behind FileServices, one function for each of its operations:
// FileServices counts them and watches them, these do them. The POSIX ones are in
// posix_files.cpp and posix_ownership.cpp. Each fails with FileFailure unless it says otherwise.
#pragma once

#include <sys/types.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "console/path_text.h"
#include "console/planted_names.h"
#include "console/slow_operation.h"
#include "console/unique_fd.h"

namespace quilm {

// The one failure kind of every file operation; the catch in a command that opens a file (as in
// OpenListFile) turns it into the command's message.
struct FileFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// "operation path: the system's words for `error`"; errno is left as `error`.
[[noreturn]] inline void FailWithError(int error, const char* operation,
                                       const std::filesystem::path& path) {
    std::string message = operation;
    if (!path.empty()) message.append(" ").append(PathText(path));
    errno = error;
    throw FileFailure(message + ": " + std::strerror(error));
}

[[noreturn]] inline void FailFromErrno(const char* operation, const std::filesystem::path& path) {
    FailWithError(errno, operation, path);
}

// Where the program keeps a file when the folder it belongs in takes none, read from the
// environment: $XDG_STATE_HOME/quilm (~/.local/state/quilm when that is not set), then $TMPDIR
// (/tmp when that is not set).
std::vector<std::filesystem::path> SpareDirectoriesFromEnvironment();

namespace system_files {

// The user the program acts as, for the planted-name rules.
uid_t EffectiveUser() noexcept;

// Nothing open when nothing has that name.
UniqueFd OpenForReading(const std::filesystem::path& path);
// Opens `path` for appending as `name`, just looked at, asks: a new file only where nothing
// was (so no link planted meanwhile is followed), a link followed by the kernel, anything else
// not through a link. Nothing open when the name has changed since (EEXIST or ELOOP).
UniqueFd OpenForAppendingAs(const std::filesystem::path& path, const NameStatus& name);
NameStatus Examine(const std::filesystem::path& path);
void RefusePlanted(const NameStatus& name, const std::filesystem::path& path, uid_t user);
UniqueFd OpenToRewrite(const std::filesystem::path& path, bool followLink);
// Nothing open when something already has the name.
UniqueFd CreateNew(const std::filesystem::path& path, mode_t mode, uid_t user);
void MakeDirectories(const std::filesystem::path& path);
UniqueFd CreateTemporaryBeside(const std::filesystem::path& target,
                               std::filesystem::path& temporary);
bool IsWritableDirectory(const std::filesystem::path& path) noexcept;

// Reading and writing through a descriptor.
std::size_t Read(int fd, char* buffer, std::size_t size);
// Gives up with EINTR, between two parts of `bytes`, when `watch` says so.
void Write(int fd, std::string_view bytes, const SlowOperationWatch* watch);
void Sync(int fd);
// Linux releases the descriptor even when close reports an error.
void Close(UniqueFd fd);

// Writing a file over in place.
void Reserve(int fd, std::size_t size);
void WriteFromStart(int fd, std::string_view bytes);
void Truncate(int fd, std::size_t size);

// Putting a new file in place.
void Rename(const std::filesystem::path& from, const std::filesystem::path& to);
// The same where nothing stands at `to`: fails with EEXIST, and `from` left where it is, when
// something does. Where the file system can do neither that nor a hard link, a plain Rename.
void RenameToFreeName(const std::filesystem::path& from, const std::filesystem::path& to);
void SyncDirectory(const std::filesystem::path& path);
void RemoveQuietly(const std::filesystem::path& path) noexcept;

// Owner, mode and attributes (posix_ownership.cpp).
// False, and nothing changed, when the user may not give that owner or group.
bool KeepOwner(int fd, const NameStatus& old);
void KeepMode(int fd, const NameStatus& old);
bool KeepAttributes(int fd, const std::filesystem::path& original);
void GiveOwnerOf(int fd, int original);

}  // namespace system_files
}  // namespace quilm
