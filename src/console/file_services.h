// Files as the program reaches them: the system's file calls (system_files.h) relative to a
// working directory, each of which fails with FileFailure, behind a seam that tells a watch
// while one runs and makes a chosen one fail for tests.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "console/slow_operation.h"
#include "console/system_files.h"
#include "console/unique_fd.h"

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
    // 0 switches it off. Every call below counts as one operation, or two where it says so,
    // under the name its own failures carry; RemoveQuietly alone, which only tidies up after a
    // failure or a finished write, is not counted.
    void FailOperation(long n);
    // Fault injection by name: the first operation called `operation` from this call fails
    // ("open", "create", "write", "fsync", "close", "rename" ...); "" switches it off.
    void FailOperationNamed(std::string operation);
    long OperationsSinceFailureSet() const { return operations_; }
    // Fault injection by another program: `intrusion` runs with the name of each operation
    // below just before it (a file made between a check and the rename that relied on it, say);
    // nullptr switches it off.
    void BeforeEachOperation(std::function<void(std::string_view operation)> intrusion);

    // Every call below that may block tells `watch` (nullptr: none) while it runs.
    void WatchOperations(SlowOperationWatch* watch) { watch_ = watch; }
    SlowOperationWatch* Watch() const { return watch_; }

    // "open": only a regular file can be read; a directory, a device or a pipe is a failure.
    UniqueFd OpenForReading(const std::filesystem::path& path);
    // The same, but nothing open when nothing has that name: an answer, not a failure.
    UniqueFd OpenForReadingIfThere(const std::filesystem::path& path);
    // "examine", "open", then "open" again: creates the file when nothing of that name exists.
    // A link is followed by the kernel alone; a planted link or file (IsPlanted) is refused.
    UniqueFd OpenForAppending(const std::filesystem::path& path);
    // "examine": what stands at `path`, without following a link there.
    NameStatus Examine(const std::filesystem::path& path);
    // "examine": whether `folder` is a directory the user may make files in.
    bool IsWritableDirectory(const std::filesystem::path& folder);
    // "open": fails when IsPlanted says `name`, or PassesPlantedLink says `path`, may have been
    // put there by someone else.
    void RefusePlanted(const NameStatus& name, const std::filesystem::path& path);
    // "open": opens an existing file to be written in place, for reading and writing and
    // without emptying it. With `followLink` the kernel follows a link at `path` (and makes the
    // file a dangling link names); without it a link there is a failure. Only a regular file is
    // opened.
    UniqueFd OpenToRewrite(const std::filesystem::path& path, bool followLink);
    // "create": makes `path` for writing only when nothing of that name exists there; nothing
    // open when something does, so a caller looking for a free name tries the next. `mode` is
    // before the umask. A planted link on the way to the folder (PassesPlantedLink) is a failure.
    UniqueFd CreateNew(const std::filesystem::path& path, mode_t mode = 0666);
    // "make directory": makes each missing directory of `path`, for the user alone (mode 0700).
    void MakeDirectories(const std::filesystem::path& path);
    // "create": an empty file beside `target` that ReplaceFile later puts in its place. Fails
    // when `target` exists and is not a regular file the user may write.
    UniqueFd CreateTemporaryBeside(const std::filesystem::path& target,
                                   std::filesystem::path& temporary);
    // "chown", then "chmod": gives the file of `fd` the owner, group and permission bits of
    // `old`; false, and nothing changed, when the user may not give that owner or group.
    bool KeepOwnerAndMode(const UniqueFd& fd, const NameStatus& old);
    // "copy attributes": gives the file of `fd` the extended attributes of the file at
    // `original`, its access control list among them; false when one of them may not be set.
    bool KeepAttributes(const UniqueFd& fd, const std::filesystem::path& original);
    // "chown": gives the file of `fd` the owner and group of the file of `original` where the
    // user may, and leaves them as they are where not.
    void GiveOwnerOf(const UniqueFd& fd, const UniqueFd& original);
    // "read": up to `size` bytes; 0 at the end of the file.
    std::size_t Read(const UniqueFd& fd, char* buffer, std::size_t size);
    void Write(const UniqueFd& fd, std::string_view bytes);
    // "reserve space": sets aside room for `size` bytes where the file system can, so that
    // writing them over the file cannot run out of space half-way.
    void Reserve(const UniqueFd& fd, std::size_t size);
    // "write", then "truncate": the file becomes `bytes`, written from its start, then cut to
    // their length.
    void Overwrite(const UniqueFd& fd, std::string_view bytes);
    // "write", "truncate", then "fsync": the same, and synced, but never a failure: used while
    // abandoning a write. True once synced.
    bool OverwriteQuietly(const UniqueFd& fd, std::string_view bytes) noexcept;
    void Sync(const UniqueFd& fd);
    // The descriptor is released even when closing fails.
    void Close(UniqueFd fd);
    // "rename", then "sync directory": renames `temporary` over `target` and syncs the
    // directory, so a reader sees the old file or the new one, whole.
    void ReplaceFile(const std::filesystem::path& temporary, const std::filesystem::path& target);
    // "rename", then "sync directory": the same, but only while nothing stands at `target`; a
    // file that has appeared there since it was looked at is kept, and this fails.
    void PlaceNewFile(const std::filesystem::path& temporary, const std::filesystem::path& target);
    // Makes the entry of `path` in its directory last a crash.
    void SyncDirectory(const std::filesystem::path& path);
    void RemoveQuietly(const std::filesystem::path& path) noexcept;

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
    std::function<void(std::string_view)> intrusion_;
    std::string failNamed_;
    long failAt_ = 0;
    long operations_ = 0;
};

}  // namespace quilm
