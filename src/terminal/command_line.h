// The arguments of quilm read into what the user asked for, before anything is done.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quilm {

// What one run of the program does.
enum class Task {
    Edit,     // the full-screen editor, with list `listName` opened when one is named
    Help,     // the usage text on standard output
    Version,  // the version on standard output
    Export,   // list `listName` to standard output as text
    Import,   // text on standard input into list `listName`
};

struct CommandLine {
    Task task = Task::Edit;
    // As given (UTF-8), checked later by the list name rules; none when the editor starts
    // without a list. Export and Import always have one.
    std::optional<std::string> listName;
    bool force = false;  // an import may replace a list that exists
    // The print command given with --print-command; none when the environment chooses.
    std::optional<std::string> printCommand;

    friend bool operator==(const CommandLine&, const CommandLine&) = default;
};

struct ParsedCommandLine {
    CommandLine commandLine;
    std::string error;  // what is wrong with the arguments, or "" when they can be used
};

// Reads the arguments that follow the program's name; prints nothing. An option's value is
// the next argument ("--export shop") or follows "=" ("--export=shop"); "--" ends the
// options. --help and --version win over any other usable arguments.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments);

}  // namespace quilm
