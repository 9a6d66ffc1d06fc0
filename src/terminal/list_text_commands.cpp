// The list as text through standard output and standard input, with every failure said on
// standard error and in the exit status.
#include "terminal/list_text_commands.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "console/cp437.h"
#include "console/diagnostics.h"
#include "files/list_text.h"
#include "setup/configuration_file.h"

namespace quilm {
namespace {

// Carries one list between a file and the standard streams as text. Export reads the
// configuration, has the whole text built by ExportList and only then writes it out; import
// collects standard input first, then reads the configuration and hands the text to ImportList.
// Failures caught on either path go through Say to standard error and end in the status below,
// while changes made to imported text are only reported and leave the status at 0.
constexpr int kFailed = 1;

// Far more than 99 lines of any sensible length; beyond it the input is not a list.
constexpr std::size_t kMostInputBytes = 16 << 20;

// Names and paths in a message are the user's, and may hold any bytes.
void Say(const std::string& message) {
    // The message is an argument and not the format, so a percent sign in a list name is printed
    // as it stands.
    std::fprintf(stderr, "quilm: %s\n", EscapedForMessage(message).c_str());
}

std::string Quoted(const Text& listName) {
    return "\"" + ToUtf8(listName) + "\"";
}

bool WriteStandardOutput(const std::string& text) {
    // A full count here may only mean that stdio has buffered the text; a full disk or a closed
    // pipe can first show at the flush, so both results are needed. An empty text counts as
    // written, 0 of 0 bytes.
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    return std::fflush(stdout) == 0 && written && !std::ferror(stdout);
}

// All of standard input, or nothing when it cannot be read. Reading stops at the 100th line
// end or at kMostInputBytes, since the text is refused then whatever follows.
std::optional<std::string> ReadStandardInput(std::string& problem) {
    std::string text;
    std::size_t lineEnds = 0;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        // A signal that interrupts the read before any byte came is no failure; the read is made
        // again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            problem = std::string("standard input cannot be read: ") + std::strerror(errno);
            return std::nullopt;
        }
        // End of input gives whatever has come, so empty input is an empty text and not a failure.
        if (got == 0) return text;
        const std::string_view chunk(buffer, static_cast<std::size_t>(got));
        text.append(chunk);
        for (char c : chunk) lineEnds += c == '\n' ? 1 : 0;
        // Checked before the size, so a text with too many lines goes back to the caller as text
        // and is refused by the import, not here. The last chunk is kept whole, with whatever
        // followed that line end.
        if (lineEnds > kListLines) return text;
        if (text.size() > kMostInputBytes) {
            problem = "the text is far too long for a list of 99 lines of 70 characters";
            return std::nullopt;
        }
    }
}

// Each count that is not zero gets a message of its own, so one import may print up to three, or
// none: linesCut of 1 gives "1 line was cut to 70 characters", 3 gives "3 lines were cut to 70
// characters".
void SayWhatChanged(const ImportOutcome& outcome) {
    if (outcome.linesCut > 0) {
        Say(std::to_string(outcome.linesCut) +
            (outcome.linesCut == 1 ? " line was" : " lines were") + " cut to 70 characters");
    }
    if (outcome.withoutCodePageForm > 0) {
        Say(std::to_string(outcome.withoutCodePageForm) +
            (outcome.withoutCodePageForm == 1 ? " character" : " characters") +
            " with no code page 437 form became \"?\"");
    }
    // Counted apart from the characters above, since ☺ and → do have a place in code page 437, but
    // at the control codes 1 and 26.
    if (outcome.controlCodes > 0) {
        const bool one = outcome.controlCodes == 1;
        Say(std::to_string(outcome.controlCodes) +
            (one ? " control character or glyph of a control code"
                 : " control characters or glyphs of control codes") +
            " (such as a tab, ☺ or →) became \"?\": " + (one ? "it" : "they") +
            " cannot be typed into a line");
    }
}

}  // namespace

int ExportToStandardOutput(const GivenList& list,
                           const std::filesystem::path& userConfigurationFile) {
    const Text& listName = list.name;
    FileServices files(".", SpareDirectoriesFromEnvironment());
    const Configuration configuration = ReadConfigurationOrDefaults(files, userConfigurationFile);
    std::string text;
    try {
        // The text is complete before a byte is written, so a list that cannot be read leaves
        // standard output empty.
        text = ExportList(files, {configuration.DataPath, list.folder}, listName);
    } catch (const FileFailure& failure) {
        Say("list " + Quoted(listName) + " cannot be read: " + failure.what());
        return kFailed;
    }
    if (!WriteStandardOutput(text)) {
        Say(std::string("the list cannot be written to standard output: ") + std::strerror(errno));
        return kFailed;
    }
    return 0;
}

int ImportFromStandardInput(const GivenList& list, bool replace,
                            const std::filesystem::path& userConfigurationFile) {
    const Text& listName = list.name;
    std::string problem;
    // Input is read to its end before the list is touched, so a failed read leaves an existing
    // list as it was.
    const std::optional<std::string> text = ReadStandardInput(problem);
    if (!text) {
        Say(problem);
        return kFailed;
    }
    FileServices files(".", SpareDirectoriesFromEnvironment());
    const Configuration configuration = ReadConfigurationOrDefaults(files, userConfigurationFile);
    ImportOutcome outcome;
    try {
        outcome =
            ImportList(files, {configuration.DataPath, list.folder}, listName, *text, replace);
    } catch (const FileFailure& failure) {
        Say("list " + Quoted(listName) + " was not written: " + failure.what());
        return kFailed;
    }
    // A refusal comes back in the outcome, not as an exception, so both must be checked before
    // success is reported.
    if (!outcome.problem.empty()) {
        Say("list " + Quoted(listName) + " was not written: " + outcome.problem);
        return kFailed;
    }
    SayWhatChanged(outcome);
    return 0;
}

}  // namespace quilm
