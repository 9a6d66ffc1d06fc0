// Reading the terminfo entry: the only use of the terminal library left. Strings are looked up
// by their names, so none of the entry's macros are needed.
#include "terminal/terminfo_terminal.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cstdlib>
#include <cwchar>
#include <string_view>

namespace quilm {
namespace {

std::string String(const char* name) {
    const char* value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<char*>(-1)) return "";
    return value;
}

bool Flag(const char* name) {
    return tigetflag(name) > 0;
}

// The usual forms of the moves are filled in here: the terminal library would parse the
// string again for each of the many moves a frame weighs.
constexpr std::string_view kAnsiPosition = "\x1b[%i%p1%d;%p2%d";
constexpr std::string_view kAnsiOnePlace = "\x1b[%i%p1%d";
constexpr std::string_view kAnsiCount = "\x1b[%p1%d";

// `capability` is `form` and one final letter.
bool IsForm(const std::string& capability, std::string_view form) {
    return capability.size() == form.size() + 1 && capability.starts_with(form);
}

TerminalCapabilities::Number OneNumber(const std::string& capability) {
    if (capability.empty()) return {};
    if (IsForm(capability, kAnsiOnePlace) || IsForm(capability, kAnsiCount)) {
        const int add = IsForm(capability, kAnsiOnePlace) ? 1 : 0;
        const char final = capability.back();
        return [add, final](int n) { return "\x1b[" + std::to_string(n + add) + final; };
    }
    return [capability](int n) { return std::string(tiparm(capability.c_str(), n)); };
}

TerminalCapabilities::Position TwoNumbers(const std::string& capability) {
    if (capability.empty()) return {};
    if (IsForm(capability, kAnsiPosition)) {
        const char final = capability.back();
        return [final](int a, int b) {
            return "\x1b[" + std::to_string(a + 1) + ";" + std::to_string(b + 1) + final;
        };
    }
    return [capability](int a, int b) { return std::string(tiparm(capability.c_str(), a, b)); };
}

ColourDepth DepthOf(const TerminalCapabilities& t) {
    if (!t.foreground || !t.background) return ColourDepth::None;
    const int colours = tigetnum("colors");
    if (colours >= 16) return ColourDepth::Sixteen;
    if (colours >= 8) return ColourDepth::Eight;
    return ColourDepth::None;
}

// Whether every attribute is the plain ANSI number, so changes can be merged into one sequence.
bool AnsiAttributes(const TerminalCapabilities& t) {
    if (t.bold != "\x1b[1m" || t.blink != "\x1b[5m" || t.reverse != "\x1b[7m") return false;
    if (t.depth == ColourDepth::None) return true;
    if (t.foreground(1) != "\x1b[31m" || t.background(1) != "\x1b[41m") return false;
    if (t.depth == ColourDepth::Eight) return true;
    return t.foreground(9) == "\x1b[91m" && t.background(9) == "\x1b[101m";
}

// The terminal's byte for each line-drawing letter; a letter it lacks gets the ASCII stand-in.
void ChooseGlyphs(TerminalCapabilities& t, bool unicode) {
    const std::string pairs = String("acsc");
    for (int code = 0; code < 256; ++code) {
        const auto byte = static_cast<std::uint8_t>(code);
        TerminalGlyph glyph = ChooseGlyph(byte, unicode);
        const TerminalGlyph standIn{TerminalGlyph::Kind::Ascii,
                                    static_cast<char32_t>(AsciiStandIn(byte))};
        if (glyph.kind == TerminalGlyph::Kind::Unicode &&
            wcwidth(static_cast<wchar_t>(glyph.character)) != 1) {
            glyph = standIn;
        } else if (glyph.kind == TerminalGlyph::Kind::LineDrawing) {
            const char32_t letter = glyph.character;
            glyph = standIn;
            for (std::size_t i = 0; i + 1 < pairs.size() && !t.lineDrawingOn.empty(); i += 2) {
                if (static_cast<unsigned char>(pairs[i]) == letter) {
                    glyph = {TerminalGlyph::Kind::LineDrawing,
                             static_cast<char32_t>(static_cast<unsigned char>(pairs[i + 1]))};
                    break;
                }
            }
        }
        t.glyphs[code] = glyph;
    }
}

void ReadMoves(TerminalCapabilities& t) {
    t.moveTo = TwoNumbers(String("cup"));
    t.columnTo = OneNumber(String("hpa"));
    t.right = OneNumber(String("cuf"));
    t.left = String("cub1");
    t.down = String("cud1");
    t.toLineStart = String("cr");
    const std::string scrollUp = String("ind");
    const std::string scrollDown = String("ri");
    if (!scrollUp.empty() && !scrollDown.empty()) {
        t.scrollRegion = TwoNumbers(String("csr"));
        t.scrollUp = scrollUp;
        t.scrollDown = scrollDown;
    }
    t.clear = String("clear");
    const bool margins = Flag("am");
    t.scrollsAtLastCell = margins && !Flag("xenl");
    t.waitsAtMargin = !margins || Flag("xenl");
}

void ReadLooks(TerminalCapabilities& t, bool unicode) {
    t.plain = String("sgr0");
    t.bold = String("bold");
    t.blink = String("blink");
    t.reverse = String("rev");
    t.foreground = OneNumber(String("setaf"));
    t.background = OneNumber(String("setab"));
    t.depth = DepthOf(t);
    t.ansiAttributes = AnsiAttributes(t);
    t.hideCursor = String("civis");
    t.showCursor = String("cnorm");
    if (!unicode) {
        t.lineDrawingOn = String("smacs");
        t.lineDrawingOff = String("rmacs");
    }
    ChooseGlyphs(t, unicode);
}

}  // namespace

TerminfoTerminal LoadTerminfoTerminal(bool unicode) {
    const char* type = std::getenv("TERM");
    if (type == nullptr || *type == '\0') throw TerminalUnusable("TERM is not set");
    const std::string named = std::string("the terminal type \"") + type + "\"";
    int status = 0;
    if (setupterm(nullptr, STDOUT_FILENO, &status) != OK)
        throw TerminalUnusable("cannot use " + named);
    TerminfoTerminal terminal;
    TerminalCapabilities& t = terminal.capabilities;
    ReadMoves(t);
    // A terminal that cannot place its cursor (such as "dumb") cannot show a screen.
    if (!t.moveTo) throw TerminalUnusable(named + " cannot place the cursor");
    ReadLooks(t, unicode);
    terminal.enter = String("smcup") + String("enacs");
    terminal.alternateScreen = !String("smcup").empty();
    terminal.plain = t.plain + t.lineDrawingOff;
    terminal.leave = String("cnorm") + String("rmcup");
    terminal.height = tigetnum("lines");
    terminal.width = tigetnum("cols");
    terminal.moveTo = t.moveTo;
    return terminal;
}

}  // namespace quilm
