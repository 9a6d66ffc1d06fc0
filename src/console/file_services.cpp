// The seam between the program and the system's file calls: each call is counted for fault
// injection and watched while it runs.
#include "console/file_services.h"

namespace quilm {

FileServices::FileServices(std::filesystem::path workingDirectory,
                           std::vector<std::filesystem::path> spareDirectories)
    : workingDirectory_(std::move(workingDirectory)),
      spare_(std::move(spareDirectories)),
      user_(system_files::EffectiveUser()) {}

// The file calls below do not apply this themselves; they hand their paths on as given, so a
// caller resolves a name first.
std::filesystem::path FileServices::Resolve(const std::filesystem::path& name) const {
    return name.is_absolute() ? name : workingDirectory_ / name;
}

// Clears the name, as FailOperationNamed clears the number, so one kind of injection is armed at a
// time. The count restarts here: after FailOperation(2), Overwrite gets through its write and
// fails at its truncate.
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

// An intrusion that calls a counted method of this same object is entered again through Count, so
// it needs a way to stop itself.
void FileServices::BeforeEachOperation(std::function<void(std::string_view)> intrusion) {
    intrusion_ = std::move(intrusion);
}

// Counted calls this before the operation, so an injected failure means that the system call was
// never made. The intrusion runs first, even ahead of an operation that is about to fail.
void FileServices::Count(const char* operation) {
    if (intrusion_) intrusion_(operation);
    ++operations_;
    const bool named = !failNamed_.empty() && failNamed_ == operation;
    // A named failure strikes once, so a retry or a cleanup using the same operation goes through.
    // A numbered one also strikes once, because operations_ moves on past failAt_.
    if (named) failNamed_.clear();
    if (named || (failAt_ > 0 && operations_ == failAt_)) {
        // Leaves errno as a failed system call would, for code that looks at it after the throw.
        errno = EIO;
        throw FileFailure(std::string(operation) + ": injected failure");
    }
}

UniqueFd FileServices::OpenForReading(const std::filesystem::path& path) {
    UniqueFd fd = OpenForReadingIfThere(path);
    // Nothing open is the only sign of a missing file here, so the error number is given outright
    // instead of being taken from errno.
    if (!fd) FailWithError(ENOENT, "open", path);
    return fd;
}

UniqueFd FileServices::OpenForReadingIfThere(const std::filesystem::path& path) {
    return Counted("open", [&] { return system_files::OpenForReading(path); });
}

UniqueFd FileServices::OpenForAppending(const std::filesystem::path& path) {
    // Whatever stands at the name is looked at first, and the open asks for just that; should
    // the name change in between, it is looked at again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Each attempt counts as three operations, so after FailOperation(4) it is the second
        // attempt's examine that fails. The status examined here is the one checked and then
        // passed to the open; a fresh one in between would break that link.
        const NameStatus name = Examine(path);
        RefusePlanted(name, path);
        UniqueFd fd = Counted("open", [&] { return system_files::OpenForAppendingAs(path, name); });
        if (fd) return fd;
    }
    // Reached when the name kept changing through three attempts; the limit keeps a busy name from
    // holding the caller forever.
    FailWithError(EEXIST, "open", path);
}

NameStatus FileServices::Examine(const std::filesystem::path& path) {
    return Counted("examine", [&] { return system_files::Examine(path); });
}

bool FileServices::IsWritableDirectory(const std::filesystem::path& folder) {
    return Counted("examine", [&] { return system_files::IsWritableDirectory(folder); });
}

void FileServices::RefusePlanted(const NameStatus& name, const std::filesystem::path& path) {
    // Judged against the user read once in the constructor, the same one CreateNew passes on.
    Counted("open", [&] { system_files::RefusePlanted(name, path, user_); });
}

UniqueFd FileServices::OpenToRewrite(const std::filesystem::path& path, bool followLink) {
    return Counted("open", [&] { return system_files::OpenToRewrite(path, followLink); });
}

UniqueFd FileServices::CreateNew(const std::filesystem::path& path, mode_t mode) {
    return Counted("create", [&] { return system_files::CreateNew(path, mode, user_); });
}

void FileServices::MakeDirectories(const std::filesystem::path& path) {
    Counted("make directory", [&] { system_files::MakeDirectories(path); });
}

UniqueFd FileServices::CreateTemporaryBeside(const std::filesystem::path& target,
                                             std::filesystem::path& temporary) {
    return Counted("create",
                   [&] { return system_files::CreateTemporaryBeside(target, temporary); });
}

bool FileServices::KeepOwnerAndMode(const UniqueFd& fd, const NameStatus& old) {
    // A refused owner ends the call before the chmod, so the old permission bits are not put on a
    // file that belongs to someone else.
    if (!Counted("chown", [&] { return system_files::KeepOwner(fd.Get(), old); })) return false;
    // After the owner: giving a file away clears its set-user and set-group bits.
    Counted("chmod", [&] { system_files::KeepMode(fd.Get(), old); });
    return true;
}

bool FileServices::KeepAttributes(const UniqueFd& fd, const std::filesystem::path& original) {
    return Counted("copy attributes",
                   [&] { return system_files::KeepAttributes(fd.Get(), original); });
}

void FileServices::GiveOwnerOf(const UniqueFd& fd, const UniqueFd& original) {
    Counted("chown", [&] { system_files::GiveOwnerOf(fd.Get(), original.Get()); });
}

std::size_t FileServices::Read(const UniqueFd& fd, char* buffer, std::size_t size) {
    return Counted("read", [&] { return system_files::Read(fd.Get(), buffer, size); });
}

void FileServices::Write(const UniqueFd& fd, std::string_view bytes) {
    Counted("write", [&] { system_files::Write(fd.Get(), bytes, watch_); });
}

void FileServices::Reserve(const UniqueFd& fd, std::size_t size) {
    Counted("reserve space", [&] { system_files::Reserve(fd.Get(), size); });
}

void FileServices::Overwrite(const UniqueFd& fd, std::string_view bytes) {
    // Writing comes before cutting: 4 bytes over a file of 10 replace the first 4, then the other
    // 6 are cut off. Cutting first would give up space that the write may need again, including
    // room set aside by Reserve.
    Counted("write", [&] { system_files::WriteFromStart(fd.Get(), bytes); });
    Counted("truncate", [&] { system_files::Truncate(fd.Get(), bytes.size()); });
}

// Injected failures end up as false here too, since both steps are counted as usual. False may
// leave the file partly overwritten: nothing is rolled back.
bool FileServices::OverwriteQuietly(const UniqueFd& fd, std::string_view bytes) noexcept {
    try {
        Overwrite(fd, bytes);
        Sync(fd);
        return true;
    } catch (...) {
        return false;
    }
}

void FileServices::Sync(const UniqueFd& fd) {
    Counted("fsync", [&] { system_files::Sync(fd.Get()); });
}

void FileServices::Close(UniqueFd fd) {
    // An injected failure closes it all the same, as fd goes.
    Counted("close", [&] { system_files::Close(std::move(fd)); });
}

// The directory alone is synced here, so the caller must Sync the temporary file before this, or a
// crash could leave the new name on incomplete contents. After a throw the target may be the old
// file or already the new one, depending on which step failed.
void FileServices::ReplaceFile(const std::filesystem::path& temporary,
                               const std::filesystem::path& target) {
    Counted("rename", [&] { system_files::Rename(temporary, target); });
    // From here the new file is in place; a failure still says that it may not last a crash.
    SyncDirectory(target);
}

void FileServices::PlaceNewFile(const std::filesystem::path& temporary,
                                const std::filesystem::path& target) {
    // The rename itself finds out whether the name is free; an Examine beforehand would leave a
    // gap in which another program could make the file.
    Counted("rename", [&] { system_files::RenameToFreeName(temporary, target); });
    SyncDirectory(target);
}

// Takes the path of the entry, not of the directory that holds it; ReplaceFile and PlaceNewFile
// pass their target as it is.
void FileServices::SyncDirectory(const std::filesystem::path& path) {
    Counted("sync directory", [&] { system_files::SyncDirectory(path); });
}

void FileServices::RemoveQuietly(const std::filesystem::path& path) noexcept {
    // Goes around Counted because Count can throw, which would end the program in a noexcept
    // method. A cleanup therefore neither uses up a numbered failure nor runs the intrusion.
    system_files::RemoveQuietly(path);
}

}  // namespace quilm
