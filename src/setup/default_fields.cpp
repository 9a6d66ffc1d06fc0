// The path, name and printer option fields: each stores its text by its own rule.
#include "setup/default_fields.h"

#include "setup/setup_screen.h"
#include "setup/setup_texts.h"
#include "shell/program.h"

namespace quilm {
namespace {

constexpr int kPathFieldWidth = 38;
constexpr int kNameFieldWidth = 8;
constexpr int kOptionFieldWidth = 1;

}  // namespace

void NormalisePath(Text& fieldText) {
    for (std::size_t i = kPathFieldWidth; i > 0; --i) {
        // A position past the end of the text counts as not a blank.
        if (i > fieldText.size() || fieldText[i - 1] != ' ') {
            fieldText = fieldText.substr(0, i);
            if (!fieldText.ends_with('\\')) fieldText += '\\';
            return;
        }
    }
    fieldText = "A:\\";
}

Text PrinterOption(const Text& fieldText) {
    if (fieldText == "Y" || fieldText == "y" || fieldText == "N" || fieldText == "n") {
        return fieldText;
    }
    return "Y";
}

void RunDefaultFields(Program& program, SetupSession& session) {
    Configuration& config = program.config();
    ShowSetupHeading(program, setup_text::kSystemDefaults);
    const Text offeredPath = config.DataPath;
    EditSetupField(program, session, offeredPath, kPathFieldWidth);
    // A data path typed here is where lists go from now on, also after a list named with a
    // folder of its own at start.
    if (TrimRight(program.state.FieldText) != TrimRight(offeredPath)) {
        program.state.ListFolder.clear();
    }
    NormalisePath(program.state.FieldText);
    config.DataPath = program.state.FieldText;
    // Stored exactly as the field gives it back, blank-filled to 8 characters.
    config.DefaultName = EditSetupField(program, session, config.DefaultName, kNameFieldWidth);
    ShowSetupHeading(program, setup_text::kPrinterDefaults);
    config.DoubleSpacing =
        PrinterOption(EditSetupField(program, session, config.DoubleSpacing, kOptionFieldWidth));
    config.DateTimeHeading =
        PrinterOption(EditSetupField(program, session, config.DateTimeHeading, kOptionFieldWidth));
}

}  // namespace quilm
