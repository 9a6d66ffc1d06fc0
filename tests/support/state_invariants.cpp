// The rules the program state keeps at every key.
#include "support/state_invariants.h"

namespace quilm::test {
namespace {

// Checks a program state and describes the first broken rule in words, or returns an empty string.
// The check made at a command key tests CurrentLine first, then goes on to the window position and
// the lines, which are also checked at every other key.
std::string Quoted(const Text& text) {
    return "\"" + text + "\"";
}

std::string BrokenLine(const ProgramState& state, char foreignMark) {
    for (int line = 1; line <= kListLines; ++line) {
        const Text& text = state.Lines[line];
        // With a mark of 0 no line is skipped, even one that holds a zero byte.
        if (foreignMark != 0 && text.find(foreignMark) != Text::npos) continue;
        if (text.size() != 70) {
            return "line " + std::to_string(line) + " has " + std::to_string(text.size()) +
                   " characters: " + Quoted(text);
        }
        if (text.find('"') != Text::npos) {
            return "line " + std::to_string(line) + " holds a double quote: " + Quoted(text);
        }
    }
    return "";
}

}  // namespace

std::string BrokenInvariant(const ProgramState& state, char foreignMark) {
    // The cheap position checks come first, so a bad TopLine hides any broken line.
    if (state.TopLine < 1 || state.TopLine > kLastTopLine) {
        return "TopLine is " + std::to_string(state.TopLine);
    }
    if (state.CursorRow < 1 || state.CursorRow > kWindowRows) {
        return "CursorRow is " + std::to_string(state.CursorRow);
    }
    return BrokenLine(state, foreignMark);
}

std::string BrokenInvariantAtCommand(const ProgramState& state, char foreignMark) {
    // With TopLine 5 and CursorRow 3 the current line must be 7.
    if (state.CurrentLine != state.TopLine + state.CursorRow - 1) {
        return "CurrentLine is " + std::to_string(state.CurrentLine) + " with TopLine " +
               std::to_string(state.TopLine) + " and CursorRow " + std::to_string(state.CursorRow);
    }
    return BrokenInvariant(state, foreignMark);
}

}  // namespace quilm::test
