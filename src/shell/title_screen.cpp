// The texts and places of the title screen.
#include "shell/title_screen.h"

#include <array>

#include "console/cp437.h"
#include "shell/program.h"

namespace quilm {
namespace {

// The title screen takes its colours from these fixed palette numbers and not from
// program.config(), so it looks the same whatever colours the user has set up.
constexpr int kBannerColour = 12;
constexpr int kTextColour = 15;
constexpr int kBackground = 0;

// Six rows of 69 characters: four blanks, then the letters from column 9.
constexpr std::array<RowText, 6> kBanner = {
    InCodePage("    ▄████▄  ██  ██ ██ ██    ██▄ ▄██ ▄████▄ ██▄ ██ █████▄ █████ █████▄"),
    InCodePage("    ██  ██  ██  ██ ██ ██    ██▀█▀██ ██  ██ ███ ██ ██  ██ ██    ██  ██"),
    InCodePage("    ██  ██  ██  ██ ██ ██    ██ ▀ ██ ██  ██ ██▀▄██ ██  ██ ████  █████▀"),
    InCodePage("    ██  ██  ██  ██ ██ ██    ██   ██ ██████ ██ ███ ██  ██ ██    ██ ▀█▄"),
    InCodePage("    ██  ██▄ ██  ██ ██ ██    ██   ██ ██  ██ ██ ▀██ ██  ██ ██    ██  ██"),
    InCodePage("    ▀████▀█ ▀████▀ ██ █████ ██   ██ ██  ██ ██  ██ █████▀ █████ ██  ██"),
};
constexpr int kBannerRow = 3;
constexpr int kBannerColumn = 5;

// Written in UTF-8, as the banner is.
struct FixedText {
    int row;
    int column;
    RowText text;
};
// The last two entries are the halves of one emblem: they keep the same column and neighbouring
// rows, or it comes apart.
constexpr std::array<FixedText, 4> kFixedTexts = {{
    {10, 34, InCodePage(" Version 1.0")},
    {12, 24, InCodePage("Copyright (C) 2026 Quilm Software")},
    {22, 39, InCodePage("╔╔╔╗")},
    {23, 39, InCodePage("╠╠╠╣")},
}};

// Each message is at least as long as the one it replaces, so nothing of it remains.
const std::array<const char*, 4> kProgressTexts = {
    " Searching for configuration file ...       ",
    " Reading configuration file ...             ",
    "                Using configuration file setup            ",
    "     Configuration file not found ... using system defaults",
};
constexpr int kProgressRow = 15;
constexpr int kProgressColumn = 10;

constexpr PlacedText kKeyPrompt = {18, 33, " Press a key ... "};

}  // namespace

// Goes first among the three drawing functions here, because its clear would wipe a progress text
// or prompt already shown. The colour is set before the clear so that the screen is cleared to
// black.
void DrawTitleScreen(Program& program) {
    Screen& screen = program.screen();
    screen.SetColour(kBannerColour, kBackground);
    screen.ClearScreen();
    screen.Locate(1, 1);
    screen.SetCursorVisible(false);
    for (int i = 0; i < static_cast<int>(kBanner.size()); ++i) {
        screen.PrintLineAt(kBannerRow + i, kBannerColumn, kBanner[i].ToText());
    }
    screen.SetColour(kTextColour, kBackground);
    for (const FixedText& text : kFixedTexts) {
        screen.PrintLineAt(text.row, text.column, text.text.ToText());
    }
}

// Uses the progress value as an index, Searching being 0 and NotFound 3, so the enumerators and
// kProgressTexts must keep the same order and count. Each message starts at the same cell and
// overwrites the last one without a clear.
void ShowTitleProgress(Program& program, TitleProgress progress) {
    program.screen().SetColour(kTextColour, kBackground);
    program.screen().PrintLineAt(kProgressRow, kProgressColumn,
                                 kProgressTexts[static_cast<int>(progress)]);
}

// Shows the prompt and moves the cursor behind it; no key is read here, so the wait is up to the
// caller.
void ShowKeyPrompt(Program& program) {
    program.screen().SetColour(kTextColour, kBackground);
    program.screen().PrintLineAt(kKeyPrompt);
    program.screen().ParkCursorAfter(kKeyPrompt);
}

}  // namespace quilm
