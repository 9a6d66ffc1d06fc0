// The title screen of start-up: banner, version, notice, emblem, progress and key prompt.
#pragma once

namespace quilm {

struct Program;

// What start-up tells the user while it looks for the configuration file, in this order.
enum class TitleProgress {
    Searching,
    Reading,
    Using,
    NotFound,
};

// Clears the screen to black, hides the cursor and draws everything but the progress and prompt.
void DrawTitleScreen(Program& program);
void ShowTitleProgress(Program& program, TitleProgress progress);
void ShowKeyPrompt(Program& program);

}  // namespace quilm
