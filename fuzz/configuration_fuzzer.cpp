// The configuration reader on any QUILM.CFG: it takes all values or none, what it takes can be
// shown, written back and read again the same, and the whole program starts and runs on it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "console/keys.h"
#include "fuzz_keys.h"
#include "setup/config_text.h"
#include "setup/configuration_file.h"
#include "support/headless.h"
#include "support/watched_run.h"

namespace {

using quilm::Configuration;

void Check(bool holds, const char* what, const std::string& detail = "") {
    quilm::fuzz::Check(holds, "configuration",
                       detail.empty() ? what : std::string(what) + " " + detail);
}

// Colours as the screens apply them, and the four texts.
std::string Applied(const Configuration& c) {
    std::string text;
    for (const int colour :
         {int(c.MainTextFg), int(c.MainTextBg), int(c.TitleTextFg), int(c.MenuTextFg),
          int(c.TitleMenuBg), int(c.CursorFg), int(c.CursorBg), int(c.WarningTextFg),
          int(c.WarningBg), int(c.InfoTextFg), int(c.InfoBg), int(c.BorderFg), int(c.BorderBg),
          int(c.MainTextFgLow)}) {
        // The comma keeps neighbouring numbers apart: 1 then 12 and 11 then 2 would otherwise both
        // read 112.
        text += std::to_string(colour) + ",";
    }
    return text + c.DataPath + "|" + c.DefaultName + "|" + c.DoubleSpacing + "|" +
           c.DateTimeHeading;
}

// Foregrounds must lie in 0 to 15 and backgrounds in 0 to 7, ends included, so 8 passes as a
// foreground and fails as a background.
bool Showable(const Configuration& c) {
    for (const int fg :
         {int(c.MainTextFg), int(c.TitleTextFg), int(c.MenuTextFg), int(c.CursorFg),
          int(c.WarningTextFg), int(c.InfoTextFg), int(c.BorderFg), int(c.MainTextFgLow)}) {
        if (fg < 0 || fg > 15) return false;
    }
    for (const int bg : {int(c.MainTextBg), int(c.TitleMenuBg), int(c.CursorBg), int(c.WarningBg),
                         int(c.InfoBg), int(c.BorderBg)}) {
        if (bg < 0 || bg > 7) return false;
    }
    return true;
}

bool TextsHoldAQuote(const Configuration& c) {
    for (const auto* text : {&c.DataPath, &c.DefaultName, &c.DoubleSpacing, &c.DateTimeHeading}) {
        if (text->find('"') != std::string::npos) return true;
    }
    return false;
}

// Reads the bytes once and checks either outcome: a FileFailure must leave the configuration as it
// was, while a successful read must give showable colours and survive being written and read
// again. Only the first read is guarded, so a FileFailure from the write or the second read leaves
// this function.
void ReadAndWriteBack(const std::string& bytes) {
    quilm::test::TestProgram t;
    t.directory.Write(quilm::kConfigurationFileName, bytes);
    quilm::SetConfigurationDefaults(t.program.config());
    const std::string before = quilm::test::Describe(t.program.config());
    try {
        quilm::ReadConfigurationFile(t.program);
    } catch (const quilm::FileFailure&) {
        Check(quilm::test::Describe(t.program.config()) == before, "a failed read changed values");
        return;
    }
    // A copy, since the program's own configuration is reset and read again below while this one
    // stays as the expected result.
    const Configuration read = t.program.config();
    Check(Showable(read), "a colour no screen can show was taken:", Applied(read));
    if (TextsHoldAQuote(read)) return;
    quilm::WriteConfigurationFile(t.program, read);
    // Back to the defaults before the second read, so that a value it does not bring in cannot
    // pass by surviving from the first.
    quilm::SetConfigurationDefaults(t.program.config());
    quilm::ReadConfigurationFile(t.program);
    Check(Applied(t.program.config()) == Applied(read), "what was written read back differently:",
          Applied(read) + " -> " + Applied(t.program.config()));
}

// Start-up on the file, then the screens that use the colours: main screen, boxes, setup, help.
void RunOnIt(const std::string& bytes) {
    using namespace quilm;
    const std::vector<std::string> keys = {
        " ",      "e", "x",      key::Enter, "d", "n", "t",      key::Down, key::Down, key::Enter,
        key::Esc, "n", key::Esc, key::F1,    " ", "p", key::Esc, "q",       "y"};
    std::size_t next = 0;
    // Gives one key per call and nullopt once the list is used up; `next` is captured by
    // reference, so it is declared before the run.
    test::WatchedRun run([&]() -> std::optional<std::string> {
        if (next == keys.size()) return std::nullopt;
        return keys[next++];
    });
    // The file must be in the directory before Run, because start-up is what reads it.
    run.directory.Write(kConfigurationFileName, bytes);
    run.Run();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    ReadAndWriteBack(bytes);
    RunOnIt(bytes);
    return 0;
}
