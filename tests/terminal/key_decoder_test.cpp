// Terminal bytes to key texts: every form of the extended keys, Esc and its timeout, broken
// sequences, UTF-8, pastes, and the terminal's reply with its name, which is no key.
#include "terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "console/keys.h"
#include "support/printers.h"

namespace quilm {
namespace {

using test::PrintTo;  // a table case shows its name

using Keys = std::vector<std::string>;

using key::KeyName;

// The keys by name, so that a failure reads "[Up, 'a', chr 130]" instead of raw bytes.
std::string Names(const Keys& keys) {
    return "[" + key::KeyNames(keys) + "]";
}

// Feeds one byte per call and never reports the end of a read, so the cuts between bytes mean
// nothing to the decoder: ESC, "[" and "A" fed apart still have to give one Up. Whatever is
// unfinished after the last byte is settled by InputIdle alone.
Keys FedByteByByte(const std::string& bytes) {
    KeyDecoder decoder;
    // Plain char may be signed, and a byte such as 0xc3 would then be a negative number; the cast
    // hands the decoder its value from 0 to 255.
    for (char c : bytes) decoder.Feed(static_cast<unsigned char>(c));
    // This has to come before the keys are taken: a lone Esc at the end, or a paste that has met
    // its end mark, is held back until the pause and would be missing from the list.
    decoder.InputIdle();
    Keys keys;
    while (decoder.HasKey()) keys.push_back(decoder.TakeKey());
    return keys;
}

// Each text as one read of the terminal, then a pause.
Keys DecodedAsReads(const std::vector<std::string>& reads) {
    // One decoder lives through all the reads, so a sequence or character cut between two of them
    // is carried over from one to the next.
    KeyDecoder decoder;
    for (const std::string& read : reads) {
        decoder.Feed(read);
        // Marks the cut as a real end of input for now. It decides what a trailing Esc is:
        // {"\x1b", "x"} gives Esc and "x" with this call, while the same bytes fed without it
        // between them are one Alt key.
        decoder.ReadEnded();
    }
    // The only pause comes after the last read. A pause between reads would settle everything
    // pending and break sequences that are meant to be joined across them.
    decoder.InputIdle();
    Keys keys;
    while (decoder.HasKey()) keys.push_back(decoder.TakeKey());
    return keys;
}

// The key text of a character given by its code, always one byte long. Codes above 127 fit too:
// 130 becomes the byte 0x82, which stands for e acute here, as in code page 437.
std::string Chr(int code) {
    return std::string(1, static_cast<char>(code));
}

// One row of the table: the bytes a terminal sends and the keys they must give, in order. An empty
// key list means that the bytes are consumed without giving a key.
struct DecodeCase {
    const char* name;
    // Holds the length as well, so that a row can contain a NUL if it is built with an explicit
    // count; from a bare literal the text would stop at the NUL. In the literals, a hex escape
    // swallows any hex digit behind it, so "\xc3" "a" must stay in two pieces: "\xc3a" would be
    // read as a single escape.
    std::string bytes;
    Keys keys;
};

// Each row below runs through all five tests of this fixture, so a new row must also stay true
// when it is fed in single bytes, when its read ends before the pause, and when an arrow key comes
// before or after it.
class DecodeTable : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTable, GivesTheKeys) {
    const DecodeCase& c = GetParam();
    // The only one of the five tests that checks a row against its own key list. Two of the others
    // take the result of DecodeKeys as their measure, so a wrong expectation in the table shows up
    // here and not there.
    EXPECT_EQ(Names(DecodeKeys(c.bytes)), Names(c.keys));
}

TEST_P(DecodeTable, SameKeysWhenTheBytesArriveOneByOne) {
    const DecodeCase& c = GetParam();
    // Compares two ways of decoding, not the table, and so isolates state that gets lost between
    // calls: the "\r" of "\r\n" must be remembered when the "\n" arrives by itself, or a second
    // key would come out.
    EXPECT_EQ(Names(FedByteByByte(c.bytes)), Names(DecodeKeys(c.bytes)));
}

// Whatever came before, broken or not, a key of the next read arrives whole.
TEST_P(DecodeTable, NextKeyIsNeverLost) {
    const DecodeCase& c = GetParam();
    // The row may leave something unfinished, such as "\x1b[1;5"; the ESC that opens the next read
    // must end that and begin a key of its own. Only the last key is checked, because the row's
    // own keys are the business of the other tests.
    const Keys keys = DecodedAsReads({c.bytes, "\x1b[B"});
    // Has to stop the test, not just record a failure: back() on an empty vector is undefined.
    ASSERT_FALSE(keys.empty());
    EXPECT_EQ(KeyName(keys.back()), "Down") << Names(keys);
    // The added "q" shows that the decoder has returned to plain text after the arrow. If Down had
    // left some state behind, the letter would be swallowed or merged.
    const Keys typed = DecodedAsReads({c.bytes, "\x1b[Bq"});
    EXPECT_EQ(KeyName(typed.back()), "'q'") << Names(typed);
}

// What is decoded in one read is decoded the same when the read ends there.
TEST_P(DecodeTable, SameKeysWhenTheReadEndsBeforeThePause) {
    const DecodeCase& c = GetParam();
    // Adds the end of a read before the pause. That matters for rows that end in ESC:
    // "\x1b\x1b\x1b" must be an Alt key and then Esc either way.
    EXPECT_EQ(Names(DecodedAsReads({c.bytes})), Names(DecodeKeys(c.bytes)));
}

// A key at the start is decoded the same whatever follows it.
TEST_P(DecodeTable, KeyBeforeIsNeverMerged) {
    const DecodeCase& c = GetParam();
    // Up is complete at its final "A", so even a row that starts with ESC, "[" or a broken byte
    // must leave it alone. Only the first key is checked.
    const Keys keys = DecodeKeys("\x1b[A" + c.bytes);
    ASSERT_FALSE(keys.empty());
    EXPECT_EQ(KeyName(keys.front()), "Up") << Names(keys);
}

// The number after the semicolon is one more than the sum of Shift 1, Alt 2 and Ctrl 4. "1;5A" has
// 5 - 1 = 4, Ctrl, and stays Up; "1;6C" has 5, Shift and Ctrl, and stays Right; "1;3C" has 2, Alt,
// and becomes Other, as do 4 and 7, which contain Alt too. So Ctrl and Shift are ignored on these
// keys, while Alt makes a different key.
INSTANTIATE_TEST_SUITE_P(
    CursorKeys, DecodeTable,
    testing::Values(
        DecodeCase{"csi up", "\x1b[A", {key::Up}}, DecodeCase{"csi down", "\x1b[B", {key::Down}},
        DecodeCase{"csi right", "\x1b[C", {key::Right}},
        DecodeCase{"csi left", "\x1b[D", {key::Left}}, DecodeCase{"ss3 up", "\x1bOA", {key::Up}},
        DecodeCase{"ss3 down", "\x1bOB", {key::Down}},
        DecodeCase{"ss3 right", "\x1bOC", {key::Right}},
        DecodeCase{"ss3 left", "\x1bOD", {key::Left}},
        DecodeCase{"ctrl up gives up", "\x1b[1;5A", {key::Up}},
        DecodeCase{"shift left gives left", "\x1b[1;2D", {key::Left}},
        DecodeCase{"alt right is an alt key", "\x1b[1;3C", {key::Other}},
        DecodeCase{"alt shift left", "\x1b[1;4D", {key::Other}},
        DecodeCase{"ctrl alt up", "\x1b[1;7A", {key::Other}},
        DecodeCase{"alt pgdn", "\x1b[6;3~", {key::Other}},
        DecodeCase{"alt home", "\x1b[1;3H", {key::Other}},
        DecodeCase{"alt f4 old xterm", "\x1bO3S", {key::Other}},
        DecodeCase{"ctrl shift right", "\x1b[1;6C", {key::Right}},
        DecodeCase{"rxvt shift up", "\x1b[a", {key::Up}},
        DecodeCase{"rxvt ctrl left", "\x1bOd", {key::Left}},
        DecodeCase{"home vt220", "\x1b[1~", {key::Home}},
        DecodeCase{"home xterm", "\x1b[H", {key::Home}},
        DecodeCase{"home ss3", "\x1bOH", {key::Home}},
        DecodeCase{"home rxvt", "\x1b[7~", {key::Home}},
        DecodeCase{"ctrl home", "\x1b[1;5H", {key::Home}},
        DecodeCase{"end vt220", "\x1b[4~", {key::End}},
        DecodeCase{"end rxvt", "\x1b[8~", {key::End}},
        DecodeCase{"end xterm", "\x1b[F", {key::End}}, DecodeCase{"end ss3", "\x1bOF", {key::End}},
        DecodeCase{"ins", "\x1b[2~", {key::Ins}}, DecodeCase{"del", "\x1b[3~", {key::Del}},
        DecodeCase{"st ins outside keypad mode", "\x1b[4h", {key::Ins}},
        DecodeCase{"st del outside keypad mode", "\x1b[P", {key::Del}},
        DecodeCase{"st shift ins", "\x1b[4l", {key::Other}},
        DecodeCase{"st ctrl del", "\x1b[M", {key::Other}},
        DecodeCase{"st keys then text", "\x1b[4hab\x1b[Pc", {key::Ins, "a", "b", key::Del, "c"}},
        DecodeCase{"pgup", "\x1b[5~", {key::PgUp}}, DecodeCase{"pgdn", "\x1b[6~", {key::PgDn}},
        DecodeCase{"ctrl pgup", "\x1b[5;5~", {key::PgUp}},
        DecodeCase{"rxvt ctrl pgup", "\x1b[5^", {key::PgUp}},
        DecodeCase{"rxvt shift pgdn", "\x1b[6$", {key::PgDn}},
        DecodeCase{"rxvt ctrl shift del", "\x1b[3@", {key::Del}},
        DecodeCase{"two keys in one read", "\x1b[A\x1b[B", {key::Up, key::Down}}));

// The final letter alone does not settle the key: "\x1b[P" is Del in the table above, yet
// "\x1b[1;2P" is F1 and so is "\x1bOP". The tilde numbers have gaps, F5 being 15 and F6 17, so
// they cannot be computed from the key's number. Keypad letters after "\x1bO" lie 0x40 above their
// character: "p" is 0x70 and gives 0x30, "0"; "k" gives "+"; "M" gives 0x0d, Enter. The console
// form has a second "[" that belongs to the sequence, with one more letter to follow.
INSTANTIATE_TEST_SUITE_P(FunctionKeys, DecodeTable,
                         testing::Values(DecodeCase{"f1 ss3", "\x1bOP", {key::F1}},
                                         DecodeCase{"f2 ss3", "\x1bOQ", {key::F2}},
                                         DecodeCase{"f3 ss3", "\x1bOR", {key::F3}},
                                         DecodeCase{"f4 ss3", "\x1bOS", {key::F4}},
                                         DecodeCase{"f1 vt220", "\x1b[11~", {key::F1}},
                                         DecodeCase{"f2 vt220", "\x1b[12~", {key::F2}},
                                         DecodeCase{"f3 vt220", "\x1b[13~", {key::F3}},
                                         DecodeCase{"f4 vt220", "\x1b[14~", {key::F4}},
                                         DecodeCase{"f1 console", "\x1b[[A", {key::F1}},
                                         DecodeCase{"f2 console", "\x1b[[B", {key::F2}},
                                         DecodeCase{"f3 console", "\x1b[[C", {key::F3}},
                                         DecodeCase{"f4 console", "\x1b[[D", {key::F4}},
                                         DecodeCase{"f5 console", "\x1b[[E", {key::F5}},
                                         DecodeCase{"shift f1 xterm", "\x1b[1;2P", {key::F1}},
                                         DecodeCase{"ctrl f4 old xterm", "\x1bO5S", {key::F4}},
                                         DecodeCase{"f5", "\x1b[15~", {key::F5}},
                                         DecodeCase{"f6", "\x1b[17~", {key::F6}},
                                         DecodeCase{"f7", "\x1b[18~", {key::F7}},
                                         DecodeCase{"f8", "\x1b[19~", {key::F8}},
                                         DecodeCase{"f9", "\x1b[20~", {key::F9}},
                                         DecodeCase{"f10", "\x1b[21~", {key::F10}},
                                         DecodeCase{"ctrl f5", "\x1b[15;5~", {key::F5}},
                                         DecodeCase{"keypad enter", "\x1bOM", {key::Enter}},
                                         DecodeCase{"keypad digits", "\x1bOp\x1bOy", {"0", "9"}},
                                         DecodeCase{"keypad plus", "\x1bOk", {"+"}}));

// A line feed is dropped only directly after a carriage return, and only once: "\r\n\n" gives
// Enter and then chr 10, and "\n\r" gives both keys. Byte 127 is Backspace when typed, although
// the same code as a key text is the house character. The NUL row needs its explicit length of 3,
// or the string would end after the "a".
INSTANTIATE_TEST_SUITE_P(
    PlainKeys, DecodeTable,
    testing::Values(DecodeCase{"letters", "aZ9 ~", {"a", "Z", "9", " ", "~"}},
                    DecodeCase{"carriage return", "\r", {key::Enter}},
                    DecodeCase{"line feed is ctrl j, not enter", "\n", {Chr(10)}},
                    DecodeCase{"cr lf is one enter", "\r\n", {key::Enter}},
                    DecodeCase{"two returns", "\r\r", {key::Enter, key::Enter}},
                    DecodeCase{"two line feeds", "\n\n", {Chr(10), Chr(10)}},
                    DecodeCase{"cr lf lf", "\r\n\n", {key::Enter, Chr(10)}},
                    DecodeCase{"lf cr", "\n\r", {Chr(10), key::Enter}},
                    DecodeCase{"delete is backspace", "\x7f", {key::Backspace}},
                    DecodeCase{"ctrl h is backspace", "\b", {key::Backspace}},
                    DecodeCase{"tab", "\t", {key::Tab}}, DecodeCase{"ctrl a", "\x01", {Chr(1)}},
                    DecodeCase{"ctrl c is a key", "\x03", {Chr(3)}},
                    DecodeCase{"nul dropped", std::string("a\0b", 3), {"a", "b"}}));

// Esc with another key right behind it in the same read is Alt+key: one key of its own, which
// takes that one key and nothing after it.
INSTANTIATE_TEST_SUITE_P(
    EscKey, DecodeTable,
    testing::Values(
        DecodeCase{"lone esc", "\x1b", {key::Esc}}, DecodeCase{"alt x", "\x1bx", {key::Other}},
        DecodeCase{"alt q then q", "\x1bqq", {key::Other, "q"}},
        DecodeCase{"alt y among letters", "n\x1byn", {"n", key::Other, "n"}},
        DecodeCase{"alt enter", "\x1b\r", {key::Other}},
        DecodeCase{"alt enter as cr lf", "\x1b\r\nx", {key::Other, "x"}},
        DecodeCase{"alt backspace", "\x1b\x7f", {key::Other}},
        DecodeCase{"alt ctrl space", std::string("\x1b\0a", 3), {key::Other, "a"}},
        DecodeCase{"alt up rxvt", "\x1b\x1b[A", {key::Other}},
        DecodeCase{"alt f1 rxvt", "\x1b\x1bOPx", {key::Other, "x"}},
        DecodeCase{"alt esc", "\x1b\x1b", {key::Other}},
        DecodeCase{"alt esc then a letter", "\x1b\x1bx", {key::Other, "x"}},
        DecodeCase{"alt esc then esc", "\x1b\x1b\x1b", {key::Other, key::Esc}},
        DecodeCase{"alt bracket", "\x1b[", {key::Other}},
        // A terminal's reply starts with ESC P too; until its "> |" comes, it is Alt+P.
        DecodeCase{"alt capital p", "\x1bP", {key::Other}},
        DecodeCase{"alt capital p then a letter", "\x1bPx", {key::Other, "x"}},
        DecodeCase{"alt capital p then greater", "\x1bP>x", {key::Other, ">", "x"}},
        DecodeCase{
            "alt capital p then greater and enter", "\x1bP>\r", {key::Other, ">", key::Enter}},
        DecodeCase{"alt esc then capital p", "\x1b\x1bPx", {key::Other, "P", "x"}},
        DecodeCase{"alt capital o", "\x1bO", {key::Other}},
        DecodeCase{"alt e acute",
                   "\x1b\xc3\xa9"
                   "a",
                   {key::Other, "a"}},
        DecodeCase{"alt with half a character",
                   "\x1b\xc3"
                   "a",
                   {key::Other, "a"}},
        DecodeCase{"alt with an impossible byte",
                   "\x1b\xff"
                   "a",
                   {key::Other, "a"}},
        DecodeCase{"alt with a broken sequence", "\x1b\x1b[1\ra", {key::Other, key::Enter, "a"}},
        DecodeCase{
            "alt with a sequence broken by esc", "\x1b\x1b[1\x1bx", {key::Other, key::Other}},
        DecodeCase{"esc before a reply", "\x1b\x1b[12;40Ra", {key::Esc, "a"}},
        DecodeCase{"esc before a paste", "\x1b\x1b[200~ab\x1b[201~", {key::Esc, key::Pasted("ab")}},
        // A paste from a terminal without bracketed paste comes as typed keys: each Esc in it
        // takes the one key after it, and the text goes on as text.
        DecodeCase{"esc in a plain paste",
                   "milk\x1b\x1b"
                   "bread\x1b[31mjam\x1bxeggs",
                   {"m", "i", "l", "k", key::Other, "b", "r", "e", "a", "d", key::Other, "j", "a",
                    "m", key::Other, "e", "g", "g", "s"}}));

// A key the program has no use for is still a key: it ends an any-key wait.
INSTANTIATE_TEST_SUITE_P(
    OtherKeys, DecodeTable,
    testing::Values(DecodeCase{"f11", "\x1b[23~", {key::F11}},
                    DecodeCase{"f12", "\x1b[24~", {key::F12}},
                    DecodeCase{"shift f12", "\x1b[24;2~", {key::F12}},
                    DecodeCase{"rxvt ctrl f12", "\x1b[24^", {key::F12}},
                    DecodeCase{"unknown tilde key", "\x1b[99~x", {key::Other, "x"}},
                    DecodeCase{
                        "keypad five", "\x1b[E\x1bOE\x1b[G", {key::Other, key::Other, key::Other}},
                    DecodeCase{"modify other keys", "\x1b[27;5;9~", {key::Other}},
                    DecodeCase{"csi u key", "\x1b[57399;5u", {key::Other}},
                    DecodeCase{"ss3 unknown", "\x1bOZ", {key::Other}},
                    DecodeCase{"rxvt with a parameter", "\x1b[2a", {key::Other}},
                    DecodeCase{"console unknown", "\x1b[[Z", {key::Other}},
                    DecodeCase{"huge number", "\x1b[0000000002~", {key::Other}}));

// Replies, reports and broken sequences are no key.
INSTANTIATE_TEST_SUITE_P(
    NoKeys, DecodeTable,
    testing::Values(DecodeCase{"device attributes reply", "\x1b[?1;2c", {}},
                    DecodeCase{"sgr mouse report", "\x1b[<0;10;5M", {}},
                    DecodeCase{"cursor position report", "\x1b[12;40R", {}},
                    DecodeCase{"paste end mark alone", "\x1b[201~", {}},
                    DecodeCase{"huge parameter", "\x1b[" + std::string(200, '1') + "~a", {"a"}},
                    DecodeCase{"unfinished csi", "\x1b[1;5", {}},
                    DecodeCase{"unfinished ss3", "\x1bO5", {}},
                    DecodeCase{"unfinished console", "\x1b[[", {}},
                    DecodeCase{"broken by enter", "\x1b[1\r", {key::Enter}},
                    DecodeCase{"broken by esc", "\x1b[1\x1b[B", {key::Down}},
                    DecodeCase{"broken by utf8", "\x1b[1\xc3\xa9", {Chr(130)}},
                    DecodeCase{"ss3 broken by tab", "\x1bO\t", {key::Tab}},
                    DecodeCase{"console broken by delete", "\x1b[[\x7f", {key::Backspace}}));

// A paste is one key text of its own, whatever it holds, decoded from UTF-8 as typed keys are.
INSTANTIATE_TEST_SUITE_P(
    Pastes, DecodeTable,
    testing::Values(
        DecodeCase{"word", "\x1b[200~apples\x1b[201~", {key::Pasted("apples")}},
        DecodeCase{"lines",
                   "\x1b[200~apples\nnew potatoes\r\nyams\x1b[201~",
                   {key::Pasted("apples\nnew potatoes\r\nyams")}},
        DecodeCase{"keys around it", "x\x1b[200~y\x1b[201~z", {"x", key::Pasted("y"), "z"}},
        DecodeCase{"utf8", "\x1b[200~caf\xc3\xa9 \xc2\xa3\x1b[201~", {key::Pasted("caf\x82 \x9c")}},
        DecodeCase{"glyph on a control code dropped",
                   "\x1b[200~a\xe2\x99\xaa\xe2\x82\xac"
                   "b\x1b[201~",
                   {key::Pasted("ab")}},
        DecodeCase{"control bytes kept, nul and delete dropped",
                   std::string("\x1b[200~a\tb") + '\0' + "c\x7f\x03\x1b[201~",
                   {key::Pasted("a\tbc\x03")}},
        DecodeCase{"key sequences are text",
                   "\x1b[200~\x1b[Aq\x1bOP\x1b[201~",
                   {key::Pasted("\x1b[Aq\x1bOP")}},
        DecodeCase{"end mark begun", "\x1b[200~a\x1b[20b\x1b[201~", {key::Pasted("a\x1b[20b")}},
        DecodeCase{"esc just before the end", "\x1b[200~a\x1b\x1b[201~", {key::Pasted("a\x1b")}},
        DecodeCase{
            "start mark inside", "\x1b[200~a\x1b[200~b\x1b[201~", {key::Pasted("a\x1b[200~b")}},
        DecodeCase{"half a character at the end", "\x1b[200~a\xc3\x1b[201~", {key::Pasted("a")}},
        DecodeCase{"empty", "\x1b[200~\x1b[201~", {}},
        DecodeCase{"two pastes",
                   "\x1b[200~a\x1b[201~\x1b[200~b\x1b[201~",
                   {key::Pasted("a"), key::Pasted("b")}},
        // A terminal that leaves an end mark in the pasted text (tmux's paste-buffer -p does):
        // what follows it up to the real end is still pasted, and runs no command.
        DecodeCase{"end mark inside the text",
                   "\x1b[200~abc\x1b[201~\rny\x1b[201~",
                   {key::Pasted("abc\rny")}},
        DecodeCase{"two end marks inside the text",
                   "\x1b[200~a\x1b[201~\rb\x1b[201~\rc\x1b[201~",
                   {key::Pasted("a\rb\rc")}}));

// A character becomes one key text of one byte: c3 a9 is 3 * 64 + 41 = 233, e acute, which gives
// chr 130. Characters without such a code are dropped, and so are those whose code would be a
// control key: the note would be 13, Enter, and the left arrow 27, Esc. Malformed input loses only
// its broken part, and the "a" behind it survives. The limits are tested at their edges: c0 af is
// "/" in two bytes, ed a0 80 is the first surrogate, and f4 90 80 80 is 0x110000, one past the
// last code point.
INSTANTIATE_TEST_SUITE_P(Utf8, DecodeTable,
                         testing::Values(DecodeCase{"e acute", "\xc3\xa9", {Chr(130)}},
                                         DecodeCase{"pound", "\xc2\xa3", {Chr(156)}},
                                         DecodeCase{"one half", "\xc2\xbd", {Chr(171)}},
                                         DecodeCase{"light shade", "\xe2\x96\x91", {Chr(176)}},
                                         DecodeCase{"house", "\xe2\x8c\x82", {Chr(127)}},
                                         DecodeCase{"no break space", "\xc2\xa0", {Chr(255)}},
                                         DecodeCase{"mixed",
                                                    "a\xc3\xa9"
                                                    "b",
                                                    {"a", Chr(130), "b"}},
                                         DecodeCase{"euro has no glyph", "\xe2\x82\xac", {}},
                                         DecodeCase{"emoji has no glyph", "\xf0\x9f\x98\x80", {}},
                                         DecodeCase{"smiley would be chr 1", "\xe2\x98\xba", {}},
                                         DecodeCase{"left arrow would be esc", "\xe2\x86\x90", {}},
                                         DecodeCase{"note would be enter", "\xe2\x99\xaa", {}},
                                         DecodeCase{"c1 control", "\xc2\x9b", {}},
                                         DecodeCase{"truncated two byte",
                                                    "\xc3"
                                                    "a",
                                                    {"a"}},
                                         DecodeCase{"truncated three byte",
                                                    "\xe2\x96"
                                                    "a",
                                                    {"a"}},
                                         DecodeCase{"stray continuation",
                                                    "\x80"
                                                    "a",
                                                    {"a"}},
                                         DecodeCase{"overlong slash",
                                                    "\xc0\xaf"
                                                    "a",
                                                    {"a"}},
                                         DecodeCase{"overlong three byte",
                                                    "\xe0\x80\x80"
                                                    "a",
                                                    {"a"}},
                                         DecodeCase{"surrogate",
                                                    "\xed\xa0\x80"
                                                    "a",
                                                    {"a"}},
                                         DecodeCase{"beyond unicode",
                                                    "\xf4\x90\x80\x80"
                                                    "a",
                                                    {"a"}},
                                         DecodeCase{"impossible byte",
                                                    "\xff"
                                                    "a",
                                                    {"a"}},
                                         DecodeCase{"truncated then enter", "\xc3\r", {key::Enter}},
                                         DecodeCase{"truncated at the end", "\xe2\x96", {}}));

// A row for the terminal's answer with its name. It needs a table of its own because the name
// comes out beside the keys, not among them.
struct ReplyCase {
    const char* name;
    std::string bytes;
    Keys keys;
    // An empty string is something else than nullopt: the row "empty name" has a whole reply with
    // nothing between its start and its end.
    std::optional<std::string> terminalName;  // nullopt: no whole reply came
};

// The keys, then the terminal's name, of `reads` each as one read of the terminal, then a pause.
std::pair<Keys, std::optional<std::string>> KeysAndName(const std::vector<std::string>& reads) {
    // Works like DecodedAsReads, but also asks for the name after each read and once more after
    // the pause.
    KeyDecoder decoder;
    std::optional<std::string> name;
    for (const std::string& read : reads) {
        decoder.Feed(read);
        decoder.ReadEnded();
        // A name is given once and then nullopt, so it is stored only when there is one; plain
        // assignment would wipe a name from the first read when the second read brings none.
        if (auto answered = decoder.TakeTerminalName()) name = answered;
    }
    decoder.InputIdle();
    // Asked again so that a name which came out only at the pause would be seen: a reply that is
    // cut off must give none here either.
    if (auto answered = decoder.TakeTerminalName()) name = answered;
    Keys keys;
    while (decoder.HasKey()) keys.push_back(decoder.TakeKey());
    return {keys, name};
}

// Its rows run through three tests: the reply in one read, cut in two at every place, and followed
// by more keys.
class ReplyTable : public testing::TestWithParam<ReplyCase> {};

TEST_P(ReplyTable, GivesTheKeysAroundItAndTheName) {
    const ReplyCase& c = GetParam();
    const auto [keys, name] = KeysAndName({c.bytes});
    EXPECT_EQ(Names(keys), Names(c.keys));
    // Compares the optionals themselves, so that a missing reply and a reply with an empty name do
    // not count as equal.
    EXPECT_EQ(name, c.terminalName);
}

// A reply may come in pieces, wherever the terminal's writes or the line cut it.
TEST_P(ReplyTable, IsTheSameSplitIntoTwoReadsAtAnyByte) {
    const ReplyCase& c = GetParam();
    // Starts at 1 and stops before the size, so both pieces hold at least one byte: the 6 bytes of
    // the empty-name reply are cut in 5 ways. One cut falls right behind the ESC of the closing
    // "\x1b\\"; although the read ends there, that ESC must not come out as a typed Esc when the
    // backslash follows.
    for (std::size_t at = 1; at < c.bytes.size(); ++at) {
        const auto [keys, name] = KeysAndName({c.bytes.substr(0, at), c.bytes.substr(at)});
        EXPECT_EQ(Names(keys), Names(c.keys)) << "split after byte " << at;
        EXPECT_EQ(name, c.terminalName) << "split after byte " << at;
    }
}

TEST_P(ReplyTable, NextKeyIsNeverLost) {
    const ReplyCase& c = GetParam();
    // For the rows that are cut off, the ESC of the arrow arrives while a reply is still open; it
    // has to end the reply and still start Down.
    const auto [keys, name] = KeysAndName({c.bytes, "\x1b[Bq"});
    // Two keys are needed before the next lines index from the end: with fewer, the unsigned
    // size() - 2 would wrap round to a huge index.
    ASSERT_GE(keys.size(), 2u);
    EXPECT_EQ(KeyName(keys[keys.size() - 2]), "Down") << Names(keys);
    EXPECT_EQ(KeyName(keys.back()), "'q'") << Names(keys);
}

// The name is what stands between "\x1bP>|" and "\x1b\\". A whole reply inside a paste is cut out
// of it, so "ab" and "cd" join to "abcd", but "\x1bP>x" is no reply and stays as pasted text. When
// something else breaks a reply off, its bytes are dropped and the breaking key is kept:
// "\x1bP>|XTer\rq" gives Enter and "q". In the last row the 128 letters "x" vanish with the reply,
// and "a" and "b" are keys.
INSTANTIATE_TEST_SUITE_P(
    Replies, ReplyTable,
    testing::Values(
        ReplyCase{"xterm", "\x1bP>|XTerm(379)\x1b\\", {}, "XTerm(379)"},
        ReplyCase{"another terminal", "\x1bP>|tmux 3.3a\x1b\\", {}, "tmux 3.3a"},
        ReplyCase{"empty name", "\x1bP>|\x1b\\", {}, ""},
        ReplyCase{"keys before and after",
                  "a\x1b[A\x1bP>|XTerm(379)\x1b\\\x1b[Bq",
                  {"a", key::Up, key::Down, "q"},
                  "XTerm(379)"},
        ReplyCase{
            "esc typed just before", "\x1b\x1bP>|XTerm(379)\x1b\\a", {key::Esc, "a"}, "XTerm(379)"},
        ReplyCase{"inside a paste",
                  "\x1b[200~ab\x1bP>|XTerm(379)\x1b\\cd\x1b[201~",
                  {key::Pasted("abcd")},
                  "XTerm(379)"},
        ReplyCase{"its start as text of a paste",
                  "\x1b[200~a\x1bP>x\x1b[201~",
                  {key::Pasted("a\x1bP>x")},
                  std::nullopt},
        ReplyCase{"cut off", "\x1bP>|XTer", {}, std::nullopt},
        ReplyCase{"cut off by enter", "\x1bP>|XTer\rq", {key::Enter, "q"}, std::nullopt},
        ReplyCase{"cut off by a key", "\x1bP>|XTer\x1b[Aq", {key::Up, "q"}, std::nullopt},
        ReplyCase{"cut off by a character", "\x1bP>|XTer\xc3\xa9q", {Chr(130), "q"}, std::nullopt},
        ReplyCase{"cut off by a paste",
                  "\x1bP>|XTer\x1b[200~ab\x1b[201~",
                  {key::Pasted("ab")},
                  std::nullopt},
        ReplyCase{"cut off inside a paste",
                  "\x1b[200~ab\x1bP>|XTe\x1b[201~",
                  {key::Pasted("ab")},
                  std::nullopt},
        // No name is that long: what comes after the longest is read as keys again.
        ReplyCase{"too long", "\x1bP>|" + std::string(128, 'x') + "ab", {"a", "b"}, std::nullopt}));

// The decoder never sees time; these are the steps the keyboard takes around a pause.
TEST(KeyDecoderTiming, LoneEscWaitsForThePause) {
    KeyDecoder decoder;
    decoder.Feed("\x1b");
    decoder.ReadEnded();
    // Pending without a key is what tells a caller to wait on: the byte may still be the start of
    // an arrow key, so the end of the read does not yet give it out.
    EXPECT_TRUE(decoder.Pending());
    EXPECT_FALSE(decoder.HasKey());
    decoder.InputIdle();
    EXPECT_FALSE(decoder.Pending());
    EXPECT_EQ(KeyName(decoder.TakeKey()), "Esc");
    // Taking a key when there is none gives an empty text.
    EXPECT_EQ(decoder.TakeKey(), "");
}

TEST(KeyDecoderTiming, SequenceSplitAcrossReadsIsOneKey) {
    KeyDecoder decoder;
    decoder.Feed("\x1b");
    decoder.ReadEnded();
    EXPECT_TRUE(decoder.Pending());
    // This read ends in the middle of the parameters. Unlike a lone Esc, which may be a key by
    // itself, this beginning can only be continued, so the end of the read must leave it open.
    decoder.Feed("[1;");
    decoder.ReadEnded();
    EXPECT_TRUE(decoder.Pending());
    decoder.Feed("5A");
    // The final "A" completes the sequence, so the key is there without the end of the read or a
    // pause.
    EXPECT_FALSE(decoder.Pending());
    EXPECT_EQ(KeyName(decoder.TakeKey()), "Up");
    EXPECT_FALSE(decoder.HasKey());
}

// An Esc that ends its read was typed alone: a key in the next read is not Alt+key, even
// before the pause, though the rest of a sequence still is one key with it.
TEST(KeyDecoderTiming, EscThatEndsItsReadIsEscWithoutThePause) {
    EXPECT_EQ(Names(DecodedAsReads({"\x1b", "x"})), Names({key::Esc, "x"}));
    // In a single read "\x1b\r" would be Alt+Enter, one key; across two reads the Esc and the
    // Enter both count.
    EXPECT_EQ(Names(DecodedAsReads({"ab\x1b", "\rq"})),
              Names({"a", "b", key::Esc, key::Enter, "q"}));
    // The same bytes in one read are Alt with an arrow, a single Other. Here the first ESC ended
    // its read, so the second one starts a sequence of its own.
    EXPECT_EQ(Names(DecodedAsReads({"\x1b", "\x1b[B"})), Names({key::Esc, key::Down}));
    // An "O" can continue the sequence that the ESC began, so it is joined to it in spite of the
    // cut, and "B" then makes it Down.
    EXPECT_EQ(Names(DecodedAsReads({"\x1b", "OB"})), Names({key::Down}));
    EXPECT_EQ(Names(DecodedAsReads({"\x1b\x1b", "[B"})), Names({key::Other}))
        << "rxvt's Alt+Down split after its two Escs";
    EXPECT_EQ(Names(DecodedAsReads({"\x1b\x1b", "x"})), Names({key::Other, "x"}));
    // The last ESC of the first read could be the first half of the reply's end. The "x" shows
    // that it is not, so the reply is dropped and the ESC becomes a key of its own.
    EXPECT_EQ(Names(DecodedAsReads({"\x1bP>|XTer\x1b", "x"})), Names({key::Esc, "x"}))
        << "a reply cut off by an Esc typed alone";
}

// A read that filled the buffer has not ended: the keyboard reads on before it says so.
TEST(KeyDecoderTiming, EscAtTheEndOfAReadThatGoesOnIsAltKey) {
    KeyDecoder decoder;
    decoder.Feed("a\x1b");
    // Comes with no ReadEnded before it, so both calls count as one read and the "x" is joined to
    // the Esc.
    decoder.Feed("x");
    decoder.ReadEnded();
    Keys keys;
    while (decoder.HasKey()) keys.push_back(decoder.TakeKey());
    EXPECT_EQ(Names(keys), Names({"a", key::Other}));
}

TEST(KeyDecoderTiming, EscBeforeAPauseIsNotMergedWithWhatFollows) {
    KeyDecoder decoder;
    decoder.Feed("\x1b");
    // The pause makes the Esc final. After it "[" and "A" are plain letters, whereas after a mere
    // end of a read they would still have completed an arrow key.
    decoder.InputIdle();
    decoder.Feed("[A");
    Keys keys;
    while (decoder.HasKey()) keys.push_back(decoder.TakeKey());
    EXPECT_EQ(Names(keys), Names({key::Esc, "[", "A"}));
}

TEST(KeyDecoderTiming, LineFeedAfterAPauseIsCtrlJ) {
    KeyDecoder decoder;
    decoder.Feed("\r");
    EXPECT_FALSE(decoder.Pending()) << "Enter is given at once";
    // The pause also ends the memory of the carriage return; without it the "\n" would be taken as
    // the second half of "\r\n" and dropped.
    decoder.InputIdle();
    decoder.Feed("\n");
    Keys keys;
    while (decoder.HasKey()) keys.push_back(decoder.TakeKey());
    EXPECT_EQ(Names(keys), Names({key::Enter, Chr(10)}));
}

TEST(KeyDecoderTiming, PasteSplitAcrossReadsIsOnePaste) {
    KeyDecoder decoder;
    // Every feed here ends at an awkward place: inside the start mark, between the two bytes of e
    // acute, and inside the end mark.
    decoder.Feed("\x1b[20");
    decoder.Feed("0~app");
    EXPECT_TRUE(decoder.InPaste());
    decoder.Feed("les\xc3");
    // The 0xa9 completes the character begun in the feed before. The "\x1b[2" may be text or the
    // start of the end mark, so it cannot be settled yet.
    decoder.Feed("\xa9\x1b[2");
    EXPECT_TRUE(decoder.Pending());
    EXPECT_FALSE(decoder.HasKey());
    decoder.Feed("01~");
    EXPECT_TRUE(decoder.Pending()) << "the paste is given once the input pauses after its end";
    EXPECT_FALSE(decoder.InPaste());
    decoder.InputIdle();
    EXPECT_FALSE(decoder.Pending());
    // Neither the marks nor the split show in the text, and the two bytes of e acute have become
    // the single byte 0x82.
    EXPECT_EQ(KeyName(decoder.TakeKey()), KeyName(key::Pasted("apples\x82")));
    EXPECT_FALSE(decoder.HasKey());
}

// The rest of a paste that held an end mark may come in a later read: until the input pauses,
// what follows an end mark waits, and a further end mark shows that it was pasted too.
TEST(KeyDecoderTiming, AnEndMarkInsideAPasteSplitAcrossReadsEndsNothing) {
    KeyDecoder decoder;
    decoder.Feed("\x1b[200~abc\x1b[201~\rn");
    EXPECT_FALSE(decoder.HasKey()) << "keys after the end mark were given before the pause";
    // The second end mark turns the first one and the "\rn" behind it into parts of the paste. The
    // marks themselves are left out, so "abc", "\rn" and "y" join to "abc\rny".
    decoder.Feed("y\x1b[201~");
    decoder.InputIdle();
    Keys keys;
    while (decoder.HasKey()) keys.push_back(decoder.TakeKey());
    EXPECT_EQ(Names(keys), Names({key::Pasted("abc\rny")}));
}

// Keys that come right after a paste's end are keys: they wait only for the pause.
TEST(KeyDecoderTiming, KeysRightAfterAPasteAreKeysOnceTheInputPauses) {
    KeyDecoder decoder;
    decoder.Feed("\x1b[200~a\x1b[201~d\x1b[B");
    EXPECT_TRUE(decoder.Pending());
    EXPECT_FALSE(decoder.HasKey());
    // No further end mark has come by now, so the first one was the real end: the paste is given
    // first, then the keys that waited behind it, in the order they were typed.
    decoder.InputIdle();
    Keys keys;
    while (decoder.HasKey()) keys.push_back(decoder.TakeKey());
    EXPECT_EQ(Names(keys), Names({key::Pasted("a"), "d", key::Down}));
    decoder.Feed("q");
    EXPECT_EQ(decoder.TakeKey(), "q") << "a key after the pause waits for nothing";
}

// A terminal that loses the end mark: the keyboard waits the paste timeout, the paste ends
// there, and the keys after it are keys again.
TEST(KeyDecoderTiming, PasteWithoutItsEndMarkEndsAtThePause) {
    KeyDecoder decoder;
    decoder.Feed("\x1b[200~apples\nnew");
    EXPECT_TRUE(decoder.InPaste());
    EXPECT_TRUE(decoder.Pending());
    EXPECT_FALSE(decoder.HasKey());
    decoder.InputIdle();
    EXPECT_FALSE(decoder.Pending());
    EXPECT_EQ(KeyName(decoder.TakeKey()), KeyName(key::Pasted("apples\nnew")));
    // The paste is over, so "n" is a typed key, and an end mark that belongs to no open paste is
    // consumed without giving a key.
    decoder.Feed("n\x1b[201~q");
    Keys keys;
    while (decoder.HasKey()) keys.push_back(decoder.TakeKey());
    EXPECT_EQ(Names(keys), Names({"n", "q"})) << "the late end mark is no key";
}

TEST(KeyDecoderTiming, EscBeforeAPasteIsEsc) {
    KeyDecoder decoder;
    decoder.Feed("\x1b");
    // Two pauses are needed in this test: this one gives out the Esc, and the later one the paste,
    // which waits even though its end mark has come.
    decoder.InputIdle();
    decoder.Feed("\x1b[200~a\x1b[201~");
    decoder.InputIdle();
    Keys keys;
    while (decoder.HasKey()) keys.push_back(decoder.TakeKey());
    EXPECT_EQ(Names(keys), Names({key::Esc, key::Pasted("a")}));
}

TEST(KeyDecoderTiming, HugePasteKeepsItsStartAndSwallowsTheRest) {
    KeyDecoder decoder;
    decoder.Feed("\x1b[200~");
    // Of the 100000 characters the first 4096 are kept. The others must still be consumed as
    // paste, since otherwise they would come out as typed keys.
    decoder.Feed(std::string(100000, 'x'));
    decoder.Feed("\x1b[201~q");
    decoder.InputIdle();
    const std::string pasted = decoder.TakeKey();
    // Checked first and fatally, because the next line takes the text apart as a paste.
    ASSERT_TRUE(key::IsPaste(pasted));
    EXPECT_EQ(key::PastedCharacters(pasted), std::string(4096, 'x'));
    // The end mark is still recognized after the limit is reached, so the "q" behind it is a key
    // and not part of the swallowed rest.
    EXPECT_EQ(decoder.TakeKey(), "q");
}

// A value of the environment variable as text, and the wait it must give.
struct EscDelayCase {
    const char* value;  // nullptr: ESCDELAY unset
    int milliseconds;
};

TEST(EscTimeout, ComesFromEscDelayOrTheDefault) {
    // A whole number from 0 to 10000 is taken as it stands, and both ends are tested: 10000 is
    // valid and 10001 is not. Everything else falls back to 25: unset, empty, a sign, a leading
    // blank, a fraction, trailing letters, and a number too large for a 32-bit int. Zero is a real
    // setting, not a missing one.
    const EscDelayCase cases[] = {
        {nullptr, 25},    {"", 25},      {"100", 100}, {"0", 0},
        {"10000", 10000}, {"10001", 25}, {"-5", 25},   {"abc", 25},
        {"12ms", 25},     {" 50", 25},   {"2.5", 25},  {"99999999999", 25},
    };
    for (const EscDelayCase& c : cases) {
        // The message needs the check for null, since streaming a null const char* is undefined.
        EXPECT_EQ(EscTimeoutFrom(c.value), c.milliseconds) << (c.value ? c.value : "unset");
    }
}

// A reply cut off is dropped at the pause, and the keys typed after it are keys.
TEST(KeyDecoderTiming, AReplyCutOffEndsAtThePause) {
    KeyDecoder decoder;
    decoder.Feed("\x1bP>|XTerm(3");
    decoder.ReadEnded();
    EXPECT_TRUE(decoder.Pending());
    decoder.InputIdle();
    EXPECT_FALSE(decoder.Pending());
    // The pause has closed the reply, so its late rest is no longer joined to it: "79)" comes out
    // as three typed keys, and no name is given.
    decoder.Feed("79)q");
    EXPECT_EQ(decoder.TakeTerminalName(), std::nullopt);
    Keys keys;
    while (decoder.HasKey()) keys.push_back(decoder.TakeKey());
    EXPECT_EQ(Names(keys), Names({"7", "9", ")", "q"}));
}

TEST(KeyDecoderTiming, ANameIsTakenOnce) {
    KeyDecoder decoder;
    decoder.Feed("\x1bP>|XTerm(379)\x1b\\");
    // The closing "\x1b\\" completes the reply at once, so neither the end of the read nor a pause
    // is needed before the name can be taken.
    EXPECT_FALSE(decoder.Pending());
    EXPECT_EQ(decoder.TakeTerminalName(), "XTerm(379)");
    EXPECT_EQ(decoder.TakeTerminalName(), std::nullopt);
}

// The rest of a key waits for ESCDELAY; the rest of a paste, or of a reply once its start has
// come, waits longer, whatever ESCDELAY says: either is sent in one go.
TEST(KeyDecoderTiming, TheWaitForTheRestDependsOnWhatHasBegun) {
    struct WaitCase {
        const char* begun;
        int escDelay;
        int wait;
    };
    // A reply counts as begun only with its "|"; "\x1bP>" could still be Alt+P and a typed ">", so
    // it waits no longer than a key. From there on the wait is the larger of ESCDELAY and 100: 0
    // and 25 both give 100, but 500 stays 500. The ESC that may close a reply still belongs to it
    // and keeps the longer wait. An open paste waits 1000.
    const WaitCase cases[] = {
        {"\x1b", 25, 25},
        {"\x1b", 0, 0},
        {"\x1bP", 25, 25},
        {"\x1bP>", 25, 25},
        {"\x1bP>|", 25, 100},
        {"\x1bP>|XTerm(", 0, 100},
        {"\x1bP>|XTerm(", 500, 500},
        {"\x1bP>|XTerm\x1b", 25, 100},
        {"\x1b[200~a", 25, 1000},
    };
    for (const WaitCase& c : cases) {
        KeyDecoder decoder;
        decoder.Feed(c.begun);
        decoder.ReadEnded();
        // Printed through std::string so that the message shows the control bytes as escapes
        // instead of sending them raw to the terminal that shows the failure.
        EXPECT_TRUE(decoder.Pending()) << testing::PrintToString(std::string(c.begun));
        EXPECT_EQ(decoder.IdleTimeout(c.escDelay), c.wait)
            << testing::PrintToString(std::string(c.begun)) << " with ESCDELAY " << c.escDelay;
    }
}

TEST(KeyDecoderTiming, HalfACharacterIsPending) {
    KeyDecoder decoder;
    // Two of the three bytes of U+2591, the light shade. The third adds its last six bits, 0x2000
    // + 0x580 + 0x11, and the character then comes out as chr 176 with no pause.
    decoder.Feed("\xe2\x96");
    EXPECT_TRUE(decoder.Pending());
    decoder.Feed("\x91");
    EXPECT_FALSE(decoder.Pending());
    EXPECT_EQ(decoder.TakeKey(), Chr(176));
}

TEST(KeyDecoderTiming, DroppedKeysAreGone) {
    KeyDecoder decoder;
    decoder.Feed("abc");
    // Throws away the keys that were decoded but not yet taken; the decoder itself goes on, and
    // the next byte is a key as usual.
    decoder.DropKeys();
    EXPECT_FALSE(decoder.HasKey());
    decoder.Feed("d");
    EXPECT_EQ(decoder.TakeKey(), "d");
}

}  // namespace
}  // namespace quilm
