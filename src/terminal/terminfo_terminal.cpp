// Reading the terminfo entry: the only use of the terminal library left. Strings are looked up
// by their names, so none of the entry's macros are needed.
#include "terminal/terminfo_terminal.h"

#include <curses.h>
#include <fcntl.h>
#include <term.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <initializer_list>
#include <string_view>

#include "console/text.h"
#include "console/unique_fd.h"

namespace quilm {
namespace {

std::string RawString(const char* name) {
    const char* value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<char*>(-1)) return "";
    return value;
}

// Every string the program sends comes through here, so none carries its padding as text.
std::string String(const char* name) {
    const char* value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<char*>(-1)) return "";
    return WithoutPadding(value);
}

// Where the padding that starts at `at` ends (just past its ">"), or `at` when none starts there.
std::size_t PaddingEnd(std::string_view s, std::size_t at) {
    if (s.substr(at, 2) != "$<") return at;
    std::size_t i = at + 2;
    const std::size_t digits = i;
    while (i < s.size() && IsDigit(s[i])) ++i;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i])) ++i;
    }
    if (i == digits || (i == digits + 1 && s[digits] == '.')) return at;
    while (i < s.size() && (s[i] == '*' || s[i] == '/')) ++i;
    return i < s.size() && s[i] == '>' ? i + 1 : at;
}

// False, with errno set, when the program may open no more files.
bool DescriptorLeft() {
    const UniqueFd probe(fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0));
    return probe || (errno != EMFILE && errno != ENFILE);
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

// ESC [, the numbers that are not left out, and the final letter, built in one go: the frame
// encoder weighs many such moves for every frame.
std::string AnsiSequence(std::initializer_list<int> numbers, char final) {
    char text[32] = "\x1b[";
    std::size_t length = 2;
    bool firstNumber = true;
    for (const int n : numbers) {
        if (!firstNumber) text[length++] = ';';
        firstNumber = false;
        if (n < 0) continue;  // left out
        char digits[12];
        int count = 0;
        for (unsigned value = static_cast<unsigned>(n); count == 0 || value > 0; value /= 10)
            digits[count++] = static_cast<char>('0' + value % 10);
        while (count > 0) text[length++] = digits[--count];
    }
    text[length++] = final;
    return std::string(text, length);
}

TerminalCapabilities::Number OneNumber(const std::string& capability) {
    if (capability.empty()) return {};
    if (IsForm(capability, kAnsiOnePlace) || IsForm(capability, kAnsiCount)) {
        const int add = IsForm(capability, kAnsiOnePlace) ? 1 : 0;
        const char final = capability.back();
        // A count or place of 1 is what the sequence means without one.
        return [add, final](int n) { return AnsiSequence({n + add == 1 ? -1 : n + add}, final); };
    }
    return [capability](int n) { return std::string(tiparm(capability.c_str(), n)); };
}

TerminalCapabilities::Position TwoNumbers(const std::string& capability) {
    if (capability.empty()) return {};
    if (IsForm(capability, kAnsiPosition)) {
        const char final = capability.back();
        if (final == 'H') {  // a cursor move: row 1 and column 1 need no number
            return [](int row, int column) {
                if (column > 0) return AnsiSequence({row > 0 ? row + 1 : -1, column + 1}, 'H');
                return AnsiSequence({row > 0 ? row + 1 : -1}, 'H');
            };
        }
        return [final](int a, int b) { return AnsiSequence({a + 1, b + 1}, final); };
    }
    return [capability](int a, int b) { return std::string(tiparm(capability.c_str(), a, b)); };
}

// The usual way a terminal says that it takes 24-bit colour, which terminfo entries rarely do.
bool ColourTermSaysDirect() {
    const char* setting = std::getenv("COLORTERM");
    return setting != nullptr &&
           (std::strcmp(setting, "truecolor") == 0 || std::strcmp(setting, "24bit") == 0);
}

bool IsXtermEntry(std::string_view type) {
    return type == "xterm" || type.starts_with("xterm-");
}

// Inside tmux or GNU screen the terminal is the multiplexer's, whatever the variables it
// inherited from the terminal it was started in say.
bool InsideMultiplexer() {
    return std::getenv("TMUX") != nullptr || std::getenv("STY") != nullptr;
}

// xterm announces itself as "xterm", whose entry has 8 colours, though it shows 256; that it is
// xterm shows in XTERM_VERSION.
bool IsXtermItself(std::string_view type) {
    const char* version = std::getenv("XTERM_VERSION");
    return version != nullptr && *version != '\0' && IsXtermEntry(type) && !InsideMultiplexer();
}

// xterm's XTVERSION: the terminal answers with its name and version, or, as many do, says
// nothing.
constexpr std::string_view kNameQuestion = "\x1b[>0q";

// xterm reached where XTERM_VERSION is not passed on (over ssh, after su) is known only by its
// answer, since many terminals announce an xterm entry. Without a repeat, or outside a UTF-8
// locale (where no glyph takes several bytes), the answer would change nothing. Only xterm
// entries are asked: what terminals of other entries make of the question is not known.
std::string NameQuestion(std::string_view type, const TerminalCapabilities& t, bool unicode) {
    const bool mayRepeatMore = unicode && t.repeat && !t.repeatsAnyGlyph;
    return mayRepeatMore && IsXtermEntry(type) && !InsideMultiplexer() ? std::string(kNameQuestion)
                                                                       : "";
}

// The colour strings of xterm's 256-colour entry; `base` 30 for the foreground, 40 for the
// background.
TerminalCapabilities::Number XtermColour(int base) {
    return [base](int n) {
        if (n < 8) return AnsiSequence({base + n}, 'm');
        if (n < 16) return AnsiSequence({base + 60 + n - 8}, 'm');
        return AnsiSequence({base + 8, 5, n}, 'm');
    };
}

// An entry with this many colours takes 0xRRGGBB in its colour strings and numbers only the
// colours 0-7 of its own.
constexpr int kDirectColourEntry = 1 << 24;

// Eight- and sixteen-colour terminals can show only their own colours, so they keep them; those
// with more get the PC palette unless the user asks for the terminal's own.
ColourDepth DepthOf(const TerminalCapabilities& t, int colours, bool pcPalette) {
    if (!t.foreground || !t.background || colours < 8) return ColourDepth::None;
    if (colours >= kDirectColourEntry) return pcPalette ? ColourDepth::Direct : ColourDepth::Eight;
    if (colours < 16) return ColourDepth::Eight;
    if (colours < 256 || !pcPalette) return ColourDepth::Sixteen;
    return ColourTermSaysDirect() ? ColourDepth::Direct : ColourDepth::Indexed256;
}

TerminalCapabilities::Number ExactColourSgr(int base) {
    return [base](int rgb) {
        return "\x1b[" + std::to_string(base + 8) + ";2;" + std::to_string((rgb >> 16) & 0xFF) +
               ";" + std::to_string((rgb >> 8) & 0xFF) + ";" + std::to_string(rgb & 0xFF) + "m";
    };
}

// The string with its numbers left out: the form of a colour, whichever colour it is.
std::string FormOf(const std::string& bytes) {
    std::string form;
    for (const char c : bytes)
        if (!IsDigit(c)) form += c;
    return form;
}

// A direct-colour entry reads its lowest values (below 8, 16 or 256, as the entry has it) as
// colours of the terminal's own palette, so 0x000000 would be the theme's black and 0x0000AA
// its colour 170. A value the entry does not send in its 24-bit form goes in the usual SGR form.
TerminalCapabilities::Number ExactThroughEntry(const TerminalCapabilities::Number& own, int base) {
    const std::string exactForm = FormOf(own(0xFFFFFF));
    return [own, exactForm, sgr = ExactColourSgr(base)](int rgb) {
        std::string bytes = own(rgb);
        return FormOf(bytes) == exactForm ? bytes : sgr(rgb);
    };
}

// Exact colours through the entry's own strings where it has them, else in the form that
// COLORTERM promises.
void ReadExactColours(TerminalCapabilities& t, int colours) {
    if (t.depth != ColourDepth::Direct) return;
    const bool ownStrings = colours >= kDirectColourEntry;
    t.exactForeground = ownStrings ? ExactThroughEntry(t.foreground, 30) : ExactColourSgr(30);
    t.exactBackground = ownStrings ? ExactThroughEntry(t.background, 40) : ExactColourSgr(40);
}

// Whether every attribute is the plain ANSI number, so changes can be merged into one sequence.
bool AnsiAttributes(const TerminalCapabilities& t) {
    if (t.bold != "\x1b[1m" || t.blink != "\x1b[5m" || t.reverse != "\x1b[7m") return false;
    switch (t.depth) {
        case ColourDepth::None:
            return true;
        case ColourDepth::Eight:
            return t.foreground(1) == "\x1b[31m" && t.background(1) == "\x1b[41m";
        case ColourDepth::Sixteen:
            return t.foreground(1) == "\x1b[31m" && t.background(1) == "\x1b[41m" &&
                   t.foreground(9) == "\x1b[91m" && t.background(9) == "\x1b[101m";
        case ColourDepth::Indexed256:
            return t.foreground(19) == "\x1b[38;5;19m" && t.background(19) == "\x1b[48;5;19m";
        case ColourDepth::Direct:  // brown, which no entry reads as a colour of its palette
            return t.exactForeground(0xAA5500) == "\x1b[38;2;170;85;0m" &&
                   t.exactBackground(0xAA5500) == "\x1b[48;2;170;85;0m";
    }
    return false;
}

// The terminal's byte for `letter` of the line-drawing set, or 0 where its entry has none.
char LineDrawingByte(const std::string& pairs, char32_t letter) {
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
        if (static_cast<unsigned char>(pairs[i]) == letter) return pairs[i + 1];
    }
    return 0;
}

// The terminal's byte for each line-drawing letter; a letter it lacks gets the ASCII stand-in.
// Where the line-drawing set is on offer beside Unicode, a box line the set draws itself may go
// either way.
void ChooseGlyphs(TerminalCapabilities& t, bool unicode) {
    const std::string pairs = t.lineDrawingOn.empty() ? "" : RawString("acsc");
    for (int code = 0; code < 256; ++code) {
        const auto byte = static_cast<std::uint8_t>(code);
        TerminalGlyph glyph = ChooseGlyph(byte, unicode);
        const TerminalGlyph standIn{TerminalGlyph::Kind::Ascii,
                                    static_cast<char32_t>(AsciiStandIn(byte))};
        if (glyph.kind == TerminalGlyph::Kind::Unicode &&
            wcwidth(static_cast<wchar_t>(glyph.character)) != 1) {
            glyph = standIn;
        } else if (glyph.kind == TerminalGlyph::Kind::Unicode && !pairs.empty()) {
            const char letter = SameInLineDrawing(byte);
            if (letter != 0 && LineDrawingByte(pairs, static_cast<unsigned char>(letter)) == letter)
                t.lineDrawingLetters[code] = letter;
        } else if (glyph.kind == TerminalGlyph::Kind::LineDrawing) {
            const char drawn = LineDrawingByte(pairs, glyph.character);
            glyph = drawn == 0
                        ? standIn
                        : TerminalGlyph{TerminalGlyph::Kind::LineDrawing,
                                        static_cast<char32_t>(static_cast<unsigned char>(drawn))};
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

// The usual form of rep, whose character is a single byte: for a glyph of several bytes the
// repeat alone is sent, right after the glyph.
constexpr std::string_view kAnsiRepeat = "%p1%c\x1b[%p2%{1}%-%db";

// Inside GNU screen a repeat is dropped, whatever the entry its window names says.
bool InsideScreen() {
    return std::getenv("STY") != nullptr;
}

// tmux repeats no glyph of several bytes, but it repeats a letter of the line-drawing set, and
// shows it to its clients as the same box line: runs of box lines are cheaper from that set.
// Only where the entry chooses the set in one of the two ways tmux takes: as G0 (ESC ( 0, back
// with ESC ( B), or as G1 shifted in (SO, back with SI) once the entry's enacs has made G1 the
// line-drawing set. Elsewhere a terminal in UTF-8 may draw the set wrong (GNU screen, the Linux
// console), and xterm itself repeats the box lines as they are.
bool OffersLineDrawingBesideUnicode(bool unicode) {
    if (!unicode || std::getenv("TMUX") == nullptr || InsideScreen()) return false;
    const std::string on = String("smacs");
    const std::string off = String("rmacs");
    if (on == "\x1b(0" && off == "\x1b(B") return true;
    return on == "\x0e" && off == "\x0f" && String("enacs").find("\x1b)0") != std::string::npos;
}

// Only where the region is set in the usual form does a bare reset give back the whole screen.
// Many terminals repeat only a character of one byte, as do tmux and the programs whose repeat
// they copied; xterm itself repeats any.
void ReadCheaperWays(TerminalCapabilities& t, bool xtermItself) {
    t.up = String("cuu1");
    t.upBy = OneNumber(String("cuu"));
    t.downBy = OneNumber(String("cud"));
    t.rowTo = OneNumber(String("vpa"));
    t.leftBy = OneNumber(String("cub"));
    if (t.scrollRegion) {
        t.scrollUpBy = OneNumber(String("indn"));
        t.scrollDownBy = OneNumber(String("rin"));
        if (String("csr") == "\x1b[%i%p1%d;%p2%dr") t.regionReset = "\x1b[r";
    }
    if (String("rep") == kAnsiRepeat && !InsideScreen()) {
        t.repeat = [](int n) { return "\x1b[" + std::to_string(n) + "b"; };
        t.repeatsAnyGlyph = xtermItself;
    }
    t.insertBlanks = OneNumber(String("ich"));
    t.deleteCells = OneNumber(String("dch"));
    t.eraseCells = OneNumber(String("ech"));
    t.eraseToRowEnd = String("el");
    // tmux keeps cells it erased without their colour for whoever reads the pane back
    // (capture-pane shows them as never written), whatever the entry its pane names says.
    t.backgroundErase = Flag("bce") && std::getenv("TMUX") == nullptr;
}

void ReadLooks(TerminalCapabilities& t, bool unicode, bool pcPalette, bool xtermItself) {
    t.plain = String("sgr0");
    t.bold = String("bold");
    t.blink = String("blink");
    t.reverse = String("rev");
    t.foreground = OneNumber(String("setaf"));
    t.background = OneNumber(String("setab"));
    int colours = tigetnum("colors");
    if (xtermItself && (colours == 8 || colours == 16)) {
        colours = 256;
        t.foreground = XtermColour(30);
        t.background = XtermColour(40);
    }
    t.depth = DepthOf(t, colours, pcPalette);
    ReadExactColours(t, colours);
    t.ansiAttributes = AnsiAttributes(t);
    t.hideCursor = String("civis");
    t.showCursor = String("cnorm");
    if (!unicode || OffersLineDrawingBesideUnicode(unicode)) {
        t.lineDrawingOn = String("smacs");
        t.lineDrawingOff = String("rmacs");
    }
    ChooseGlyphs(t, unicode);
}

// The saved cursor that DEC's terminals and xterm take: ESC 7 and ESC 8.
constexpr std::string_view kSaveCursor = "\0337";
constexpr std::string_view kRestoreCursor = "\0338";

// The saved cursor may be the shell's: a shell that saved its cursor before starting the
// program puts it back afterwards. Only xterm keeps one saved cursor for each screen, so the
// program's, saved on the alternate screen, changes nothing the shell gets back (entering that
// screen saves the normal screen's cursor in the shell's place anyway). tmux keeps one for both
// screens of a pane, and a terminal without an alternate screen has only the one: there, and
// wherever the terminal is not known to be xterm, no cursor is saved.
void ReadSavedCursor(TerminfoTerminal& terminal, bool xtermItself) {
    if (String("sc") != kSaveCursor || String("rc") != kRestoreCursor) return;
    if (!terminal.alternateScreen) return;
    terminal.saveCursor = kSaveCursor;
    terminal.restoreCursor = kRestoreCursor;
    if (!xtermItself) return;
    terminal.capabilities.saveCursor = kSaveCursor;
    terminal.capabilities.restoreCursor = kRestoreCursor;
}

struct PasteModes {
    std::string on;
    std::string off;
};

// Bracketed paste, so that a paste reaches the key decoder marked as one. Where the entry does
// not name it (screen, rxvt, vt100, the Linux console), a terminal that takes ANSI control
// sequences is sent the usual mode: one that lacks the mode ignores it, and one that runs
// inside tmux or a terminal window with the mode then has it.
PasteModes ReadPasteModes() {
    PasteModes modes{String("BE"), String("BD")};
    if (!modes.on.empty() && !modes.off.empty()) return modes;
    if (!String("cup").starts_with("\x1b[")) return {};
    return {"\x1b[?2004h", "\x1b[?2004l"};
}

}  // namespace

// Padding is a delay "$<5>", "$<2*>", "$<1.5/>" that the terminal library would turn into pad
// bytes or a pause. Terminals behind a pseudo-terminal or a serial line with flow control
// need neither, so it is dropped; a "$<" that is not padding stays as it is.
std::string WithoutPadding(std::string_view capability) {
    // Most strings have none: they are taken whole, not a byte at a time.
    if (capability.find("$<") == std::string_view::npos) return std::string(capability);
    std::string bytes;
    std::size_t i = 0;
    while (i < capability.size()) {
        const std::size_t end = PaddingEnd(capability, i);
        if (end > i) {
            i = end;
        } else {
            bytes += capability[i++];
        }
    }
    return bytes;
}

TerminfoTerminal LoadTerminfoTerminal(bool unicode, PaletteChoice palette) {
    const char* type = std::getenv("TERM");
    if (type == nullptr || *type == '\0') throw TerminalUnusable("TERM is not set");
    const std::string named = std::string("the terminal type \"") + type + "\"";
    const bool pcPalette = palette == PaletteChoice::Pc;
    int status = 0;
    // Everything is copied out of the entry, so one read before this one is no longer needed.
    if (cur_term != nullptr) del_curterm(cur_term);
    if (setupterm(nullptr, STDOUT_FILENO, &status) != OK) {
        // The entry may be there, with no descriptor left to open its file.
        if (!DescriptorLeft())
            throw TerminalUnusable("cannot read the entry of " + named + ": " +
                                   std::strerror(errno));
        throw TerminalUnusable("cannot use " + named);
    }
    TerminfoTerminal terminal;
    TerminalCapabilities& t = terminal.capabilities;
    ReadMoves(t);
    // A terminal that cannot place its cursor (such as "dumb") cannot show a screen.
    if (!t.moveTo) throw TerminalUnusable(named + " cannot place the cursor");
    const bool xtermItself = IsXtermItself(type);
    ReadCheaperWays(t, xtermItself);
    ReadLooks(t, unicode, pcPalette, xtermItself);
    const PasteModes paste = ReadPasteModes();
    terminal.enter = String("smcup") + String("enacs") + paste.on;
    terminal.alternateScreen = !String("smcup").empty();
    // The frame encoder may leave a scrolling region set between frames; its reset moves the
    // cursor, which is kept where it is around it where the terminal has no screen of its own
    // to go back to, and can. The terminal keeps that saved cursor after the way out, with the
    // looks and the character set of the moment: the plain ones go first, so that a shell's
    // later ESC 8 does not bring the line-drawing set back.
    const std::string save = String("sc");
    const std::string restore = String("rc");
    const bool ownScreen = !String("smcup").empty();
    const bool keepsCursor =
        !ownScreen && !save.empty() && !restore.empty() && !t.regionReset.empty();
    const std::string looks = t.plain + t.lineDrawingOff;
    terminal.plain = keepsCursor ? looks + save + t.regionReset + restore : t.regionReset + looks;
    terminal.leave = paste.off + String("cnorm") + String("rmcup");
    terminal.height = tigetnum("lines");
    terminal.width = tigetnum("cols");
    terminal.moveTo = t.moveTo;
    terminal.nameQuestion = NameQuestion(type, t, unicode);
    ReadSavedCursor(terminal, xtermItself);
    return terminal;
}

// xterm's answer is its name and patch number; any other name (tmux answers for itself) may
// draw the repeat of such a glyph wrong.
bool AnswerRepeatsAnyGlyph(const TerminfoTerminal& terminal, std::string_view nameAndVersion) {
    return !terminal.nameQuestion.empty() && nameAndVersion.starts_with("XTerm(");
}

bool AnswerKeepsSavedCursorApart(const TerminfoTerminal& terminal,
                                 std::string_view nameAndVersion) {
    return !terminal.nameQuestion.empty() && !terminal.saveCursor.empty() &&
           nameAndVersion.starts_with("XTerm(");
}

}  // namespace quilm
