// The emergency save: the changed list as a list file under a fresh RESCUEnn name.
#include "files/emergency_save.h"

#include <sys/types.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "console/diagnostics.h"
#include "console/path_text.h"
#include "files/list_file.h"
#include "files/list_file_name.h"
#include "shell/program.h"

namespace quilm {
namespace {

namespace fs = std::filesystem;

constexpr int kRescueNames = 99;

bool HoldsText(const ListStore& lines) {
    for (int k = 1; k <= kListLines; ++k) {
        if (!TrimRight(lines[k]).empty()) return true;
    }
    return false;
}

Text RescueName(int number) {
    return "RESCUE" + std::string(number < 10 ? "0" : "") + std::to_string(number);
}

// Where one folder put the file, or why it did not.
struct Placing {
    fs::path path;  // "" when the folder did not take the file
    std::string refusal;
};

// Writes `lines` as a list file under the first free name that `pathOf` makes of RESCUE01 to
// RESCUE99, created with `mode`. No path when there is none, the directory takes no file, or the
// file could not be written whole (what was made of it is removed again).
Placing WriteUnderFreeName(FileServices& files, const std::function<fs::path(const Text&)>& pathOf,
                           mode_t mode, const ListStore& lines) {
    RecordFile file(files);
    try {
        for (int number = 1; number <= kRescueNames; ++number) {
            const fs::path path = pathOf(RescueName(number));
            if (!file.OpenNewOutput(path, mode)) continue;
            WriteListRecords(file, lines);
            file.CloseFile();
            return {path, ""};
        }
    } catch (const FileFailure& failure) {
        return {{}, failure.what()};
    }
    const fs::path last = pathOf(RescueName(kRescueNames));
    return {{}, "RESCUE01.QLM to RESCUE99.QLM are all taken in " + PathText(last.parent_path())};
}

// Names in the directory that `dataPath` names are found the way Open finds them.
Placing WriteInDataDirectory(FileServices& files, const ListPlace& place, const ListStore& lines) {
    return WriteUnderFreeName(
        files, [&](const Text& name) { return ListFilePath(files, place, name); }, 0666, lines);
}

// The user's own spare directory is made when it is missing.
Placing WriteInSpareDirectory(FileServices& files, const fs::path& directory, bool first,
                              const ListStore& lines) {
    if (first) {
        try {
            files.MakeDirectories(directory);
        } catch (const FileFailure& failure) {
            return {{}, failure.what()};
        }
    }
    // Others may read a shared folder for temporary files: the list is for the user alone.
    return WriteUnderFreeName(
        files, [&](const Text& name) { return directory / (name + ".QLM"); }, 0600, lines);
}

}  // namespace

RescueOutcome WriteRescueFile(Program& program) {
    const ProgramState& state = program.state;
    if (!HoldsText(state.Lines) || state.Lines == state.KeptLines) return {};
    FileServices& files = program.console.files;
    const ListStore& lines = state.Lines;
    std::vector<std::function<Placing()>> places = {
        [&] { return WriteInDataDirectory(files, ListPlaceOf(state), lines); },
        // An empty DataPath names the working directory.
        [&] { return WriteInDataDirectory(files, ListPlace{}, lines); },
    };
    const auto& spare = files.SpareDirectories();
    for (std::size_t i = 0; i < spare.size(); ++i) {
        places.push_back([&, i] { return WriteInSpareDirectory(files, spare[i], i == 0, lines); });
    }
    RescueOutcome outcome{RescueOutcome::NoPlace, {}, {}};
    for (const auto& place : places) {
        const Placing placing = place();
        if (!placing.path.empty())
            return {RescueOutcome::Written, placing.path.lexically_normal(), {}};
        // The data directory is often the working directory too: one line says it once.
        if (std::find(outcome.refusals.begin(), outcome.refusals.end(), placing.refusal) ==
            outcome.refusals.end())
            outcome.refusals.push_back(placing.refusal);
    }
    return outcome;
}

Text RescueReport(const RescueOutcome& outcome) {
    switch (outcome.kind) {
        case RescueOutcome::Written:
            return "quilm: the list had unsaved changes; it was saved as " +
                   EscapedForMessage(PathText(outcome.path)) + "\n";
        case RescueOutcome::NoPlace: {
            Diagnostics why;
            for (const std::string& refusal : outcome.refusals) why.Add("rescue failed", refusal);
            return "quilm: the list had unsaved changes and could not be saved anywhere\n" +
                   why.Report();
        }
        case RescueOutcome::NothingToKeep:
            break;
    }
    return "";
}

Text RescueAndReport(Program& program, bool* lost) noexcept {
    try {
        const RescueOutcome outcome = WriteRescueFile(program);
        if (lost) *lost = outcome.kind == RescueOutcome::NoPlace;
        return RescueReport(outcome);
    } catch (const std::exception& failure) {
        if (lost) *lost = true;
        Diagnostics why;
        why.Add("rescue failed", failure.what());
        return why.Report();
    }
}

}  // namespace quilm
