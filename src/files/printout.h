// The printout of a list: rules, the optional heading, the numbered lines, the form feed.
#pragma once

#include <optional>

#include "console/printer_port.h"
#include "shell/list_store.h"

namespace quilm {

struct PrintoutHeading {
    Text listName;  // eight characters as held
    Text date;      // "MM-DD-YYYY"
    Text time;      // "HH:MM:SS"
};

struct PrintoutLayout {
    std::optional<PrintoutHeading> heading;
    bool doubleSpacing = false;
};

// The last line that is not 70 blanks; 0 when every line is blank.
int LastPrintedLine(const ListStore& lines);

// Sends lines 1 to `lastLine` through the printer's column rule; the caller ends the printout.
void SendPrintout(PrinterPort& printer, const ListStore& lines, int lastLine,
                  const PrintoutLayout& layout);

}  // namespace quilm
