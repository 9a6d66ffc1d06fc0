// Escape sequences of xterm, rxvt, st, tmux/screen and the Linux console, mapped to key texts. A
// sequence of plain parameters that names no key here is still a key the user pressed.
#include "terminal/escape_keys.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "console/keys.h"
#include "console/text.h"

namespace quilm {
namespace {

// Parameters are decimal numbers separated by ";"; anything else (private markers such as
// "?" or "<", intermediate bytes) belongs to replies and mouse reports, not to keys.
bool PlainParameters(std::string_view params) {
    for (char c : params) {
        if (!IsDigit(c) && c != ';') return false;
    }
    return true;
}

// The first parameter, or 0 when it is missing; a number too long to be a key gives -1.
int FirstParameter(std::string_view params) {
    int value = 0;
    int digits = 0;
    for (char c : params) {
        if (c == ';') break;
        if (++digits > 3) return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

// The modifier number of xterm's form is 1 plus the bits of Shift (1), Alt (2) and Ctrl (4).
bool AltIn(int modifier) {
    return modifier > 1 && ((modifier - 1) & 2) != 0;
}

// The modifier of ESC [ n ; m final: the second parameter, or 1 when there is none.
int CsiModifier(std::string_view params) {
    const std::size_t separator = params.find(';');
    if (separator == std::string_view::npos) return 1;
    return FirstParameter(params.substr(separator + 1));
}

// On the PC an Alt key is an extended key of its own that no command takes; Shift and Ctrl
// leave the key as it is.
std::optional<std::string> WithModifier(std::optional<std::string> keyText, int modifier) {
    if (keyText && AltIn(modifier)) return key::Other;
    return keyText;
}

// Key texts by a final byte or a number of their sequences.
template <std::size_t N>
using KeyTable = std::array<std::pair<int, key::KeyText>, N>;

template <std::size_t N>
std::optional<std::string> KeyIn(const KeyTable<N>& table, int code) {
    for (const auto& [c, keyText] : table) {
        if (c == code) return keyText;
    }
    return std::nullopt;
}

// The keys of the usual final letters; nullopt for the other finals.
std::optional<std::string> CursorKey(unsigned char final) {
    // clang-format off
    static constexpr KeyTable<6> kKeys = {{
        {'A', key::Up},   {'B', key::Down}, {'C', key::Right},
        {'D', key::Left}, {'H', key::Home}, {'F', key::End},
    }};
    // clang-format on
    return KeyIn(kKeys, final);
}

std::optional<std::string> PfKey(unsigned char final) {
    static constexpr KeyTable<4> kKeys = {
        {{'P', key::F1}, {'Q', key::F2}, {'R', key::F3}, {'S', key::F4}}};
    return KeyIn(kKeys, final);
}

// rxvt sends the shifted (CSI) and control (SS3) cursor keys with a lower-case final.
std::optional<std::string> RxvtCursorKey(unsigned char final) {
    if (final >= 'a' && final <= 'd') return CursorKey(static_cast<unsigned char>(final - 0x20));
    return std::nullopt;
}

// ESC [ n ~ (and rxvt's ^ $ @ for Ctrl, Shift and both).
std::string NumberedKey(int number) {
    // clang-format off
    static constexpr KeyTable<20> kKeys = {{
        {1, key::Home}, {2, key::Ins},  {3, key::Del},  {4, key::End},  {5, key::PgUp},
        {6, key::PgDn}, {7, key::Home}, {8, key::End},  {11, key::F1}, {12, key::F2},
        {13, key::F3},  {14, key::F4},  {15, key::F5},  {17, key::F6}, {18, key::F7},
        {19, key::F8},  {20, key::F9},  {21, key::F10}, {23, key::F11}, {24, key::F12},
    }};
    // clang-format on
    return KeyIn(kKeys, number).value_or(key::Other);
}

std::optional<std::string> UnmodifiedCsiKey(std::string_view params, unsigned char final) {
    if (!PlainParameters(params)) return std::nullopt;
    const int first = FirstParameter(params);
    switch (final) {
        case '~':
        case '^':
        case '$':
        case '@':
            return NumberedKey(first);
        case 'P':
        case 'Q':
        case 'R':
        case 'S':
            // st sends Delete as ESC [ P where the cursor keys are not in keypad mode.
            if (final == 'P' && params.empty()) return key::Del;
            // ESC [1;mP and the like; ESC [row;colR is a cursor position report.
            if (first > 1) return final == 'R' ? std::nullopt : std::optional(key::Other);
            return PfKey(final);
        case 'h':
            // st's Insert outside keypad mode.
            return params == "4" ? key::Ins : key::Other;
        case 'a':
        case 'b':
        case 'c':
        case 'd':
            if (!params.empty()) return key::Other;
            return RxvtCursorKey(final);
        default:
            return CursorKey(final).value_or(key::Other);
    }
}

std::optional<std::string> UnmodifiedSs3Key(std::string_view params, unsigned char final) {
    if (!PlainParameters(params)) return std::nullopt;
    if (auto cursor = CursorKey(final)) return cursor;
    if (auto pf = PfKey(final)) return pf;
    if (auto rxvt = RxvtCursorKey(final)) return rxvt;
    if (final == 'M') return key::Enter;
    if (final == 'X') return std::string("=");
    // The keypad in application mode: ESC O j..y are * + , - . / 0-9.
    if (final >= 'j' && final <= 'y') return std::string(1, static_cast<char>(final - 0x40));
    return key::Other;
}

}  // namespace

std::optional<std::string> CsiKey(std::string_view params, unsigned char final) {
    return WithModifier(UnmodifiedCsiKey(params, final), CsiModifier(params));
}

std::optional<std::string> Ss3Key(std::string_view params, unsigned char final) {
    return WithModifier(UnmodifiedSs3Key(params, final), FirstParameter(params));
}

std::string ConsoleFunctionKey(unsigned char final) {
    static constexpr std::array<key::KeyText, 5> kKeys = {key::F1, key::F2, key::F3, key::F4,
                                                          key::F5};
    if (final >= 'A' && final <= 'E') return kKeys[final - 'A'];
    return key::Other;
}

}  // namespace quilm
