// The print command: chosen from the option and the environment, fed one job per printout.
#include "console/print_spooler.h"

#include <algorithm>
#include <cctype>

#include "console/cp437.h"

namespace quilm {
namespace {

const Text kClosingFormFeed = "\f\r\n";

std::string Setting(const EnvironmentLookup& environment, const char* name) {
    const char* value = environment(name);
    // An unset variable and an empty one both come out as "", so the callers need only one test
    // for either.
    return value != nullptr ? value : "";
}

// One word for the shell, whatever it holds.
std::string ShellQuoted(const std::string& word) {
    std::string quoted = "'";
    // Nothing can be escaped inside single quotes, so a quote in the word ends the quoting, adds
    // an escaped quote and starts again: it's becomes 'it'\''s'.
    for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string InCapitals(std::string text) {
    // The lambda takes unsigned char because toupper is undefined for negative values other than
    // EOF.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

}  // namespace

std::optional<PrintCharset> PrintCharsetNamed(const std::string& name) {
    const std::string capitals = InCapitals(name);
    if (capitals.empty() || capitals == "UTF-8" || capitals == "UTF8") return PrintCharset::Utf8;
    if (capitals == "CP437" || capitals == "IBM437") return PrintCharset::Cp437;
    return std::nullopt;
}

PrintCommandSettings ChosenPrintCommand(const std::optional<std::string>& option,
                                        const EnvironmentLookup& environment) {
    const std::string charsetName = Setting(environment, "QUILM_PRINT_CHARSET");
    const std::optional<PrintCharset> charset = PrintCharsetNamed(charsetName);
    if (!charset)
        return {std::nullopt, "QUILM_PRINT_CHARSET is \"" + charsetName +
                                  "\"; it can be UTF-8 (the default) or CP437"};
    // An empty option chooses the device file even when the environment names a command.
    if (option && option->empty()) return {};
    std::string command = option.value_or(Setting(environment, "QUILM_PRINT_COMMAND"));
    const std::string queue = Setting(environment, "QUILM_PRINTER");
    if (command.empty() && !queue.empty()) command = "lp -d " + ShellQuoted(queue);
    if (command.empty()) return {};
    return {PrintCommandChoice{command, *charset}, ""};
}

Text PrintJobBytes(const Text& printout, PrintCharset charset) {
    if (charset == PrintCharset::Cp437) return printout;
    // Only one form feed at the very end is dropped: "A\f\r\n" leaves the body "A", while an
    // earlier one stays in the body and is converted.
    const bool closed = printout.ends_with(kClosingFormFeed);
    const std::string_view body(printout.data(),
                                printout.size() - (closed ? kClosingFormFeed.size() : 0));
    Text job;
    std::size_t start = 0;
    while (start < body.size()) {
        // With no line end left, find_first_of gives npos and min turns it into the body's size.
        // "ab\r\ncd" is cut into "ab", an empty piece between CR and LF, and "cd".
        const std::size_t end = std::min(body.find_first_of("\r\n", start), body.size());
        job += ToUtf8(Text(body.substr(start, end - start)));
        if (end < body.size()) job += body[end];
        // After the last piece this may be one past the size, which ends the loop before substr
        // could see it.
        start = end + 1;
    }
    return job;
}

// The runner is kept by reference and must outlive the spooler; the choice is the spooler's own.
PrintSpooler::PrintSpooler(CommandRunner& runner, PrintCommandChoice choice)
    : runner_(runner), choice_(std::move(choice)) {}

std::optional<std::string> PrintSpooler::Spool(const Text& printout) {
    const Text job = PrintJobBytes(printout, choice_.charset);
    const CommandResult result = runner_.RunWithInput(choice_.command, job);
    if (result.outcome == CommandOutcome::Done) return std::nullopt;
    return choice_.command + ": " + result.reason;
}

}  // namespace quilm
