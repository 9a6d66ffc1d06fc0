// Reading the arguments of quilm: a table of options, each taking its value the same way.
#include "terminal/command_line.h"

#include <string_view>

namespace quilm {
namespace {

// The arguments as read so far.
struct Reading {
    CommandLine line;
    bool help = false;
    bool version = false;
    std::string taskOption;          // "--export" or "--import" once one was given
    std::vector<std::string> names;  // the arguments that are no option
};

struct Option {
    std::string_view longName;  // after "--"
    char shortName;             // after "-", or 0 when there is none
    bool takesValue;
    // Takes the option in; says what is wrong, or gives "".
    std::string (*take)(Reading& reading, const std::string& value);
};

// Export and Import share one slot, taskOption, so a run has at most one of them: a second
// --export is reported as given twice, --export followed by --import as a clash.
std::string TakeTask(Reading& reading, Task task, const std::string& option,
                     const std::string& listName) {
    if (!reading.taskOption.empty()) {
        return reading.taskOption == option
                   ? option + " is given twice"
                   : reading.taskOption + " and " + option + " cannot be given together";
    }
    reading.taskOption = option;
    reading.line.task = task;
    reading.line.listName = listName;
    return "";
}

// The lambdas capture nothing, so they convert to the plain function pointer take. Those that
// return a bare literal name std::string as their result, since the deduced const char* would not
// fit that pointer.
const Option kOptions[] = {
    {"help", 'h', false,
     [](Reading& reading, const std::string&) -> std::string {
         reading.help = true;
         return "";
     }},
    {"version", 'V', false,
     [](Reading& reading, const std::string&) -> std::string {
         reading.version = true;
         return "";
     }},
    {"export", 0, true,
     [](Reading& reading, const std::string& name) {
         return TakeTask(reading, Task::Export, "--export", name);
     }},
    {"import", 0, true,
     [](Reading& reading, const std::string& name) {
         return TakeTask(reading, Task::Import, "--import", name);
     }},
    {"print-command", 0, true,
     [](Reading& reading, const std::string& command) -> std::string {
         // Tests whether the optional is set, not its text, so an empty command from
         // --print-command= still counts as the first.
         if (reading.line.printCommand) return "--print-command is given twice";
         reading.line.printCommand = command;
         return "";
     }},
    {"force", 0, false,
     [](Reading& reading, const std::string&) -> std::string {
         reading.line.force = true;
         return "";
     }},
};

const Option* FindLong(std::string_view name) {
    for (const Option& option : kOptions) {
        if (option.longName == name) return &option;
    }
    return nullptr;
}

const Option* FindShort(char name) {
    for (const Option& option : kOptions) {
        // Rows without a short form hold 0, which must not match a character of that value.
        if (option.shortName != 0 && option.shortName == name) return &option;
    }
    return nullptr;
}

// The arguments and the place of the one being read; a value may use up the next one.
struct ArgumentCursor {
    const std::vector<std::string>& arguments;
    std::size_t at = 0;

    bool TakeNext(std::string& value) {
        if (at + 1 >= arguments.size()) return false;
        // Leaves the cursor on the value itself; the loop in ParseCommandLine then steps past it.
        // The value is taken whatever it looks like: in --export --force the list is named
        // --force.
        value = arguments[++at];
        return true;
    }
};

std::string TakeLong(Reading& reading, ArgumentCursor& cursor) {
    const std::string_view argument = std::string_view(cursor.arguments[cursor.at]).substr(2);
    const std::size_t equals = argument.find('=');
    // Without = the position is npos and substr gives the whole name. The first = splits, so
    // --print-command=a=b gives the value a=b.
    const std::string name(argument.substr(0, equals));
    const Option* option = FindLong(name);
    if (option == nullptr) return "unknown option \"--" + name + "\"";
    std::string value;
    // Tests for the = and not for an empty value, so --export= hands on an empty name and leaves
    // the next argument alone.
    if (equals != std::string_view::npos) {
        if (!option->takesValue) return "--" + name + " takes no value";
        value = argument.substr(equals + 1);
    } else if (option->takesValue && !cursor.TakeNext(value)) {
        return "--" + name + " needs a value";
    }
    return option->take(reading, value);
}

// "-hV" is "-h -V"; an option that takes a value takes the rest of the argument or the next.
std::string TakeShorts(Reading& reading, ArgumentCursor& cursor) {
    const std::string& argument = cursor.arguments[cursor.at];
    for (std::size_t i = 1; i < argument.size(); ++i) {
        const Option* option = FindShort(argument[i]);
        if (option == nullptr) return "unknown option \"-" + argument.substr(i, 1) + "\"";
        std::string value;
        if (option->takesValue) {
            value = argument.substr(i + 1);
            if (value.empty() && !cursor.TakeNext(value)) {
                return "-" + argument.substr(i, 1) + " needs a value";
            }
            return option->take(reading, value);
        }
        if (std::string problem = option->take(reading, value); !problem.empty()) return problem;
    }
    return "";
}

// Checks what depends on several arguments at once, so it runs after the last one is read and
// --force may stand before --import.
std::string Finish(Reading& reading) {
    CommandLine& line = reading.line;
    const bool named = line.task == Task::Export || line.task == Task::Import;
    // Export and Import have their name from the option's value, so they allow no loose name; the
    // editor allows one. The message for quilm a b names b, that for quilm --export shop a names
    // a.
    if (reading.names.size() > (named ? 0 : 1)) {
        return "unexpected argument \"" + reading.names[named ? 0 : 1] + "\"";
    }
    if (line.force && line.task != Task::Import) return "--force goes only with --import";
    if (reading.help || reading.version) {
        // Comes after the checks above, so --help with --force but no --import is still an error.
        // Help wins when both are asked for.
        line = CommandLine{};  // nothing else is done
        line.task = reading.help ? Task::Help : Task::Version;
    } else if (!named && !reading.names.empty()) {
        line.listName = reading.names[0];
    }
    return "";
}

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    Reading reading;
    ArgumentCursor cursor{arguments};
    std::string error;
    for (; cursor.at < arguments.size() && error.empty(); ++cursor.at) {
        const std::string& argument = arguments[cursor.at];
        if (argument == "--") {
            // The -- itself is left out; when it is the last argument, the range is empty and
            // nothing is added.
            reading.names.insert(reading.names.end(), arguments.begin() + cursor.at + 1,
                                 arguments.end());
            break;
        }
        if (argument.starts_with("--")) {
            error = TakeLong(reading, cursor);
        } else if (argument.size() > 1 && argument[0] == '-') {
            // A lone - fails the size test and is read as a name.
            error = TakeShorts(reading, cursor);
        } else {
            reading.names.push_back(argument);
        }
    }
    if (error.empty()) error = Finish(reading);
    // An error comes with a default CommandLine, so a half-read one does not reach the caller.
    if (!error.empty()) return {CommandLine{}, error};
    return {reading.line, ""};
}

}  // namespace quilm
