// The emergency save: the changed list as a list file under a fresh RESCUEnn name.
#include "files/emergency_save.h"

#include <cstdio>
#include <string>

#include "files/list_file_name.h"
#include "shell/program.h"

namespace quilm {
namespace {

constexpr int kRescueNames = 99;

bool HoldsText(const ListStore& lines) {
    for (int k = 1; k <= kListLines; ++k) {
        if (!TrimRight(lines[k]).empty()) return true;
    }
    return false;
}

// The bytes Save writes: each line between double quotes, then 13 10.
Text ListFileBytes(const ListStore& lines) {
    Text bytes;
    for (int k = 1; k <= kListLines; ++k) bytes += "\"" + lines[k] + "\"\r\n";
    return bytes;
}

Text RescueName(int number) {
    return "RESCUE" + std::string(number < 10 ? "0" : "") + std::to_string(number);
}

// Writes the whole file or removes what was made of it; true when the file is complete.
bool WriteWhole(FileServices& files, int fd, const std::filesystem::path& path, const Text& bytes) {
    try {
        files.Write(fd, bytes);
        files.Sync(fd);
        files.Close(fd);
        return true;
    } catch (const FileFailure&) {
        files.CloseQuietly(fd);
        files.RemoveQuietly(path);
        return false;
    }
}

// The first free RESCUEnn name in the directory that `dataPath` names; "" when there is none or
// the directory takes no file.
std::filesystem::path WriteInDirectory(Program& program, const Text& dataPath, const Text& bytes) {
    FileServices& files = program.console.files;
    for (int number = 1; number <= kRescueNames; ++number) {
        const auto path = LocateListFile(ListFileName(dataPath, RescueName(number)),
                                         files.WorkingDirectory(), HomeDirectory());
        int fd = -1;
        try {
            fd = files.CreateNew(path);
        } catch (const FileFailure&) {
            return {};
        }
        if (fd < 0) continue;
        return WriteWhole(files, fd, path, bytes) ? path : std::filesystem::path();
    }
    return {};
}

}  // namespace

RescueOutcome WriteRescueFile(Program& program) {
    const ProgramState& state = program.state;
    if (!HoldsText(state.Lines) || state.Lines == state.KeptLines) return {};
    const Text bytes = ListFileBytes(state.Lines);
    // An empty DataPath names the working directory.
    for (const Text& dataPath : {state.Config.DataPath, Text()}) {
        const auto path = WriteInDirectory(program, dataPath, bytes);
        if (!path.empty()) return {RescueOutcome::Written, path};
    }
    return {RescueOutcome::NoPlace, {}};
}

void EmergencySave(Program& program) {
    const RescueOutcome outcome = WriteRescueFile(program);
    if (outcome.kind == RescueOutcome::Written) {
        std::fprintf(stderr, "quilm: the list had unsaved changes; it was saved as %s\n",
                     outcome.path.c_str());
    } else if (outcome.kind == RescueOutcome::NoPlace) {
        std::fprintf(stderr,
                     "quilm: the list had unsaved changes and could not be saved anywhere\n");
    }
}

}  // namespace quilm
