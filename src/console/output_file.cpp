// Writing a file whole: a new file renamed over the old one, or the old one written over with
// a copy of its contents kept until the new ones are on the disk.
#include "console/output_file.h"

#include <array>

#include "console/path_text.h"

namespace quilm {
namespace {

constexpr int kCopyNames = 99;
// The most of a file's old contents held and copied to write it in place; a list file is 7 KB,
// and a larger file behind a list's name is not read into memory whole.
constexpr std::size_t kLargestOldContents = 64 << 20;

// "LIST1.QLM~", then "LIST1.QLM~2" to "LIST1.QLM~99".
std::filesystem::path CopyName(const std::filesystem::path& place,
                               const std::filesystem::path& file, int number) {
    std::string name = PathText(file.filename()) + "~";
    if (number > 1) name += std::to_string(number);
    return place / PathOfUtf8(name);
}

// The first folder that takes a copy of `path`'s old contents: its own, the working directory,
// then the spare directories, the first of which, the user's own, is made when it is missing;
// "" when none does.
std::filesystem::path PlaceForCopy(FileServices& files, const std::filesystem::path& path) {
    const std::filesystem::path parent = path.parent_path();
    for (const auto& place :
         {parent.empty() ? std::filesystem::path(".") : parent, files.WorkingDirectory()}) {
        if (files.IsWritableDirectory(place)) return place;
    }
    const auto& spare = files.SpareDirectories();
    for (std::size_t i = 0; i < spare.size(); ++i) {
        try {
            if (i == 0) files.MakeDirectories(spare[i]);
        } catch (const FileFailure&) {
            continue;
        }
        if (files.IsWritableDirectory(spare[i])) return spare[i];
    }
    return {};
}

}  // namespace

void OutputFile::Open(const std::filesystem::path& path, ExistingFile existing) {
    Abandon();
    const NameStatus name = files_.Examine(path);
    files_.RefusePlanted(name, path);
    if (existing == ExistingFile::Kept && name.kind != NameStatus::Kind::Missing)
        FailWithError(EEXIST, "create", path);
    switch (name.kind) {
        case NameStatus::Kind::Missing:
            OpenToReplace(path, name);
            nameWasFree_ = true;
            return;
        case NameStatus::Kind::RegularFile:
            if (MayBeReplaced(name, files_.User()) && OpenToReplace(path, name)) return;
            fd_ = files_.OpenToRewrite(path, false);
            break;
        case NameStatus::Kind::Link:
            fd_ = files_.OpenToRewrite(path, true);
            break;
        case NameStatus::Kind::Other:
            throw FileFailure("open " + PathText(path) + ": not a regular file");
    }
    way_ = Way::InPlace;
    target_ = path;
}

bool OutputFile::CreateNew(const std::filesystem::path& path, mode_t mode) {
    Abandon();
    fd_ = files_.CreateNew(path, mode);
    if (!fd_) return false;
    way_ = Way::New;
    target_ = path;
    temporary_ = path;
    return true;
}

bool OutputFile::OpenToReplace(const std::filesystem::path& path, const NameStatus& name) {
    fd_ = files_.CreateTemporaryBeside(path, temporary_);
    way_ = Way::Replace;
    target_ = path;
    if (name.kind == NameStatus::Kind::Missing) return true;
    if (files_.KeepOwnerAndMode(fd_, name) && files_.KeepAttributes(fd_, path)) return true;
    Abandon();
    return false;
}

void OutputFile::Write(std::string_view bytes) {
    if (way_ == Way::Closed) throw FileFailure("write: no file open for writing");
    if (way_ == Way::Replace || way_ == Way::New) {
        files_.Write(fd_, bytes);
    } else {
        held_.append(bytes);
    }
}

void OutputFile::Commit() {
    if (way_ == Way::Replace) CommitReplace();
    if (way_ == Way::InPlace) CommitInPlace();
    if (way_ == Way::New) CommitNew();
    Clear();
}

void OutputFile::CommitReplace() {
    files_.Sync(fd_);
    files_.Close(std::move(fd_));
    if (nameWasFree_) {
        files_.PlaceNewFile(temporary_, target_);
    } else {
        files_.ReplaceFile(temporary_, target_);
    }
    temporary_.clear();
}

void OutputFile::CommitNew() {
    files_.Sync(fd_);
    files_.Close(std::move(fd_));
    temporary_.clear();
}

void OutputFile::CommitInPlace() {
    const std::string old = ReadOldContents();
    const std::filesystem::path copy = KeepCopy(old);
    try {
        files_.Reserve(fd_, held_.size());
        files_.Overwrite(fd_, held_);
        files_.Sync(fd_);
    } catch (const FileFailure&) {
        // The copy stays only when the old contents could not be put back.
        if (files_.OverwriteQuietly(fd_, old)) files_.RemoveQuietly(copy);
        throw;
    }
    files_.RemoveQuietly(copy);
    files_.Close(std::move(fd_));
}

std::string OutputFile::ReadOldContents() {
    std::string old;
    std::array<char, 4096> buffer{};
    while (const std::size_t got = files_.Read(fd_, buffer.data(), buffer.size())) {
        old.append(buffer.data(), got);
        if (old.size() > kLargestOldContents)
            throw FileFailure("copy of " + PathText(target_) + ": too large to keep a copy");
    }
    return old;
}

// Readable by the file's owner alone (by the user when they may not give it away), wherever it
// lands: the folder may be one that others can read.
std::filesystem::path OutputFile::KeepCopy(const std::string& old) {
    const std::filesystem::path place = PlaceForCopy(files_, target_);
    if (place.empty())
        throw FileFailure("copy of " + PathText(target_) + ": no folder takes the copy");
    for (int number = 1; number <= kCopyNames; ++number) {
        const std::filesystem::path copy = CopyName(place, target_, number);
        UniqueFd fd = files_.CreateNew(copy, 0600);
        if (!fd) continue;  // never over another file: it may be the only copy of something
        try {
            files_.GiveOwnerOf(fd, fd_);
            files_.Write(fd, old);
            files_.Sync(fd);
            files_.Close(std::move(fd));
            files_.SyncDirectory(copy);
        } catch (const FileFailure&) {
            fd.Reset();
            files_.RemoveQuietly(copy);
            throw;
        }
        return copy;
    }
    throw FileFailure("copy of " + PathText(target_) + ": no free name in " + PathText(place));
}

void OutputFile::Abandon() noexcept {
    fd_.Reset();
    files_.RemoveQuietly(temporary_);
    Clear();
}

void OutputFile::Clear() noexcept {
    way_ = Way::Closed;
    fd_.Reset();
    temporary_.clear();
    target_.clear();
    held_.clear();
    nameWasFree_ = false;
}

}  // namespace quilm
