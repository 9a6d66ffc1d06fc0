// What quilm prints outside the full screen: help, version and the reasons it will not start.
#pragma once

#include <string>

namespace quilm::command_line {

inline constexpr const char* kVersion = "Quilmander 1.0\n";

// Every option, in the forms of the manual page's synopsis.
inline constexpr const char* kUsage =
    "Usage: quilm [--print-command CMD] [NAME]\n"
    "       quilm --export NAME\n"
    "       quilm --import NAME [--force]\n"
    "       quilm -h | --help | -V | --version\n";

// --help: the usage, then these, in the order of kHelpAfterUsage; the Windows build puts its
// own words for its system between the parts that are the same there.
inline constexpr const char* kHelpIntro =
    "\n"
    "Quilmander is a full-screen list editor for the terminal: one list of 99 lines of\n"
    "70 characters on an 80x25 screen. Start it in the directory that holds your lists;\n"
    "with NAME it opens the list NAME (the file NAME.QLM) once the title screen is closed.\n"
    "NAME may end in .QLM and may have a folder (lists/shop1.qlm, ~/shop1): then that\n"
    "folder holds the lists Open and Save use for the run.\n"
    "\n";

// Setup answers to T because S already belongs to Save. The letters repeat by hand those of
// HotLetters, so a change there has to be made here too.
inline constexpr const char* kHelpKeys =
    "Keys: Up, Down, PgUp and PgDn move the marker; F1 shows the help page; the capital\n"
    "letters of the menu bar run the commands (N O E I D M C B P S, T for Setup, Q to quit).\n";

inline constexpr const char* kHelpTerminalSize =
    "A terminal of at least 80x23 will do: rows 24 and 25 hold only blanks.\n";

// Ends with the bare option --print-command CMD, so the part joined on next has to be its
// description. The 99 and 70 are typed in, not taken from the list's constants, and do not follow
// a change there.
inline constexpr const char* kHelpListOptions =
    "\n"
    "  --export NAME      write list NAME to standard output as UTF-8 text, a line each\n"
    "  --import NAME      read UTF-8 text on standard input into list NAME (99 lines at\n"
    "                     most, each cut to 70 characters)\n"
    "  --force            let --import replace a list that exists\n"
    "  --print-command CMD\n";

// The 21 blanks line this up with the descriptions above, where two blanks, the 13 characters of
// --export NAME and six blanks come first.
inline constexpr const char* kHelpPrintCommand =
    "                     print through CMD, run by /bin/sh, each printout on its input\n";

inline constexpr const char* kHelpOtherOptions =
    "  -h, --help         show this text and exit\n"
    "  -V, --version      show the version and exit\n"
    "\n";

inline constexpr const char* kHelpPrintingAndColours =
    "Printouts are added to LPT1.PRN unless a print command is chosen: --print-command,\n"
    "else QUILM_PRINT_COMMAND, else QUILM_PRINTER=QUEUE for \"lp -d QUEUE\". A command gets\n"
    "them in UTF-8; QUILM_PRINT_CHARSET=CP437 sends their bytes as they are (raw queues).\n"
    "\n"
    "The screens are drawn in the PC's 16 colours wherever the terminal can show them (256\n"
    "colours, COLORTERM=truecolor, or xterm itself, which sets XTERM_VERSION);\n"
    "QUILM_PALETTE=terminal keeps the terminal's own.\n"
    "\n";

inline constexpr const char* kHelpOptionValues =
    "An option's value is the next argument or follows \"=\" (--export=shop); \"--\" ends\n"
    "the options, so that a NAME may start with \"-\".\n";

// The first part is made a std::string because two character pointers cannot be added; the rest is
// then appended from left to right. kUsage is not included, so it has to be printed before this,
// and the line break that opens kHelpIntro parts the two.
inline const std::string kHelpAfterUsage =
    std::string(kHelpIntro) + kHelpKeys + kHelpTerminalSize + kHelpListOptions + kHelpPrintCommand +
    kHelpOtherOptions + kHelpPrintingAndColours + kHelpOptionValues;

// Has neither a subject nor a line end: whoever reports it puts the rejected name in front and
// ends the line.
inline constexpr const char* kNotAListName =
    "is not a list name: a name has 1 to 8 characters that can be typed, the first not a blank";

// Redirecting one side is enough to break this condition, as in quilm shop > out.txt, where
// standard input is still a terminal.
inline constexpr const char* kNoTerminal =
    "quilm: needs a terminal: standard input and output must both be a terminal\n";

inline constexpr const char* kInputEnded = "quilm: the terminal input has ended\n";

}  // namespace quilm::command_line
