// The five entry points of the main loop, each falling through to the next.
#include "loop/main_loop.h"

#include <algorithm>

#include "console/keys.h"
#include "shell/entry_point.h"
#include "shell/main_screen.h"
#include "shell/program.h"

namespace quilm {
namespace {

// Moves the marker down inside the window first; once it stands on row kWindowRows it stays there
// and the list scrolls under it instead. The result names the smallest redraw that shows the
// change: the marker alone, or the whole list when TopLine may have moved. At kLastTopLine nothing
// moves, but the list is still redrawn.
EntryPoint CursorDown(ProgramState& state) {
    if (state.CursorRow < kWindowRows) {
        ++state.CursorRow;
        return EntryPoint::RedrawCursor;
    }
    if (state.TopLine < kLastTopLine) ++state.TopLine;
    return EntryPoint::RedrawList;
}

EntryPoint CursorUp(ProgramState& state) {
    if (state.CursorRow > 1) {
        --state.CursorRow;
        return EntryPoint::RedrawCursor;
    }
    if (state.TopLine > 1) --state.TopLine;
    return EntryPoint::RedrawList;
}

constexpr int kPageLines = 17;

// CursorRow is left alone, so the marker keeps its place in the window while the lines behind it
// change. The limit keeps a page from running past kLastTopLine.
EntryPoint PageDown(ProgramState& state) {
    state.TopLine = std::min(state.TopLine + kPageLines, kLastTopLine);
    return EntryPoint::RedrawList;
}

EntryPoint PageUp(ProgramState& state) {
    // From TopLine 10 the difference is -7, which becomes 1, the first line.
    state.TopLine = std::max(state.TopLine - kPageLines, 1);
    return EntryPoint::RedrawList;
}

// Only extended keys move; a typed "P" or "Q" is a command letter.
EntryPoint MovementOrHelp(Program& program, char scanCode) {
    ProgramState& state = program.state;
    switch (scanCode) {
        case key::scan::Up:
            return CursorUp(state);
        case key::scan::Down:
            return CursorDown(state);
        case key::scan::PgUp:
            return PageUp(state);
        case key::scan::PgDn:
            return PageDown(state);
        case key::scan::F1:
            return HelpCommand(program);
        default:
            return EntryPoint::PollCommand;
    }
}

void ResetScreen(Program& program) {
    program.screen().SetColour(0, 0);
    program.screen().ClearScreen();
}

}  // namespace

// Keys that lead nowhere are swallowed here, so the loop is left only when a movement, Help or a
// command has a result to hand back.
EntryPoint PollCommand(Program& program) {
    for (;;) {
        program.console.keyboard.AwaitingCommand();
        ParkCursorOnCurrentLine(program);
        const Text& keyText = program.ReadKey();
        // Extended keys are sorted out first, so a scan code that equals a letter never reaches
        // FindCommand.
        if (key::IsExtended(keyText)) {
            const EntryPoint next = MovementOrHelp(program, key::ScanCode(keyText));
            if (next != EntryPoint::PollCommand) return next;
            continue;
        }
        // Whatever the command returns goes straight to RunMainLoop, PollCommand included; that
        // value draws nothing and comes back here for the next key.
        if (Command command = FindCommand(keyText)) return command(program);
    }
}

// The cases run from the largest redraw to the smallest, and each falls into the next, so their
// order is the drawing order. A new stage must stand before everything that has to be drawn over
// it.
void DrawMainScreenFrom(Program& program, EntryPoint from) {
    switch (from) {
        case EntryPoint::ResetScreen:
            ResetScreen(program);
            [[fallthrough]];
        case EntryPoint::RedrawAll:
            ClearMainArea(program);
            DrawStatusLine(program);
            DrawFrame(program);
            DrawMenuBar(program);
            [[fallthrough]];
        case EntryPoint::RedrawList:
            DrawListWindow(program);
            [[fallthrough]];
        case EntryPoint::RedrawCursor:
            DrawCursorMarker(program);
            ShowLineNumber(program);
            break;
        case EntryPoint::PollCommand:
        case EntryPoint::EndProgram:
            break;
    }
}

void RunMainLoop(Program& program, EntryPoint start) {
    // The end is tested before anything is drawn, so a start value of EndProgram returns at once.
    for (EntryPoint next = start; next != EntryPoint::EndProgram;) {
        DrawMainScreenFrom(program, next);
        next = PollCommand(program);
    }
}

}  // namespace quilm
