// The names of key texts, for messages that say which keys came.
#include "console/keys.h"

#include <utility>

namespace quilm::key {
namespace {

// Printable ASCII as it is, every other byte as \xNN.
std::string Escaped(std::string_view text) {
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (char c : text) {
        // Where char is signed, a byte such as 0x82 would be negative, and the shift below would
        // give an index before the start of kHex.
        const auto code = static_cast<unsigned char>(c);
        if (code >= 0x20 && code < 0x7F) {
            out += c;
        } else {
            out += "\\x";
            // The high four bits come first: 0x82 gives 8, then 2, so it reads \x82.
            out += kHex[code >> 4];
            out += kHex[code & 15];
        }
    }
    return out;
}

}  // namespace

std::string KeyName(const std::string& keyText) {
    // clang-format off
    static const std::vector<std::pair<std::string, const char*>> kNames = {
        {Up, "Up"},     {Down, "Down"}, {Left, "Left"}, {Right, "Right"},
        {PgUp, "PgUp"}, {PgDn, "PgDn"}, {Home, "Home"}, {End, "End"},
        {Ins, "Ins"},   {Del, "Del"},   {F1, "F1"},     {F2, "F2"},
        {F3, "F3"},     {F4, "F4"},     {F5, "F5"},     {F6, "F6"},
        {F7, "F7"},     {F8, "F8"},     {F9, "F9"},     {F10, "F10"},
        {F11, "F11"},   {F12, "F12"},   {Other, "Other"},
        {Enter, "Enter"}, {Esc, "Esc"}, {Backspace, "Backspace"}, {Tab, "Tab"},
    };
    // clang-format on
    for (const auto& [text, name] : kNames) {
        // The table is searched before the general rules, so "\r" is named "Enter" and not "chr
        // 13".
        if (text == keyText) return name;
    }
    // This must come before the lines that look at keyText[0], which needs at least one character
    // to mean anything.
    if (keyText.empty()) return "no key";
    if (IsPaste(keyText)) return "paste \"" + Escaped(PastedCharacters(keyText)) + "\"";
    // Exactly two characters get here, since a paste has more: Extended('T') becomes "extended
    // 84".
    if (IsExtended(keyText)) return "extended " + std::to_string(keyText.back());
    const auto code = static_cast<unsigned char>(keyText[0]);
    if (code >= 0x20 && code < 0x7F && keyText.size() == 1) return "'" + keyText + "'";
    // A lone byte 130 gives "chr 130"; a longer text that is no paste, such as "abc", gives "chr
    // 97 (more)".
    return "chr " + std::to_string(code) + (keyText.size() == 1 ? "" : " (more)");
}

std::string KeyNames(const std::vector<std::string>& keyTexts) {
    std::string out;
    // KeyName never returns an empty text, so `out` is empty only before the first name and no
    // comma leads the list.
    for (const std::string& keyText : keyTexts) out += (out.empty() ? "" : ", ") + KeyName(keyText);
    return out;
}

}  // namespace quilm::key
