// A file written whole or not at all, in whichever way keeps what it is: its owner, group,
// permission bits, hard links and any link that leads to it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "console/file_services.h"
#include "console/unique_fd.h"

namespace quilm {

// Whether a file that stands at the name when an output is opened may be replaced. Either way,
// a name that is free then is never taken from a file that appears there meanwhile.
enum class ExistingFile { Replaced, Kept };

// Two ways to write. Where the file can be replaced with its owner, group, extended attributes
// (an access control list among them) and single link kept, the bytes go to a new file beside
// it that is synced and then renamed over it. Otherwise (a link, followed by the kernel; several
// hard links; an owner, group or attribute the user may not give; a folder that takes no new
// file) the file itself is written over, once a whole copy of its old contents has been synced
// elsewhere (PlaceForCopy); the copy is removed when the new contents are synced, and the old
// contents are put back when writing the new ones fails. A file that must replace nothing is
// made new instead (CreateNew) and removed again when it is not completed. Any failure throws
// FileFailure and leaves the output to be abandoned: by Abandon, the next Open or the destructor.
class OutputFile {
  public:
    explicit OutputFile(FileServices& files) : files_(files) {}
    ~OutputFile() { Abandon(); }
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Refuses what may not be written: a planted link or file (IsPlanted), a file the user may
    // not write, anything but a regular file, and with ExistingFile::Kept anything at all.
    void Open(const std::filesystem::path& path, ExistingFile existing = ExistingFile::Replaced);
    // Creates `path` with `mode` (before the umask) only when nothing of that name exists: false
    // when something does, so a caller looking for a free name tries the next. Commit syncs and
    // closes it; Abandon removes it.
    bool CreateNew(const std::filesystem::path& path, mode_t mode);
    bool IsOpen() const { return way_ != Way::Closed; }
    void Write(std::string_view bytes);
    // Puts the new contents in place and closes the output.
    void Commit();
    // Leaves the file as it was.
    void Abandon() noexcept;

  private:
    enum class Way { Closed, Replace, InPlace, New };

    // False when the owner, group or attributes cannot be kept that way; nothing is left open.
    bool OpenToReplace(const std::filesystem::path& path, const NameStatus& name);
    void CommitReplace();
    void CommitInPlace();
    void CommitNew();
    std::string ReadOldContents();
    std::filesystem::path KeepCopy(const std::string& old);
    // Forgets the output once it is in place or gone.
    void Clear() noexcept;

    FileServices& files_;
    Way way_ = Way::Closed;
    UniqueFd fd_;
    std::filesystem::path target_;
    // The file made for the new contents, removed when they are abandoned: beside the target
    // (Replace) or the target itself (New).
    std::filesystem::path temporary_;
    std::string held_;          // InPlace: the new contents until Commit
    bool nameWasFree_ = false;  // Replace: nothing stood at the target when it was opened
};

}  // namespace quilm
