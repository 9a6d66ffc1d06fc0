// The look a terminal gives the characters it writes (colours and attributes), and the
// shortest bytes that change one look into another.
#pragma once

#include <optional>
#include <string>

#include "console/screen.h"
#include "terminal/terminal_capabilities.h"

namespace quilm {

struct Rendition {
    short foreground = -1;  // terminal colour 0-15, -1 for the terminal's own
    short background = -1;
    bool bold = false;
    bool blink = false;
    bool reverse = false;
    friend bool operator==(const Rendition&, const Rendition&) = default;
};

Rendition RenditionOf(const Cell& cell, ColourDepth depth);

// From `from` (nullopt when the terminal's look is not known) to `to`.
std::string ChangeRendition(const std::optional<Rendition>& from, const Rendition& to,
                            const TerminalCapabilities& terminal);

}  // namespace quilm
