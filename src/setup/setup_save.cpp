// Saving the configuration from the setup screen, with the retry after a disk failure.
#include "setup/setup_save.h"

#include "entry/message_boxes.h"
#include "setup/configuration_file.h"
#include "setup/setup_screen.h"
#include "setup/setup_texts.h"
#include "shell/program.h"

namespace quilm {
namespace {

// The field row from column 10 to column 76.
constexpr int kQuestionWipe = 67;
constexpr int kSavedWipe = 35;

// The outcome on the heading row, the cursor after it, and a key.
void ShowOutcome(Program& program, const char* outcome, int wipe) {
    ShowSetupHeading(program, outcome);
    ShowSetupProgress(program, Blanks(wipe));
    program.screen().ParkCursorAfter(SetupHeadingPlace(outcome));
    WaitForKey(program.console.keyboard);
}

void ShowNotSaved(Program& program) {
    ShowOutcome(program, setup_text::kNotSaved, kQuestionWipe);
}

// One try of the whole write, from creating the file; false when it failed.
bool TryWrite(Program& program, const SetupSession& session) {
    ShowSetupHeading(program, setup_text::kWriting);
    try {
        ShowSetupProgress(program, setup_text::kCheckingDisk);
        WriteConfigurationFile(program, ConfigurationToSave(program.config(), session),
                               [&] { ShowSetupProgress(program, setup_text::kWritingFile); });
        return true;
    } catch (const FileFailure&) {
        return false;
    }
}

}  // namespace

void AskAndSaveConfiguration(Program& program, const SetupSession& session) {
    ShowSetupHeading(program, setup_text::kSaveQuestion);
    ShowSetupProgress(program, Blanks(kQuestionWipe));
    if (!WaitForYesNo(program, SetupHeadingPlace(setup_text::kSaveQuestion))) {
        ShowNotSaved(program);
        return;
    }
    while (!TryWrite(program, session)) {
        ShowSetupProgress(program, setup_text::kRetryQuestion);
        if (!WaitForYesNo(program, SetupProgressPlace(setup_text::kRetryQuestion))) {
            ShowNotSaved(program);
            return;
        }
    }
    ShowOutcome(program, setup_text::kSaved, kSavedWipe);
}

}  // namespace quilm
