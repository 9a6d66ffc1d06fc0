// The whole state of the program, owned by one object from start to end.
#pragma once

#include <filesystem>

#include "console/diagnostics.h"
#include "console/text.h"
#include "setup/configuration.h"
#include "shell/list_store.h"

namespace quilm {

inline constexpr int kWindowRows = 18;
inline constexpr int kLastTopLine = kListLines - kWindowRows + 1;  // 82

struct ProgramState {
    ListStore Lines;
    // The list as it was last opened or saved (blank at start): the emergency save on a signal
    // to stop keeps the list only when it differs.
    ListStore KeptLines;
    int TopLine = 1;      // 1-82
    int CursorRow = 1;    // 1-18
    int CurrentLine = 1;  // TopLine + CursorRow - 1, set only by ShowLineNumber
    Text ListName = "new file";
    Text EntryMode = "Ins";
    Text KeyPressed;

    // The text-entry field contract.
    Text FieldText;
    Text FieldSaved;
    int FieldRow = 0;
    int FieldColumn = 0;
    int FieldWidth = 0;
    int FieldCancelled = 0;

    Configuration Config;
    // The configuration file start-up read or tried, which the setup screen writes.
    std::filesystem::path ConfigurationFile = kConfigurationFileName;

    // The folder of a list named with one from outside ("lists/shop1"): Open, Save and the
    // rescue take it in place of DataPath until the setup screen changes DataPath; "" for none.
    std::filesystem::path ListFolder;

    // Why printouts, saves and the rescue failed, for standard error once the program ends.
    Diagnostics Failures;
};

// The state that start-up and nothing else gives: empty list, window on line 1, "new file".
void InitialiseState(ProgramState& state);

}  // namespace quilm
