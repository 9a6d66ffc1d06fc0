// In a real terminal: a paste of several lines changes at most a field's text, a paste whose
// end never comes does not keep the later keys, and keys without a use end an any-key wait.
#include <gtest/gtest.h>

#include "e2e/quilm_terminal.h"

namespace quilm::e2e {
namespace {

const std::string kThreeLines = "apples\nnew potatoes\nyams";

CapturedScreen OpenEditField(QuilmTerminal& t) {
    t.Press("e");
    return t.WaitUntil([](const CapturedScreen& s) { return s.At(20, 6).blink; }, "the edit field");
}

// The main screen with a list of one line, "milk".
void StartWithMilk(QuilmTerminal& t) {
    t.StartAtMainScreen();
    t.TypeLine("milk");
    t.WaitForList({"milk"});
}

// The edit field open on the empty line below "milk".
void OpenEditFieldBelowMilk(QuilmTerminal& t) {
    StartWithMilk(t);
    t.Press("Down");
    t.WaitForMarkerOnRow(4);
    OpenEditField(t);
}

TEST(PasteInTerminal, IntoEditChangesOnlyTheFieldText) {
    QuilmTerminal t;
    OpenEditFieldBelowMilk(t);
    t.Paste(kThreeLines);
    const CapturedScreen field = t.WaitForText("apples ");
    EXPECT_EQ(field.Cells(20, 6, 20), "apples         ") << field.Dump();
    EXPECT_TRUE(field.At(20, 12).blink) << "the field stays open behind the pasted word";
    EXPECT_FALSE(field.Contains("Abandon")) << field.Dump();
    t.Press("Enter");
    const CapturedScreen list = t.WaitForList({"milk", "apples", ""});
    EXPECT_FALSE(list.Contains("potatoes")) << list.Dump();
}

// The main screen and a question take no paste: the next key shows that it has been read.
TEST(PasteInTerminal, OnTheMainScreenAndAtAQuestionIsDropped) {
    QuilmTerminal t;
    StartWithMilk(t);
    t.Paste(kThreeLines + "\rq\ry");
    t.Press("d");
    t.WaitForText("Delete this line ?  (Y/N)");
    t.Paste("y\n");
    t.Press("n");
    const CapturedScreen after = t.WaitWhileText("Delete this line");
    EXPECT_EQ(QuilmTerminal::TextOnRow(after, 3), ListLine("milk")) << after.Dump();
    EXPECT_EQ(after.At(3, 2).glyph, kMarker);
    EXPECT_FALSE(after.Contains("potatoes")) << after.Dump();
}

// tmux's paste-buffer -p leaves an end mark in the pasted text: the rest ("\rny", Enter, New,
// yes) is pasted too, so it neither accepts the field nor clears the list.
TEST(PasteInTerminal, AnEndMarkInsideThePastedTextEndsNothing) {
    QuilmTerminal t;
    OpenEditFieldBelowMilk(t);
    t.Paste("abc\x1b[201~\rny");
    const CapturedScreen field = t.WaitForText("abc ");
    EXPECT_TRUE(field.At(20, 9).blink) << "the field is no longer open: " << field.Dump();
    t.Press("Enter");
    const CapturedScreen list = t.WaitForList({"milk", "abc"});
    EXPECT_FALSE(list.Contains("(Y/N)")) << list.Dump();
}

// A terminal that loses the end mark: the paste ends once the input pauses, and the keys after
// that pause are keys again.
TEST(PasteInTerminal, WithoutItsEndMarkEndsAtAPause) {
    QuilmTerminal t;
    t.StartAtMainScreen();
    OpenEditField(t);
    t.Type("\x1b[200~apples");
    t.WaitForText("apples ");
    t.Press("Enter");
    t.WaitForList({"apples"});
    t.Press("Down");
    t.WaitForMarkerOnRow(4);
}

TEST(KeysInTerminal, F12EndsTheTitleWaitAndOtherWaitsForAnyKey) {
    QuilmTerminal t;
    t.StartQuilm();
    t.WaitForText(kPressAKey);
    t.Press("F12");
    t.WaitForText(kMenuBar);
    t.Press("F1");
    t.WaitForText("HELP");
    t.Press("F11");
    t.WaitForText(kMenuBar);
    t.Press({"o", "Enter"});
    t.WaitForText("File not found...  (press a key)");
    t.Press("C-Up");
    const CapturedScreen main = t.WaitWhileText("File not found");
    EXPECT_EQ(main.At(3, 2).glyph, kMarker) << "Ctrl+Up moved nothing once the box was gone";
}

// Ctrl+J, F12 and Shift+F12 do nothing in a field or on the main screen.
TEST(KeysInTerminal, CtrlJIsNoEnter) {
    QuilmTerminal t;
    t.StartAtMainScreen();
    OpenEditField(t);
    t.Type("ab");
    t.Press({"C-j", "F12", "S-F12", "c"});
    t.WaitForText("abc");
    t.Press("Enter");
    t.WaitForList({"abc"});
    t.Press({"C-j", "F12", "Down"});
    t.WaitForMarkerOnRow(4);
}

// A terminal sends Alt+key as Esc and the key in one write: that is one key, which neither
// closes the field (losing its text) nor types the letter.
TEST(KeysInTerminal, AltKeysInAFieldChangeNothing) {
    QuilmTerminal t;
    OpenEditFieldBelowMilk(t);
    t.Type("ab");
    t.Press({"M-x", "M-Left", "M-Enter", "M-Escape"});
    t.Type("c");
    const CapturedScreen field = t.WaitForText("abc ");
    EXPECT_EQ(field.Cells(20, 6, 9), "abc ") << field.Dump();
    EXPECT_TRUE(field.At(20, 9).blink) << "the field is no longer open: " << field.Dump();
    t.Press("Enter");
    t.WaitForList({"milk", "abc"});
}

TEST(KeysInTerminal, AltKeysOnTheMainScreenAndAtAQuestionSelectNothing) {
    QuilmTerminal t;
    StartWithMilk(t);
    t.Press({"M-q", "M-d", "Down"});
    const CapturedScreen main = t.WaitForMarkerOnRow(4);
    EXPECT_FALSE(main.Contains("(Y/N)")) << main.Dump();
    t.Press({"Up", "d"});
    t.WaitForText("Delete this line ?  (Y/N)");
    t.Press({"M-n", "M-Escape", "y"});
    t.WaitForList({""});
}

// st outside keypad mode, which is how the program leaves it: Delete is ESC [ P and Insert
// ESC [ 4 h.
TEST(KeysInTerminal, DeleteAndInsertAsStSendsThem) {
    QuilmTerminal t;
    t.StartAtMainScreen();
    OpenEditField(t);
    t.Type("abc");
    t.Press("Home");
    t.Type("\x1b[P");
    t.Type("\x1b[4h");
    const CapturedScreen ovr = t.WaitForText("Ovr");
    EXPECT_EQ(ovr.Cells(20, 6, 8), "bc ") << ovr.Dump();
    t.Type("X");
    const CapturedScreen field = t.WaitForText("Xc ");
    EXPECT_EQ(field.Cells(20, 6, 8), "Xc ") << field.Dump();
}

// A paste in a terminal without bracketed paste comes as typed keys: an Esc inside it takes the
// one key after it, and the field stays open for the rest.
TEST(KeysInTerminal, AnEscInsideAnUnmarkedPasteTakesOnlyTheNextKey) {
    QuilmTerminal t;
    OpenEditFieldBelowMilk(t);
    t.Type("ab\x1bxcd");
    const CapturedScreen field = t.WaitForText("abcd ");
    EXPECT_TRUE(field.At(20, 10).blink) << "the field is no longer open: " << field.Dump();
    t.Press("Enter");
    t.WaitForList({"milk", "abcd"});
}

// With a long ESCDELAY the rest of a sequence may come well after its Esc: Esc, then "[A" in
// a later write, is still the Up key, which the field ignores, and no Esc that closes it.
TEST(KeysInTerminal, EscDelayIsHonoured) {
    QuilmTerminal t;
    t.SetEnvironment({"LANG=C.UTF-8", "ESCDELAY=10000"});
    t.StartAtMainScreen();
    OpenEditField(t);
    t.Press("Escape");
    t.Type("[A");
    t.Type("ok");
    const CapturedScreen field = t.WaitForText("ok ");
    EXPECT_EQ(field.Cells(20, 6, 8), "ok ") << field.Dump();
    EXPECT_TRUE(field.At(20, 8).blink) << "the field is still open";
}

}  // namespace
}  // namespace quilm::e2e
