// The failures kept for standard error: their lines, their bound, and the bytes of a user's
// name made harmless to a terminal.
#include "console/diagnostics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "support/printers.h"

namespace quilm {
namespace {

using test::PrintTo;  // a table case shows its name

// Checks how failures become lines for standard error. The table of cases pins the escaping of
// single strings, where control bytes and bytes that are not valid UTF-8 turn into octal escapes
// and other text passes through. The later tests collect failures in a fresh Diagnostics each and
// compare the text its Report builds, then check how a file's path is joined to a reason.
struct EscapeCase {
    const char* name;
    std::string given;
    // The backslashes here are real characters: "\\033" stands for the four characters \033, not
    // for an ESC byte.
    std::string shown;
};

class Escaping : public testing::TestWithParam<EscapeCase> {};

TEST_P(Escaping, NoByteThatDrivesATerminalIsShownRaw) {
    EXPECT_EQ(EscapedForMessage(GetParam().given), GetParam().shown);
}

// Each escaped byte takes exactly three octal digits, so text after it stays distinct: 0x9b gives
// \233 and the "31m" behind it follows unchanged. The input literal is split there because a hex
// escape would otherwise take in the digits 3 and 1.
INSTANTIATE_TEST_SUITE_P(Diagnostics, Escaping,
                         testing::Values(EscapeCase{"PlainName", "shop1", "shop1"},
                                         EscapeCase{"LettersBeyondAscii", "café £", "café £"},
                                         EscapeCase{"ColourSequence", "\x1b[31mX", "\\033[31mX"},
                                         EscapeCase{"TabAndLineEnds", "a\tb\r\n",
                                                    "a\\011b\\015\\012"},
                                         EscapeCase{"Delete", "x\x7f", "x\\177"},
                                         // U+009B is the one-character CSI of an 8-bit terminal.
                                         EscapeCase{"C1Control",
                                                    "\xc2\x9b"
                                                    "31m",
                                                    "\\302\\23331m"},
                                         EscapeCase{"NotUtf8", "a\xff\x9b", "a\\377\\233"},
                                         EscapeCase{"CutCharacter", "\xc3", "\\303"}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(Diagnostics, EachFailureIsOneLineWithItsReasonEscaped) {
    Diagnostics failures;
    EXPECT_EQ(failures.Report(), "");
    failures.Add("printing failed", "lp: The printer or class does not exist.");
    failures.Add("saving failed", "open /tmp/\x1b]0;X.QLM: Permission denied");
    EXPECT_EQ(failures.Report(),
              "quilm: printing failed: lp: The printer or class does not exist.\n"
              "quilm: saving failed: open /tmp/\\033]0;X.QLM: Permission denied\n");
}

TEST(Diagnostics, PastAHundredLinesOnlyTheirNumberIsKept) {
    Diagnostics failures;
    // 103 failures against a bound of 100 leave 103 - 100 = 3 to be counted only.
    for (int i = 1; i <= 103; ++i) failures.Add("printing failed", std::to_string(i));
    const std::string report = failures.Report();
    EXPECT_THAT(report, testing::StartsWith("quilm: printing failed: 1\n"));
    EXPECT_THAT(report, testing::EndsWith("quilm: printing failed: 100\n"
                                          "quilm: and 3 more failures like these\n"));
}

TEST(Diagnostics, AFailureNamesItsFileOnce) {
    EXPECT_EQ(AboutFile("/w/SHOP.QLM", "write: No space left on device"),
              "/w/SHOP.QLM: write: No space left on device");
    // The reason already holds the path, after "open ", so it comes back unchanged instead of
    // gaining a second one in front.
    EXPECT_EQ(AboutFile("/w/SHOP.QLM", "open /w/SHOP.QLM: Permission denied"),
              "open /w/SHOP.QLM: Permission denied");
}

}  // namespace
}  // namespace quilm
