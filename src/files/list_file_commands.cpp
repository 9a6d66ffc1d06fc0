// OpenCommand and SaveCommand: a list to and from its list file, with the failure paths that
// tell the user and offer the prompt again.
#include <optional>

#include "console/diagnostics.h"
#include "entry/message_boxes.h"
#include "entry/text_field.h"
#include "files/file_texts.h"
#include "files/list_file.h"
#include "files/list_file_name.h"
#include "shell/entry_point.h"
#include "shell/main_screen.h"
#include "shell/program.h"

namespace quilm {
namespace {

constexpr int kNameWidth = 8;

enum class Attempt { Done, Failed };

struct NamePrompt {
    PlacedText prompt;
    bool newLineAfter;
    FieldPlace field;
};

// The field starts in overtype mode, shown, and offers the list's name or the default.
std::optional<Text> AskListName(Program& program, const NamePrompt& ask) {
    ProgramState& state = program.state;
    StartFieldInMode(program, "Ovr");
    ShowInfoBox(program);
    Screen& screen = program.screen();
    screen.Locate(ask.prompt.row, ask.prompt.column);
    screen.PrintText(ask.prompt.text);
    if (ask.newLineAfter) screen.NewLine();
    state.FieldCancelled = 0;
    EditFieldAt(program, ask.field,
                state.ListName == "new file" ? state.Config.DefaultName : state.ListName);
    if (state.FieldText == Blanks(kNameWidth) || state.FieldCancelled == 1) return std::nullopt;
    state.FieldSaved = state.FieldText;  // the name is held while the disk works
    return state.FieldText;
}

// The message, a key, and the list window drawn again over both boxes.
void ShowFailure(Program& program, const PlacedText& message) {
    ShowWarningBox(program);
    program.screen().PrintLineAt(message);
    WaitForKeyInMainColours(program, message);
    DrawListWindow(program);
}

// The list changes only once all 99 lines have been read; a missing file is told like any
// other that cannot be read.
Attempt OpenListFile(Program& program, const Text& heldName) {
    FileServices& files = program.console.files;
    std::optional<ListRecords> records;
    try {
        const auto path = ListFilePath(files, ListPlaceOf(program.state), heldName);
        program.screen().PrintLineAt(files_text::kSearching);
        records =
            ReadListFile(files, path, [&] { program.screen().PrintLineAt(files_text::kReading); });
    } catch (const FileFailure&) {
    }
    if (!records) {
        ShowFailure(program, files_text::kOpenFailure);
        return Attempt::Failed;
    }
    for (int k = 1; k <= kListLines; ++k) program.state.Lines[k] = (*records)[k - 1];
    program.state.ListName = heldName;
    program.state.KeptLines = program.state.Lines;
    return Attempt::Done;
}

// The old file stays whole until the new one is complete on the disk.
Attempt SaveListFile(Program& program, const Text& name) {
    FileServices& files = program.console.files;
    const auto path = ListFilePath(files, ListPlaceOf(program.state), name);
    try {
        program.screen().PrintLineAt(files_text::kChecking);
        WriteListFile(files, path, program.state.Lines,
                      [&] { program.screen().PrintLineAt(files_text::kWriting); });
    } catch (const FileFailure& failure) {
        program.state.Failures.Add("saving failed", AboutFile(path, failure.what()));
        ShowFailure(program, files_text::kSaveFailure);
        return Attempt::Failed;
    }
    program.state.KeptLines = program.state.Lines;
    return Attempt::Done;
}

constexpr NamePrompt kOpenName{files_text::kOpenPrompt, true, files_text::kOpenField};
constexpr NamePrompt kSaveName{files_text::kSavePrompt, false, files_text::kSaveField};

}  // namespace

// A failure starts the command again from its first step, until it succeeds or is left.
EntryPoint OpenCommand(Program& program) {
    for (;;) {
        const std::optional<Text> name = AskListName(program, kOpenName);
        if (!name) return EntryPoint::RedrawList;
        if (OpenListFile(program, *name) == Attempt::Done) return EntryPoint::RedrawAll;
    }
}

EntryPoint OpenNamedList(Program& program, const Text& name) {
    ShowInfoBox(program);
    const Attempt attempt = OpenListFile(program, FitTo(name, kNameWidth));
    return attempt == Attempt::Done ? EntryPoint::RedrawAll : EntryPoint::RedrawList;
}

EntryPoint SaveCommand(Program& program) {
    for (;;) {
        const std::optional<Text> name = AskListName(program, kSaveName);
        if (!name) return EntryPoint::RedrawList;
        if (SaveListFile(program, *name) == Attempt::Done) return EntryPoint::RedrawList;
    }
}

}  // namespace quilm
