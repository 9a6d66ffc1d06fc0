// Carrying out the program's arguments.
#include "terminal/program_entry.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>

#include "console/diagnostics.h"
#include "files/list_file_name.h"
#include "terminal/command_line.h"
#include "terminal/command_line_texts.h"
#include "terminal/list_text_commands.h"

namespace quilm {
namespace {

namespace text = command_line;

constexpr int kBadUsage = 2;

// A full disk or a closed pipe behind standard output is a failure, not a silent success.
int PrintToStandardOutput(const std::string& message) {
    std::fputs(message.c_str(), stdout);
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}

std::optional<GivenList> ListOrSay(const std::string& given) {
    std::optional<GivenList> list = GivenListFromUtf8(given, HomeDirectory());
    if (!list) RefuseUsage("\"" + given + "\" " + text::kNotAListName);
    return list;
}

// No terminal is needed, so these run whatever standard input and output are.
int RunListText(const CommandLine& line, const FrontEnd& frontEnd) {
    const std::optional<GivenList> list = ListOrSay(*line.listName);
    if (!list) return kBadUsage;
    if (line.task == Task::Export) {
        return ExportToStandardOutput(*list, frontEnd.userConfigurationFile());
    }
    return ImportFromStandardInput(*list, line.force, frontEnd.userConfigurationFile());
}

int RunEditor(const CommandLine& line, const FrontEnd& frontEnd) {
    StartRequest request;
    request.userConfigurationFile = frontEnd.userConfigurationFile();
    if (line.listName) {
        request.list = ListOrSay(*line.listName);
        if (!request.list) return kBadUsage;
    }
    const PrintCommandSettings printing =
        ChosenPrintCommand(line.printCommand, frontEnd.printEnvironment);
    if (!printing.problem.empty()) return RefuseUsage(printing.problem);
    const PaletteSetting palette = ChosenPalette(std::getenv("QUILM_PALETTE"));
    if (!palette.problem.empty()) return RefuseUsage(palette.problem);
    try {
        return frontEnd.runEditor(request, printing.choice, palette.choice);
    } catch (const std::exception& failure) {
        // Whatever escapes the run failed before the program started; the terminal is back.
        std::fprintf(stderr, "quilm: cannot start: %s\n",
                     EscapedForMessage(Reason(failure)).c_str());
        return 1;
    }
}

int RunTask(const CommandLine& line, const FrontEnd& frontEnd) {
    switch (line.task) {
        case Task::Help:
            return PrintToStandardOutput(std::string(text::kUsage) + frontEnd.helpAfterUsage);
        case Task::Version:
            return PrintToStandardOutput(text::kVersion);
        case Task::Export:
        case Task::Import:
            return RunListText(line, frontEnd);
        case Task::Edit:
            break;
    }
    return RunEditor(line, frontEnd);
}

}  // namespace

// What the user is told of a failure that ends the program before or outside its screen.
std::string Reason(const std::exception& failure) {
    if (dynamic_cast<const std::bad_alloc*>(&failure) != nullptr) return "not enough memory";
    return failure.what();
}

// The problem may quote the arguments, which may hold any bytes.
int RefuseUsage(const std::string& problem) {
    std::fprintf(stderr, "quilm: %s\n%s", EscapedForMessage(problem).c_str(), text::kUsage);
    return kBadUsage;
}

int RunProgramEntry(const std::vector<std::string>& arguments, const FrontEnd& frontEnd) {
    try {
        const ParsedCommandLine parsed = ParseCommandLine(arguments);
        if (!parsed.error.empty()) return RefuseUsage(parsed.error);
        return RunTask(parsed.commandLine, frontEnd);
    } catch (const std::exception& failure) {
        // Too little memory, say, for --import or --export: a message and a failure, no abort.
        std::fprintf(stderr, "quilm: %s\n", EscapedForMessage(Reason(failure)).c_str());
        return 1;
    }
}

}  // namespace quilm
