// The file calls of FileServices on Windows: the C runtime's descriptors in binary mode with
// UTF-16 names, and Win32 calls where the runtime has no equal (what a name is, its links, room
// set aside, a file replaced whole with its attributes and access control list kept).
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <random>

#include "console/path_text.h"
#include "console/system_files.h"

namespace quilm::system_files {
namespace {

namespace fs = std::filesystem;

constexpr int kNewFileFlags = _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT;
// The C runtime reads and writes at most this much in one call.
constexpr std::size_t kLargestChunk = 1 << 20;

// The C runtime's error number for the Win32 error of the last call, for the same messages.
int ErrnoOfLastError() {
    switch (::GetLastError()) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
            return ENOENT;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return EACCES;
        case ERROR_ALREADY_EXISTS:
        case ERROR_FILE_EXISTS:
            return EEXIST;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        case ERROR_WRITE_PROTECT:
            return EROFS;
        case ERROR_INVALID_NAME:
            return EINVAL;
        default:
            return EIO;
    }
}

[[noreturn]] void FailFromLastError(const char* operation, const fs::path& path) {
    FailWithError(ErrnoOfLastError(), operation, path);
}

fs::path DirectoryOf(const fs::path& path) {
    const auto parent = path.parent_path();
    return parent.empty() ? fs::path(".") : parent;
}

// Lower case only: the file system does not tell the cases apart.
std::string RandomSuffix(std::mt19937& random) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    std::string suffix(6, ' ');
    for (char& c : suffix) c = kLetters[pick(random)];
    return suffix;
}

HANDLE HandleOf(int fd) {
    return reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
}

// Only a file on a disk is kept: a directory, a device (CON, NUL, LPT1) or a pipe is refused.
UniqueFd RegularFileOnly(UniqueFd fd, const char* operation, const fs::path& path) {
    struct _stat64 info {};
    const bool onDisk = ::GetFileType(HandleOf(fd.Get())) == FILE_TYPE_DISK;
    if (::_fstat64(fd.Get(), &info) != 0 || !onDisk || (info.st_mode & _S_IFMT) != _S_IFREG)
        FailWithError((info.st_mode & _S_IFMT) == _S_IFDIR ? EISDIR : EINVAL, operation, path);
    return fd;
}

// The entry itself, a link not followed: false, with errno set, when it cannot be looked at.
bool EntryOf(const fs::path& path, BY_HANDLE_FILE_INFORMATION& info, bool& onDisk) {
    const HANDLE entry = ::CreateFileW(
        path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (entry == INVALID_HANDLE_VALUE) {
        errno = ErrnoOfLastError();
        return false;
    }
    onDisk = ::GetFileType(entry) == FILE_TYPE_DISK;
    if (::GetFileInformationByHandle(entry, &info) == 0) info = {};
    ::CloseHandle(entry);
    return true;
}

bool IsDirectory(const fs::path& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

NameStatus::Kind KindOf(DWORD attributes, bool onDisk) {
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return NameStatus::Kind::Link;
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 || !onDisk) return NameStatus::Kind::Other;
    return NameStatus::Kind::RegularFile;
}

void WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const auto chunk = static_cast<unsigned>(std::min(bytes.size(), kLargestChunk));
        const int put = ::_write(fd, bytes.data(), chunk);
        if (put < 0) FailFromErrno("write", "");
        if (put == 0) FailWithError(ENOSPC, "write", "");
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
}

fs::path FromEnvironment(const wchar_t* name) {
    const wchar_t* value = ::_wgetenv(name);
    return value != nullptr ? fs::path(value) : fs::path();
}

}  // namespace

// Windows gives a file no owner of this kind: every name is the user's own.
uid_t EffectiveUser() noexcept {
    return 0;
}

}  // namespace quilm::system_files

namespace quilm {

// %LOCALAPPDATA%\quilm, where Windows keeps what a program leaves for its user, then the
// user's folder for temporary files.
std::vector<std::filesystem::path> SpareDirectoriesFromEnvironment() {
    std::vector<std::filesystem::path> places;
    if (const auto local = system_files::FromEnvironment(L"LOCALAPPDATA"); local.is_absolute())
        places.push_back(local / "quilm");
    std::error_code error;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    if (!error) places.push_back(temporary);
    return places;
}

}  // namespace quilm

namespace quilm::system_files {

UniqueFd OpenForReading(const fs::path& path) {
    UniqueFd fd(::_wopen(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT));
    if (!fd && errno == ENOENT) return fd;
    if (!fd) FailFromErrno("open", path);
    return RegularFileOnly(std::move(fd), "open", path);
}

// A new file only where nothing was; Windows follows no link it would have to refuse.
UniqueFd OpenForAppendingAs(const fs::path& path, const NameStatus& name) {
    const bool missing = name.kind == NameStatus::Kind::Missing;
    const int flags =
        _O_WRONLY | _O_APPEND | _O_BINARY | _O_NOINHERIT | (missing ? _O_CREAT | _O_EXCL : 0);
    UniqueFd fd(::_wopen(path.c_str(), flags, _S_IREAD | _S_IWRITE));
    const bool changed = errno == (missing ? EEXIST : ENOENT);
    if (!fd && !changed) FailFromErrno("open", path);
    return fd;
}

// Only the kind, the number of links and the read-only bit are told: Windows has no sticky
// folders and no owners in this sense.
NameStatus Examine(const fs::path& path) {
    NameStatus name;
    BY_HANDLE_FILE_INFORMATION info{};
    bool onDisk = true;
    if (EntryOf(path, info, onDisk)) {
        name.kind = KindOf(info.dwFileAttributes, onDisk);
        const bool readOnly = (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
        name.mode = static_cast<mode_t>(_S_IFREG | (readOnly ? 0444 : 0666));
        name.links = info.nNumberOfLinks;
    } else if (errno != ENOENT) {
        FailFromErrno("examine", path);
    }
    name.folderWritable = IsDirectory(DirectoryOf(path));
    return name;
}

void RefusePlanted(const NameStatus&, const fs::path&, uid_t) {}

UniqueFd OpenToRewrite(const fs::path& path, bool followLink) {
    // Never _O_TRUNC: nothing changes until the old contents have been copied.
    const int flags = _O_RDWR | _O_BINARY | _O_NOINHERIT | (followLink ? _O_CREAT : 0);
    UniqueFd fd(::_wopen(path.c_str(), flags, _S_IREAD | _S_IWRITE));
    if (!fd) FailFromErrno("open", path);
    return RegularFileOnly(std::move(fd), "open", path);
}

// A file without the owner's write bit is made read-only, as the C runtime does.
UniqueFd CreateNew(const fs::path& path, mode_t mode, uid_t) {
    const int permission = (mode & 0200) != 0 ? _S_IREAD | _S_IWRITE : _S_IREAD;
    UniqueFd fd(::_wopen(path.c_str(), kNewFileFlags, permission));
    if (!fd && errno != EEXIST) FailFromErrno("create", path);
    return fd;
}

void MakeDirectories(const fs::path& path) {
    std::error_code error;
    fs::create_directories(path, error);
    if (!IsDirectory(path)) FailWithError(error ? error.value() : ENOTDIR, "make directory", path);
}

UniqueFd CreateTemporaryBeside(const fs::path& target, fs::path& temporary) {
    const DWORD attributes = ::GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        // Replacing a file needs no right to write it, so the right is checked here.
        if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) FailWithError(EISDIR, "create", target);
        if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) FailWithError(EACCES, "create", target);
    } else if (ErrnoOfLastError() != ENOENT) {
        FailFromLastError("create", target);
    }
    std::mt19937 random(std::random_device{}());
    const std::string stem = "." + PathText(target.filename()) + ".";
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path candidate = DirectoryOf(target) / PathOfUtf8(stem + RandomSuffix(random));
        UniqueFd fd(::_wopen(candidate.c_str(), kNewFileFlags, _S_IREAD | _S_IWRITE));
        if (fd) {
            temporary = candidate;
            return fd;
        }
        if (errno != EEXIST) FailFromErrno("create", target);
    }
    FailWithError(EEXIST, "create", target);
}

bool IsWritableDirectory(const fs::path& path) noexcept {
    return IsDirectory(path);
}

std::size_t Read(int fd, char* buffer, std::size_t size) {
    const int got = ::_read(fd, buffer, static_cast<unsigned>(std::min(size, kLargestChunk)));
    if (got < 0) FailFromErrno("read", "");
    return static_cast<std::size_t>(got);
}

void Write(int fd, std::string_view bytes, const SlowOperationWatch*) {
    WriteAll(fd, bytes);
}

void Sync(int fd) {
    if (::_commit(fd) != 0) FailFromErrno("fsync", "");
}

void Close(UniqueFd fd) {
    if (::_close(fd.Release()) != 0) FailFromErrno("close", "");
}

// The allocation only: the file's length and contents stay as they are.
void Reserve(int fd, std::size_t size) {
    if (size == 0) return;
    FILE_ALLOCATION_INFO allocation{};
    allocation.AllocationSize.QuadPart = static_cast<LONGLONG>(size);
    if (::SetFileInformationByHandle(HandleOf(fd), FileAllocationInfo, &allocation,
                                     sizeof allocation) != 0) {
        return;
    }
    const DWORD error = ::GetLastError();
    // A file system that cannot promise room is written all the same.
    if (error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL)
        FailFromLastError("reserve space", "");
}

void WriteFromStart(int fd, std::string_view bytes) {
    if (::_lseeki64(fd, 0, SEEK_SET) != 0) FailFromErrno("write", "");
    WriteAll(fd, bytes);
}

void Truncate(int fd, std::size_t size) {
    if (::_chsize_s(fd, static_cast<long long>(size)) != 0) FailFromErrno("truncate", "");
}

bool OverwriteQuietly(int fd, std::string_view bytes) noexcept {
    try {
        WriteFromStart(fd, bytes);
        Truncate(fd, bytes.size());
        Sync(fd);
        return true;
    } catch (const FileFailure&) {
        return false;
    }
}

// ReplaceFileW gives the new file the old one's attributes and access control list; where
// there is no old file, a move written through to the disk puts the new one in place.
void Rename(const fs::path& from, const fs::path& to) {
    // The attributes go across by hand too, which ReplaceFileW under wine leaves behind.
    const DWORD old = ::GetFileAttributesW(to.c_str());
    if (old != INVALID_FILE_ATTRIBUTES)
        ::SetFileAttributesW(from.c_str(),
                             old & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                    FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED));
    const bool replaced =
        old != INVALID_FILE_ATTRIBUTES
            ? ::ReplaceFileW(to.c_str(), from.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                             nullptr, nullptr) != 0
            : ::MoveFileExW(from.c_str(), to.c_str(),
                            MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    if (!replaced) FailFromLastError("rename", to);
}

void RenameToFreeName(const fs::path& from, const fs::path& to) {
    if (::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH) == 0)
        FailFromLastError("rename", to);
}

// A folder cannot be flushed on Windows; the moves above are written through instead.
void SyncDirectory(const fs::path&) {}

void RemoveQuietly(const fs::path& path) noexcept {
    if (!path.empty()) ::_wunlink(path.c_str());
}

// A file that replaces another takes that one's attributes and access control list with it
// (Rename), so there is nothing to give it beforehand, and a copy is the user's own.
bool KeepOwner(int, const NameStatus&) {
    return true;
}

void KeepMode(int, const NameStatus&) {}

bool KeepAttributes(int, const fs::path&) {
    return true;
}

void GiveOwnerOf(int, int) {}

}  // namespace quilm::system_files
