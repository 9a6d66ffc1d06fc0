// Start-up of the program: the title screen, the configuration, then the main loop.
#include "loop/startup.h"

#include "loop/main_loop.h"
#include "setup/configuration_file.h"
#include "shell/program.h"
#include "shell/title_screen.h"

namespace quilm {
namespace {

// A damaged file counts as none: the defaults are used, and a save from Setup mends it.
bool ReadSavedConfiguration(Program& program) {
    try {
        return ReadConfigurationFile(program,
                                     [&] { ShowTitleProgress(program, TitleProgress::Reading); });
    } catch (const FileFailure&) {
        return false;
    }
}

// All 18 values come from the file, or all 18 are the defaults: the reader changes nothing
// unless it read the whole file.
void LoadConfiguration(Program& program, const StartRequest& request) {
    program.state.ConfigurationFile =
        ChooseConfigurationFile(program.console.files, request.userConfigurationFile);
    if (ReadSavedConfiguration(program)) {
        ShowTitleProgress(program, TitleProgress::Using);
    } else {
        ShowTitleProgress(program, TitleProgress::NotFound);
        SetConfigurationDefaults(program.config());
    }
}

}  // namespace

void RunProgram(Program& program, const StartRequest& request) {
    DrawTitleScreen(program);
    ShowTitleProgress(program, TitleProgress::Searching);
    LoadConfiguration(program, request);
    ShowKeyPrompt(program);
    // Any key closes the title, extended keys included, and goes no further.
    WaitForKey(program.console.keyboard);
    EnterMainLoop(program, request);
}

void EnterMainLoop(Program& program, const StartRequest& request) {
    InitialiseState(program.state);
    program.screen().SetCursorVisible(false);
    if (!request.list) {
        RunMainLoop(program, EntryPoint::ResetScreen);
        return;
    }
    program.state.ListFolder = request.list->folder;
    DrawMainScreenFrom(program, EntryPoint::ResetScreen);
    RunMainLoop(program, OpenNamedList(program, request.list->name));
}

}  // namespace quilm
