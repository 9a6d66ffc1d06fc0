// The seam between the program and the system's file calls: each call is counted for fault
// injection and watched while it runs.
#include "console/file_services.h"

namespace quilm {

FileServices::FileServices(std::filesystem::path workingDirectory,
                           std::vector<std::filesystem::path> spareDirectories)
    : workingDirectory_(std::move(workingDirectory)),
      spare_(std::move(spareDirectories)),
      user_(system_files::EffectiveUser()) {}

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
    return Counted("open", [&] { return system_files::OpenForReading(path); });
}

int FileServices::OpenForAppending(const std::filesystem::path& path) {
    return Counted("open", [&] { return system_files::OpenForAppending(path, user_); });
}

NameStatus FileServices::Examine(const std::filesystem::path& path) {
    return Counted("examine", [&] { return system_files::Examine(path); });
}

void FileServices::RefusePlanted(const NameStatus& name, const std::filesystem::path& path) const {
    system_files::RefusePlanted(name, path, user_);
}

int FileServices::OpenToRewrite(const std::filesystem::path& path, bool followLink) {
    return Counted("open", [&] { return system_files::OpenToRewrite(path, followLink); });
}

bool FileServices::KeepOwnerAndMode(int fd, const NameStatus& old) {
    return Counted("chown", [&] { return system_files::KeepOwnerAndMode(fd, old); });
}

bool FileServices::KeepAttributes(int fd, const std::filesystem::path& original) {
    return Counted("copy attributes", [&] { return system_files::KeepAttributes(fd, original); });
}

void FileServices::GiveOwnerOf(int fd, int original) {
    Counted("chown", [&] { system_files::GiveOwnerOf(fd, original); });
}

int FileServices::CreateNew(const std::filesystem::path& path, mode_t mode) {
    return Counted("open", [&] { return system_files::CreateNew(path, mode, user_); });
}

void FileServices::MakeDirectories(const std::filesystem::path& path) {
    Counted("make directory", [&] { system_files::MakeDirectories(path); });
}

int FileServices::CreateTemporaryBeside(const std::filesystem::path& target,
                                        std::filesystem::path& temporary) {
    return Counted("open", [&] { return system_files::CreateTemporaryBeside(target, temporary); });
}

std::size_t FileServices::Read(int fd, char* buffer, std::size_t size) {
    return Counted("read", [&] { return system_files::Read(fd, buffer, size); });
}

void FileServices::Write(int fd, std::string_view bytes) {
    Counted("write", [&] { system_files::Write(fd, bytes, watch_); });
}

void FileServices::Reserve(int fd, std::size_t size) {
    Counted("reserve space", [&] { system_files::Reserve(fd, size); });
}

void FileServices::Overwrite(int fd, std::string_view bytes) {
    Counted("write", [&] { system_files::WriteFromStart(fd, bytes); });
    Counted("truncate", [&] { system_files::Truncate(fd, bytes.size()); });
}

bool FileServices::OverwriteQuietly(int fd, std::string_view bytes) noexcept {
    const SlowOperation slow(watch_);
    return system_files::OverwriteQuietly(fd, bytes);
}

void FileServices::Sync(int fd) {
    Counted("fsync", [&] { system_files::Sync(fd); });
}

void FileServices::Close(int fd) {
    const SlowOperation slow(watch_);
    try {
        Count("close");
    } catch (const FileFailure&) {
        system_files::CloseQuietly(fd);
        throw;
    }
    system_files::Close(fd);
}

void FileServices::ReplaceFile(const std::filesystem::path& temporary,
                               const std::filesystem::path& target) {
    Counted("rename", [&] { system_files::Rename(temporary, target); });
    // From here the new file is in place; a failure still says that it may not last a crash.
    SyncDirectory(target);
}

void FileServices::SyncDirectory(const std::filesystem::path& path) {
    Counted("sync directory", [&] { system_files::SyncDirectory(path); });
}

std::filesystem::path FileServices::PlaceForCopy(const std::filesystem::path& path) {
    const SlowOperation slow(watch_);
    const std::filesystem::path parent = path.parent_path();
    for (const auto& place :
         {parent.empty() ? std::filesystem::path(".") : parent, workingDirectory_}) {
        if (system_files::IsWritableDirectory(place)) return place;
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
        if (system_files::IsWritableDirectory(place)) return place;
    }
    return {};
}

void FileServices::RemoveQuietly(const std::filesystem::path& path) noexcept {
    system_files::RemoveQuietly(path);
}

void FileServices::CloseQuietly(int fd) noexcept {
    system_files::CloseQuietly(fd);
}

}  // namespace quilm
