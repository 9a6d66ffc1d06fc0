// The text-entry field: drawing, the key table, the typing, tidy and End rules.
#include "entry/text_field.h"

#include <algorithm>
#include <string_view>

#include "console/keys.h"
#include "shell/program.h"

namespace quilm {
namespace {

// The field's working state for one call; pos counts from 1.
struct Field {
    Program& program;
    Text& text;
    int width;
    int pos = 1;
};

bool IsBlankAt(const Text& text, int pos) {
    // A position past the end of a shorter text counts as not a blank.
    return pos >= 1 && pos <= static_cast<int>(text.size()) && text[pos - 1] == ' ';
}

// Cells past the end of a shorter text keep what they showed. Glyphs, so that a control byte
// from a file cannot move the cursor out of the field.
void DrawCells(const Field& field, int first, int last) {
    const int shown = std::min(last, static_cast<int>(field.text.size()));
    if (first <= shown) {
        field.program.screen().PrintGlyphs(field.text.substr(first - 1, shown - first + 1));
    }
}

void DrawField(const Field& field) {
    Screen& screen = field.program.screen();
    const Configuration& c = field.program.config();
    const ProgramState& state = field.program.state;
    screen.ParkCursor(state.FieldRow, state.FieldColumn + field.pos - 1);
    screen.Locate(state.FieldRow, state.FieldColumn);
    // A field inside its row is drawn as three runs, before, at and after the cursor, which
    // shows the same as cell by cell; the editor draws every field so, after every key.
    if (state.FieldColumn + field.width - 1 <= kScreenColumns) {
        screen.SetColour(c.InfoTextFg, c.InfoBg);
        DrawCells(field, 1, field.pos - 1);
        screen.SetColour(Blinking(c.CursorFg), c.CursorBg);
        DrawCells(field, field.pos, field.pos);
        screen.SetColour(c.InfoTextFg, c.InfoBg);
        DrawCells(field, field.pos + 1, field.width);
        return;
    }
    for (int cell = 1; cell <= field.width; ++cell) {
        if (cell == field.pos) {
            screen.SetColour(Blinking(c.CursorFg), c.CursorBg);
        } else {
            screen.SetColour(c.InfoTextFg, c.InfoBg);
        }
        DrawCells(field, cell, cell);
    }
    screen.SetColour(c.InfoTextFg, c.InfoBg);
}

void Tidy(Field& field) {
    if (field.pos < 1) field.pos = 1;
    if (field.pos > field.width) field.pos = field.width;
    if (static_cast<int>(field.text.size()) > field.width) field.text.resize(field.width);
}

// Removes the character at `pos` if there is one and adds one blank at the end.
void RemoveAt(Text& text, int pos) {
    if (pos >= 1 && pos <= static_cast<int>(text.size())) text.erase(pos - 1, 1);
    text += ' ';
}

void Type(Field& field, char typed) {
    const auto keep = static_cast<std::size_t>(field.pos - 1);
    const std::size_t restFrom = field.program.state.EntryMode == "Ins" ? keep : keep + 1;
    Text result = field.text.substr(0, keep) + typed;
    if (restFrom < field.text.size()) result += field.text.substr(restFrom);
    field.text = result;
    ++field.pos;
}

// Just behind the last non-blank character; position 1 when 2..FieldWidth are all blank.
int EndPosition(const Text& text, int width) {
    if (width == 2) return 2;
    int pos = width;
    while (pos > 1 && IsBlankAt(text, pos)) --pos;
    if (pos > 1 && pos < width) ++pos;
    return pos;
}

// Acts on one extended key; returns whether the tidy step follows.
bool ExtendedKey(Field& field, char scanCode) {
    switch (scanCode) {
        case key::scan::Left:
            --field.pos;
            return true;
        case key::scan::Right:
            ++field.pos;
            return true;
        case key::scan::Home:
            field.pos = 1;
            return false;
        case key::scan::End:
            field.pos = EndPosition(field.text, field.width);
            return false;
        case key::scan::Ins:
            ToggleEntryMode(field.program);
            return true;
        case key::scan::Del:
            RemoveAt(field.text, field.pos);
            return true;
        default:
            return true;
    }
}

constexpr unsigned char kBackspace = 8;
constexpr unsigned char kEnter = 13;
constexpr unsigned char kEsc = 27;
constexpr unsigned char kFirstTyped = 32;

// Each character of a paste's first line is typed as if pressed, so a paste can change the
// field's text and nothing else: its line ends neither accept the field nor reach a later wait.
void TypePaste(Field& field, std::string_view pasted) {
    for (char c : pasted) {
        const auto code = static_cast<unsigned char>(c);
        if (code == '\r' || code == '\n') break;
        if (code < kFirstTyped) continue;
        Type(field, c);
        Tidy(field);
    }
}

// Acts on one key; returns false when the key ends the field.
bool ActOnKey(Field& field, const Text& keyText) {
    ProgramState& state = field.program.state;
    bool tidy = true;
    if (key::IsPaste(keyText)) {
        TypePaste(field, key::PastedCharacters(keyText));
        tidy = false;  // done after each character, as for typed ones
    } else if (key::IsExtended(keyText)) {
        tidy = ExtendedKey(field, key::ScanCode(keyText));
    } else {
        const auto code = static_cast<unsigned char>(keyText[0]);
        if (code == kEsc) {
            state.FieldText = state.FieldSaved;
            state.FieldCancelled = 1;
            return false;
        }
        if (code == kEnter) {
            if (static_cast<int>(field.text.size()) < field.width)
                field.text.resize(field.width, ' ');
            return false;
        }
        if (code == kBackspace && field.pos > 1) {
            RemoveAt(field.text, field.pos - 1);
            --field.pos;
        } else if (code >= kFirstTyped) {
            Type(field, keyText[0]);
        }
    }
    if (tidy) Tidy(field);
    DrawField(field);
    return true;
}

}  // namespace

void EditField(Program& program) {
    ProgramState& state = program.state;
    Field field{program, state.FieldText, state.FieldWidth};
    DrawField(field);
    while (ActOnKey(field, program.ReadKeyOrPaste())) {
    }
}

void EditFieldAt(Program& program, const FieldPlace& place, const Text& offered) {
    ProgramState& state = program.state;
    state.FieldRow = place.row;
    state.FieldColumn = place.column;
    state.FieldWidth = place.width;
    state.FieldText = offered;
    state.FieldSaved = offered;
    EditField(program);
}

void ToggleEntryMode(Program& program) {
    ProgramState& state = program.state;
    const Configuration& c = state.Config;
    state.EntryMode = state.EntryMode == "Ins" ? "Ovr" : "Ins";
    program.screen().SetColour(c.TitleTextFg, c.TitleMenuBg);
    program.screen().PrintLineAt(1, 58, state.EntryMode);
    program.screen().SetColour(c.MainTextFg, c.MainTextBg);
}

void StartFieldInMode(Program& program, const char* mode) {
    program.state.EntryMode = Text(mode) == "Ins" ? "Ovr" : "Ins";
    ToggleEntryMode(program);
}

}  // namespace quilm
