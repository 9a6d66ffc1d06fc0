// Printing through the system's spooler: a print command the user chose takes each printout as
// one job on its standard input, in place of the printer's device file.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "console/command_runner.h"
#include "console/text.h"

namespace quilm {

enum class PrintCharset {
    Utf8,   // for text queues, which refuse bytes that are not UTF-8
    Cp437,  // the printout's bytes as they are, for raw queues to a printer that knows them
};

struct PrintCommandChoice {
    std::string command;  // run by /bin/sh -c; nothing of the list ever becomes part of it
    PrintCharset charset = PrintCharset::Utf8;
};

// The print settings found at start, or the message that tells the user what is wrong.
struct PrintCommandSettings {
    std::optional<PrintCommandChoice> choice;  // none: printouts go to the device file
    std::string problem;                       // empty when the settings are usable
};

// Looks up one environment variable; nullptr when it is not set.
using EnvironmentLookup = std::function<const char*(const char*)>;

// The print command chosen by `--print-command` (`option`), else by QUILM_PRINT_COMMAND, else
// QUILM_PRINTER=QUEUE as `lp -d QUEUE`. An empty variable chooses nothing; an empty option
// chooses the device file whatever the environment says. QUILM_PRINT_CHARSET
// gives the charset of the jobs: UTF-8 (the default) or CP437.
PrintCommandSettings ChosenPrintCommand(const std::optional<std::string>& option,
                                        const EnvironmentLookup& environment);

// The job for one printout as the printer port holds it. In UTF-8 every byte becomes the
// character that code page 437 shows for it, except CR and LF, and the printout's closing form
// feed with its line end is left off, since the spooler ends the page itself. In CP437 the
// printout stays exactly as the device file would receive it.
Text PrintJobBytes(const Text& printout, PrintCharset charset);

// The charset QUILM_PRINT_CHARSET names: UTF-8 for "" too; nothing for a name it cannot be.
std::optional<PrintCharset> PrintCharsetNamed(const std::string& name);

// Where the printer port sends each printout, as one job, in place of its device file.
class PrintoutSink {
  public:
    virtual ~PrintoutSink() = default;
    // Nothing once the job is taken whole; else what took it and why it failed.
    virtual std::optional<std::string> Spool(const Text& printout) = 0;
};

class PrintSpooler final : public PrintoutSink {
  public:
    PrintSpooler(CommandRunner& runner, PrintCommandChoice choice);

    // Runs the print command with the job on its standard input. Nothing once the command has
    // taken all of it and ended well; else the command and why it failed.
    std::optional<std::string> Spool(const Text& printout) override;

  private:
    CommandRunner& runner_;
    PrintCommandChoice choice_;
};

}  // namespace quilm
