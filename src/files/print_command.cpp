// PrintCommand: the list to the line printer after a question, and what a printer failure shows.
#include "console/diagnostics.h"
#include "entry/message_boxes.h"
#include "files/file_texts.h"
#include "files/printout.h"
#include "shell/entry_point.h"
#include "shell/program.h"

namespace quilm {
namespace {

PrintoutLayout LayoutFrom(Program& program) {
    const Configuration& config = program.config();
    PrintoutLayout layout;
    layout.doubleSpacing = IsOptionOn(config.DoubleSpacing);
    if (IsOptionOn(config.DateTimeHeading)) {
        Clock& clock = program.console.clock;
        Text date = clock.DateText();  // the date is taken before the time
        Text time = clock.TimeText();
        layout.heading = PrintoutHeading{program.state.ListName, std::move(date), std::move(time)};
    }
    return layout;
}

// The rest of the printout is dropped; the list is never touched by printing.
void ShowPrinterFailure(Program& program) {
    ShowWarningBox(program);
    program.screen().PrintLineAt(files_text::kPrinterFailure);
    WaitForKeyInMainColours(program, files_text::kPrinterFailure);
}

}  // namespace

EntryPoint PrintCommand(Program& program) {
    ShowInfoBox(program);
    program.screen().PrintLineAt(files_text::kPrintQuestion);
    if (!ReadYesNoInMainColours(program, files_text::kPrintQuestion)) return EntryPoint::RedrawList;
    const int lastLine = LastPrintedLine(program.state.Lines);
    if (lastLine == 0) return EntryPoint::RedrawList;
    const Configuration& config = program.config();
    program.screen().SetColour(config.InfoTextFg, config.InfoBg);
    program.screen().PrintLineAt(files_text::kPrinting);
    PrinterPort& printer = program.console.printer;
    try {
        SendPrintout(printer, program.state.Lines, lastLine, LayoutFrom(program));
        printer.EndPrintout();
    } catch (const PrinterFailure& failure) {
        printer.AbandonPrintout();
        program.state.Failures.Add("printing failed", failure.what());
        ShowPrinterFailure(program);
    }
    return EntryPoint::RedrawList;
}

}  // namespace quilm
