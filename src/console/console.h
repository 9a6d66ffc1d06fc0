// The console services that the program is given: screen, keyboard, clock, files and printer.
#pragma once

#include "console/clock.h"
#include "console/file_services.h"
#include "console/keyboard.h"
#include "console/printer_port.h"
#include "console/screen.h"

namespace quilm {

struct Console {
    Screen& screen;
    Keyboard& keyboard;
    Clock& clock;
    FileServices& files;
    PrinterPort& printer;
};

}  // namespace quilm
