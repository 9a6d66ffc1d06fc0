// The look a terminal gives the characters it writes (colours and attributes), and the
// shortest bytes that change one look into another.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "console/screen.h"
#include "terminal/terminal_capabilities.h"

namespace quilm {

// A colour as the terminal is asked for it: kOwnColour for the terminal's default, 0-255 for
// a colour of its palette (0 black, 1 red, 2 green, 4 blue ...), or ExactColour(0xRRGGBB).
using TerminalColour = std::int32_t;
inline constexpr TerminalColour kOwnColour = -1;
inline constexpr TerminalColour kExact = 1 << 24;
constexpr TerminalColour ExactColour(std::uint32_t rgb) {
    return kExact | static_cast<TerminalColour>(rgb & 0xFFFFFF);
}

struct Rendition {
    TerminalColour foreground = kOwnColour;
    TerminalColour background = kOwnColour;
    bool bold = false;
    bool blink = false;
    bool reverse = false;
    friend bool operator==(const Rendition&, const Rendition&) = default;
};

Rendition RenditionOf(const Cell& cell, ColourDepth depth);

// From `from` (nullopt when the terminal's look is not known) to `to`.
std::string ChangeRendition(const std::optional<Rendition>& from, const Rendition& to,
                            const TerminalCapabilities& terminal);
// The same appended to `bytes`, and its length: on an ANSI terminal without the heap.
void AppendRenditionChange(const std::optional<Rendition>& from, const Rendition& to,
                           const TerminalCapabilities& terminal, std::string& bytes);
std::size_t RenditionChangeSize(const std::optional<Rendition>& from, const Rendition& to,
                                const TerminalCapabilities& terminal);

}  // namespace quilm
