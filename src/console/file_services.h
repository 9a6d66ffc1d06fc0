// Files as the program reaches them: the system's file calls (system_files.h) relative to a
// working directory, each of which fails with FileFailure, behind a seam that tells a watch
// while one runs and makes a chosen one fail for tests.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "console/slow_operation.h"
#include "console/system_files.h"

namespace quilm {

class FileServices {
  public:
    explicit FileServices(std::filesystem::path workingDirectory = ".",
                          std::vector<std::filesystem::path> spareDirectories = {});

    const std::filesystem::path& WorkingDirectory() const { return workingDirectory_; }
    const std::vector<std::filesystem::path>& SpareDirectories() const { return spare_; }
    // The user the program acts as, read once.
    uid_t User() const { return user_; }
    // A relative name is taken from the working directory; an absolute one stands as it is.
    std::filesystem::path Resolve(const std::filesystem::path& name) const;

    // Fault injection: the n-th operation counted from this call fails (1 = the next one);
    // 0 switches it off. Every call below that can fail counts as one operation.
    void FailOperation(long n);
    // Fault injection by name: the first operation called `operation` from this call fails
    // ("open", "write", "fsync", "close", "rename" ...); "" switches it off.
    void FailOperationNamed(std::string operation);
    long OperationsSinceFailureSet() const { return operations_; }

    // Every call below that may block tells `watch` (nullptr: none) while it runs.
    void WatchOperations(SlowOperationWatch* watch) { watch_ = watch; }
    SlowOperationWatch* Watch() const { return watch_; }

    // Only a regular file can be read; a directory, a device or a pipe is a failure.
    int OpenForReading(const std::filesystem::path& path);
    // Creates the file when nothing of that name exists. A link is followed by the kernel
    // alone; a planted link or file (IsPlanted) is refused.
    int OpenForAppending(const std::filesystem::path& path);
    // What stands at `path`, without following a link there.
    NameStatus Examine(const std::filesystem::path& path);
    // Fails when IsPlanted says `name`, or PassesPlantedLink says `path`, may have been put
    // there by someone else.
    void RefusePlanted(const NameStatus& name, const std::filesystem::path& path) const;
    // Opens an existing file to be written in place, for reading and writing and without
    // emptying it. With `followLink` the kernel follows a link at `path` (and makes the file
    // a dangling link names); without it a link there is a failure. Only a regular file is
    // opened.
    int OpenToRewrite(const std::filesystem::path& path, bool followLink);
    // Creates `path` for writing only when nothing of that name exists there: -1 when something
    // does, so a caller looking for a free name tries the next. `mode` is before the umask. A
    // planted link on the way to the folder (see PassesPlantedLink) is a failure.
    int CreateNew(const std::filesystem::path& path, mode_t mode = 0666);
    // Makes each missing directory of `path`, for the user alone (mode 0700).
    void MakeDirectories(const std::filesystem::path& path);
    // Creates an empty file beside `target` that ReplaceFile later puts in its place. Fails when
    // `target` exists and is not a regular file the user may write.
    int CreateTemporaryBeside(const std::filesystem::path& target,
                              std::filesystem::path& temporary);
    // Gives the file of `fd` the owner, group and permission bits of `old`: false, and nothing
    // changed, when the user may not give that owner or group.
    bool KeepOwnerAndMode(int fd, const NameStatus& old);
    // Gives the file of `fd` the extended attributes of the file at `original`, its access
    // control list among them: false when one of them may not be set.
    bool KeepAttributes(int fd, const std::filesystem::path& original);
    // Gives the file of `fd` the owner and group of the file of `original` where the user may,
    // and leaves them as they are where not.
    void GiveOwnerOf(int fd, int original);
    // Reads up to `size` bytes; 0 at the end of the file.
    std::size_t Read(int fd, char* buffer, std::size_t size);
    void Write(int fd, std::string_view bytes);
    // Sets aside room for `size` bytes where the file system can, so that writing them over
    // the file cannot run out of space half-way.
    void Reserve(int fd, std::size_t size);
    // The file becomes `bytes`: written from its start, then cut to their length.
    void Overwrite(int fd, std::string_view bytes);
    void Sync(int fd);
    // The descriptor is released even when closing fails.
    void Close(int fd);
    // Renames `temporary` over `target` and syncs the directory, so a reader sees the old file
    // or the new one, whole.
    void ReplaceFile(const std::filesystem::path& temporary, const std::filesystem::path& target);
    // Makes the entry of `path` in its directory last a crash.
    void SyncDirectory(const std::filesystem::path& path);
    // The first folder that takes a copy of `path`'s old contents: its own, the working
    // directory, then the spare directories (made when missing); "" when none does.
    std::filesystem::path PlaceForCopy(const std::filesystem::path& path);
    // Best effort, never fail: used while abandoning a write.
    bool OverwriteQuietly(int fd, std::string_view bytes) noexcept;  // true once synced
    void RemoveQuietly(const std::filesystem::path& path) noexcept;
    void CloseQuietly(int fd) noexcept;

  private:
    void Count(const char* operation);
    // Runs `operation` as one counted operation called `name`, watched while it runs.
    template <typename Operation>
    auto Counted(const char* name, Operation operation) {
        const SlowOperation slow(watch_);
        Count(name);
        return operation();
    }

    std::filesystem::path workingDirectory_;
    SlowOperationWatch* watch_ = nullptr;
    std::vector<std::filesystem::path> spare_;
    uid_t user_;
    std::string failNamed_;
    long failAt_ = 0;
    long operations_ = 0;
};

}  // namespace quilm
