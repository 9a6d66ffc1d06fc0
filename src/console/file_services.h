// Files as the program reaches them: POSIX calls relative to a working directory, each of which
// fails with FileFailure, and a seam that makes a chosen operation fail for tests.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quilm {

// The one failure kind of every file operation; the ErrorTrap of a command catches it.
struct FileFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class FileServices {
  public:
    explicit FileServices(std::filesystem::path workingDirectory = ".");

    const std::filesystem::path& WorkingDirectory() const { return workingDirectory_; }
    // A relative name is taken from the working directory; an absolute one stands as it is.
    std::filesystem::path Resolve(const std::filesystem::path& name) const;

    // Fault injection: the n-th operation counted from this call fails (1 = the next one);
    // 0 switches it off. Every call below that can fail counts as one operation.
    void FailOperation(long n);
    long OperationsSinceFailureSet() const { return operations_; }

    // Only a regular file can be read; a directory, a device or a pipe is a failure.
    int OpenForReading(const std::filesystem::path& path);
    int OpenForAppending(const std::filesystem::path& path);
    // The file that writing to `path` changes: a symbolic link is followed to its final target,
    // so that replacing the file keeps the link a link.
    std::filesystem::path FollowLinks(const std::filesystem::path& path);
    // Creates `path` for writing only when nothing of that name exists there: -1 when something
    // does, so a caller looking for a free name tries the next. `mode` is before the umask.
    int CreateNew(const std::filesystem::path& path, mode_t mode = 0666);
    // Makes each missing directory of `path`, for the user alone (mode 0700).
    void MakeDirectories(const std::filesystem::path& path);
    // Creates an empty file beside `target` that ReplaceFile later puts in its place. Fails when
    // `target` exists and is not a regular file the user may write.
    int CreateTemporaryBeside(const std::filesystem::path& target,
                              std::filesystem::path& temporary);
    // Reads up to `size` bytes; 0 at the end of the file.
    std::size_t Read(int fd, char* buffer, std::size_t size);
    void Write(int fd, std::string_view bytes);
    void Sync(int fd);
    // The descriptor is released even when closing fails.
    void Close(int fd);
    // Gives `temporary` the permission bits of `target` (when it exists), renames it over
    // `target` and syncs the directory, so a reader sees the old file or the new one, whole.
    void ReplaceFile(const std::filesystem::path& temporary, const std::filesystem::path& target);
    // Best effort, never fails: used while abandoning a write.
    void RemoveQuietly(const std::filesystem::path& path) noexcept;
    void CloseQuietly(int fd) noexcept;

  private:
    void Count(const char* operation);

    std::filesystem::path workingDirectory_;
    long failAt_ = 0;
    long operations_ = 0;
};

}  // namespace quilm
