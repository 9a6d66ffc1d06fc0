// The bytes of a printout, sent through the printer's column rule.
#include "files/printout.h"

namespace quilm {
namespace {

const Text kRule(80, '_');
const Text kFormFeed = "\f";

// The 80th character already ends the printed line, so the rule leaves an empty line after it.
void SendRule(PrinterPort& printer) {
    printer.PrinterText(kRule);
    printer.PrinterNewLine();
}

void SendHeading(PrinterPort& printer, const PrintoutHeading& heading) {
    printer.PrinterText("   " + heading.listName + "  on  " + heading.date + "  at  " +
                        heading.time);
    printer.PrinterNewLine();
    SendRule(printer);
    printer.PrinterNewLine();
}

// Line 7 is "  7 " and its text; line 42 " 42 " and its text.
void SendNumberedLine(PrinterPort& printer, int number, const Text& line, bool doubleSpacing) {
    printer.PrinterText((number < 10 ? " " : "") + PrintFormat(number));
    printer.PrinterText(line);
    printer.PrinterNewLine();
    if (doubleSpacing) printer.PrinterNewLine();
}

}  // namespace

int LastPrintedLine(const ListStore& lines) {
    int last = kListLines;
    while (last > 0 && IsBlankLine(lines[last])) --last;
    return last;
}

void SendPrintout(PrinterPort& printer, const ListStore& lines, int lastLine,
                  const PrintoutLayout& layout) {
    SendRule(printer);
    if (layout.heading) SendHeading(printer, *layout.heading);
    for (int n = 1; n <= lastLine; ++n)
        SendNumberedLine(printer, n, lines[n], layout.doubleSpacing);
    SendRule(printer);
    printer.PrinterText(kFormFeed);
    printer.PrinterNewLine();
}

}  // namespace quilm
