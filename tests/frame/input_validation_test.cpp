// The guarded text boxes: typed characters accepted, converted or refused; pastes refused as a whole;
// length limit, select-all on focus and the background restored on focus loss. Events are delivered to
// a real QLineEdit the way the window system delivers them.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTimer>
#include <QToolTip>

#include "frame/InputValidation.h"
#include "frame/Language.h"

using frame::cInpVal;
using frame::InputRules;

namespace {

// Gives the key code a keyboard would report. An ASCII letter uses its upper-case code, because
// Qt::Key_A to Key_Z equal 'A' to 'Z'; other ASCII characters use their own code, so ' ' gives
// Key_Space. Anything beyond ASCII gets Key_unknown, and the event's text alone carries the
// character.
Qt::Key keyOf(QChar c) {
    if (c.isLetter() && c.unicode() < 128) return Qt::Key(c.toUpper().unicode());
    if (c.unicode() < 128) return Qt::Key(c.unicode());
    return Qt::Key_unknown;
}

// Press and release go straight to the box through sendEvent, past the event queue, so both are
// handled before the call returns. The text argument is the character the validator sees as typed.
void sendKey(QLineEdit& box, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(&box, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(&box, &release);
}

// Types each character as one key press.
void type(QLineEdit& box, const QString& text) {
    // Upper-case characters carry Shift so the event looks like a real keystroke, since keyOf
    // gives the same key for 'a' and 'A'.
    for (QChar c : text) sendKey(box, keyOf(c), c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier, QString(c));
}

void paste(QLineEdit& box, const QString& clipboardText) {
    // The system clipboard is shared, so each paste overwrites what the previous case put there.
    QApplication::clipboard()->setText(clipboardText);
    // Key, modifier and control-character text together match what the window system sends for
    // Ctrl+V.
    sendKey(box, Qt::Key_V, Qt::ControlModifier, QString(QChar(22)));
}

// The event is sent directly, without giving the box real focus, so only the box's own and its
// validator's reactions to it are tested.
void focus(QLineEdit& box, QEvent::Type type) {
    QFocusEvent event(type, Qt::TabFocusReason);
    QCoreApplication::sendEvent(&box, &event);
}

// box is declared before validator, so it is built first. The validator is attached in the
// constructor, and at destruction the validator goes first, while the box still exists.
struct Guarded {
    QLineEdit box;
    cInpVal validator;
    Guarded(int maxLength, int mode, const QString& mask = QString()) {
        validator.Init(&box, maxLength, mode, mask);
    }
};

// maxLength, mode and mask are passed unchanged to cInpVal::Init.
struct TypingCase {
    const char* name;
    int maxLength;
    int mode;
    const char* mask;
    const char* start;  // text already in the box, cursor at its end
    const char* typed;  // UTF-8
    const char* result;
};

// Lets gtest report a parameter by its name instead of dumping the struct's bytes.
void PrintTo(const TypingCase& c, std::ostream* os) {
    *os << c.name;
}

class Typing : public ::testing::TestWithParam<TypingCase> {};

TEST_P(Typing, GivesTheExpectedText) {
    const TypingCase& c = GetParam();
    Guarded g(c.maxLength, c.mode, QString::fromUtf8(c.mask));
    g.box.setText(QString::fromUtf8(c.start));
    type(g.box, QString::fromUtf8(c.typed));
    EXPECT_EQ(g.box.text(), QString::fromUtf8(c.result));
}

// Each instance is named after its row, so a failure reads as Modes/Typing.UserUpperBecomesLower.
// Mode 8 follows the mask; modes 4 and 5 take an empty mask and follow rules of their own.
// MaskOneRaises and ConvertedBeforeTheCheck trace the order: with "LU1", 'a' is raised to 'A' and
// U accepts it; with "L1", the raised 'A' is no lower-case letter, so L refuses it and the box
// stays empty.
INSTANTIATE_TEST_SUITE_P(
    Modes, Typing,
    ::testing::Values(
        TypingCase{"UserUpperBecomesLower", 10, 8, "ALNU2", "", "A", "a"},
        TypingCase{"UserRefusesSpaceAndDash", 10, 8, "ALNU2", "", "ab c-d", "abcd"},
        TypingCase{"UserAcceptsAccentsAndDigits", 10, 8, "ALNU2", "", "Città9", "città9"},
        TypingCase{"UserRefusesEleventhCharacter", 10, 8, "ALNU2", "", "abcdefghijk", "abcdefghij"},
        TypingCase{"SearchAcceptsSpace", 255, 8, "ALNU2 ", "", "Blue Note", "blue note"},
        TypingCase{"SearchRefusesSymbols", 255, 8, "ALNU2 ", "", "a*b?", "ab"},
        TypingCase{"MaskOneRaises", 20, 8, "LU1", "", "ab", "AB"},
        TypingCase{"ConvertedBeforeTheCheck", 20, 8, "L1", "", "ab", ""},
        TypingCase{"SymbolsLetterS", 20, 8, "S", "", "a%&x[]", "%&[]"},
        TypingCase{"EmailDashBecomesDot", 50, 4, "", "", "a-b/c\\d:e f", "a.b.c.d.e.f"},
        TypingCase{"EmailLowersLetters", 50, 4, "", "", "John@Example", "john@example"},
        TypingCase{"EmailSecondAtRefused", 50, 4, "", "me@host", "@x", "me@hostx"},
        TypingCase{"EmailRefusesOthers", 50, 4, "", "", "a+b!é", "ab"},
        TypingCase{"EmailLengthLimit", 5, 4, "", "", "abcdefg", "abcde"},
        TypingCase{"ServerKeepsCaseAndSymbols", 50, 5, "", "", "Http://A.b:80/?q=1", "Http://A.b:80/?q=1"},
        TypingCase{"ServerRefusesSpace", 50, 5, "", "", "a b", "ab"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each mode gets its own box. Backspace and Return carry control-character text, and that text
// must pass every mode's filter; counting returnPressed shows that Enter reached QLineEdit.
TEST(InputValidation, BackspaceAndEnterWorkInEveryMode) {
    for (auto [mode, mask] : {std::pair{8, "ALNU2"}, std::pair{4, ""}, std::pair{5, ""}}) {
        Guarded g(10, mode, mask);
        int entered = 0;
        QObject::connect(&g.box, &QLineEdit::returnPressed, [&] { ++entered; });
        type(g.box, "ab");
        sendKey(g.box, Qt::Key_Backspace, Qt::NoModifier, QString(QChar(8)));
        EXPECT_EQ(g.box.text(), "a") << "mode " << mode;
        sendKey(g.box, Qt::Key_Return, Qt::NoModifier, QString(QChar(13)));
        EXPECT_EQ(entered, 1) << "mode " << mode;
    }
}

TEST(InputValidation, BarInMaskRefusesEnter) {
    // "|" is the only difference from the masks that let Enter through above, and it alone keeps
    // returnPressed from firing.
    Guarded g(10, 8, "L|");
    int entered = 0;
    QObject::connect(&g.box, &QLineEdit::returnPressed, [&] { ++entered; });
    sendKey(g.box, Qt::Key_Return, Qt::NoModifier, QString(QChar(13)));
    EXPECT_EQ(entered, 0);
}

TEST(InputValidation, TypedCharacterReplacesSelection) {
    Guarded g(50, 4);
    g.box.setText("me@host");
    g.box.selectAll();
    // Had the check counted the "@" already there before replacing the selection, the rule
    // refusing a second "@" would have rejected this key.
    type(g.box, "@");  // the "@" it replaces goes with the selection
    EXPECT_EQ(g.box.text(), "@");
}

TEST(InputValidation, PasteIsCheckedAsAWholeAndNotConverted) {
    struct Case {
        const char* mask;
        const char* clip;
        const char* result;
    };
    // Pasted text is checked character by character against the mask, unconverted. "AbC9" keeps
    // its capitals, and one refused character leaves the empty box empty.
    const Case cases[] = {
        {"ALNU2", "AbC9", "AbC9"},  // upper case kept: pasted text is not converted
        {"ALNU2", "ab cd", ""},     // a space refuses the whole paste
        {"ALNU2", "ab-cd", ""},
        {"ALNU2 ", "ab cd", "ab cd"},
    };
    for (const Case& c : cases) {
        Guarded g(10, 8, c.mask);
        paste(g.box, c.clip);
        EXPECT_EQ(g.box.text(), c.result) << c.mask << " / " << c.clip;
    }
}

TEST(InputValidation, ARefusedPasteSaysWhyBesideTheBox) {
    // These globals hold the hint texts. They are set here and cleared at the end, and %1 becomes
    // the box's length limit, as "at most 10 characters" shows.
    frame::errCaratteri = "characters refused";
    frame::errLunghezza = "at most %1 characters";
    struct Case {
        int maxLength;
        const char* mask;
        const char* start;
        const char* clip;  // UTF-8
        const char* result;
        const char* hint;  // "" when the paste goes in
    };
    // The last two rows trace the length rule. Five characters already there plus five pasted make
    // 10 and go in; plus six make 11, so the whole paste is refused and "abcde" stays.
    const Case cases[] = {
        {255, "ALNU2 ", "", "abba abba", "abba abba", ""},
        {255, "ALNU2 ", "", "it's", "", "characters refused"},
        {255, "ALNU2 ", "", "100%", "", "characters refused"},
        {255, "ALNU2 ", "", "a*b?[c]#", "", "characters refused"},
        {255, "ALNU2 ", "", "tab\there", "", "characters refused"},
        {255, "ALNU2 ", "", "line\nbreak", "", "characters refused"},
        {255, "ALNU2 ", "", "\xce\xb1\xce\xb2\xce\xb3", "", "characters refused"},  // Greek
        {255, "ALNU2 ", "", "\xf0\x9f\x8e\xb5", "", "characters refused"},          // an emoji
        // Longer than the box takes: refused whole, not cut without a word.
        {10, "ALNU2", "", "abcdefghijk", "", "at most 10 characters"},
        {10, "ALNU2", "abcde", "fghij", "abcdefghij", ""},
        {10, "ALNU2", "abcde", "fghijk", "abcde", "at most 10 characters"},
    };
    for (const Case& c : cases) {
        Guarded g(c.maxLength, 8, c.mask);
        // The box is shown so a tooltip can appear beside it. The tooltip is first set to
        // "untouched", so an accepted paste, which shows nothing new, can be told from a refused
        // one.
        g.box.show();
        g.box.setText(c.start);
        QToolTip::showText(QPoint(1, 1), "untouched");
        paste(g.box, QString::fromUtf8(c.clip));
        EXPECT_EQ(g.box.text(), c.result) << c.clip;
        EXPECT_EQ(QToolTip::text(), *c.hint ? QString(c.hint) : QString("untouched")) << c.clip;
    }
    // Cleared so later tests start with empty hint texts.
    frame::errCaratteri.clear();
    frame::errLunghezza.clear();
}

TEST(InputValidation, PasteInEmailModeKeepsItsText) {
    Guarded g(50, 4);
    // Typed letters are lowered in mode 4, but a pasted address keeps its case; a space still
    // refuses the paste whole.
    paste(g.box, "Me@Host.org");
    EXPECT_EQ(g.box.text(), "Me@Host.org");
    Guarded refused(50, 4);
    paste(refused.box, "me@host org");
    EXPECT_EQ(refused.box.text(), "");
}

TEST(InputValidation, DropOfRefusedTextIsIgnored) {
    Guarded g(10, 8, "ALNU2");
    QMimeData data;
    data.setText("a b");
    // A drop carrying refused text must stay unaccepted, so QLineEdit inserts nothing.
    QDropEvent drop(QPointF(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&g.box, &drop);
    EXPECT_FALSE(drop.isAccepted());
    EXPECT_EQ(g.box.text(), "");
}

TEST(InputValidation, FocusSelectsAllAndLosingItRestoresBackground) {
    Guarded g(10, 8, "ALNU2");
    // The base colour before any change. FocusOut must bring it back even after the palette was
    // set to yellow below.
    const QColor original = g.box.palette().color(QPalette::Base);
    g.box.setText("kupro");
    // The cursor is placed mid-text so that a full selection after FocusIn can only come from
    // select-all.
    g.box.setCursorPosition(2);
    focus(g.box, QEvent::FocusIn);
    EXPECT_EQ(g.box.selectedText(), "kupro");

    QPalette highlighted = g.box.palette();
    highlighted.setColor(QPalette::Base, Qt::yellow);
    g.box.setPalette(highlighted);
    focus(g.box, QEvent::FocusOut);
    EXPECT_EQ(g.box.palette().color(QPalette::Base), original);
}

TEST(InputValidation, LosingFocusRestoresTheStyleSheetBackground) {
    QLineEdit box;
    const QString skinned = "QLineEdit { background: black; color: rgb(128, 255, 128); }";
    // The style sheet present at Init is the one restored. The red sheet set afterwards stands for
    // a highlight, and focus loss must replace it with the saved one.
    box.setStyleSheet(skinned);
    cInpVal validator;
    validator.Init(&box, 10, 8, "ALNU2");
    box.setStyleSheet("QLineEdit { background: red; }");
    focus(box, QEvent::FocusOut);
    EXPECT_EQ(box.styleSheet(), skinned);
}

// A window closing destroys its boxes while their validators still watch them: the events the box sends
// from its destructor (focus out, destroy) must not treat it as a QLineEdit any more. The sanitizer build
// reports the old fault here.
TEST(InputValidation, BoxDestroyedWhileFocusedBeforeItsValidator) {
    // The box is a child of window but is deleted by hand while focused, so its destructor sends
    // focus-out and destroy events to a validator that is still alive; afterwards box() must
    // report null.
    QWidget window;
    auto* box = new QLineEdit(&window);
    cInpVal validator;
    validator.Init(box, 10, 8, "ALNU2");
    window.show();
    box->setFocus(Qt::TabFocusReason);
    // Lets the show and focus changes be delivered, so the box really has focus when it is
    // deleted.
    QApplication::processEvents();
    delete box;
    EXPECT_EQ(validator.box(), nullptr);
}

TEST(InputValidation, ShortcutsAndNavigationPass) {
    Guarded g(10, 8, "ALNU2");
    type(g.box, "abc");
    // Home and Ctrl+A carry no printable text the mask could refuse; the cursor move and the full
    // selection show that they reached QLineEdit.
    sendKey(g.box, Qt::Key_Home, Qt::NoModifier, QString());
    EXPECT_EQ(g.box.cursorPosition(), 0);
    sendKey(g.box, Qt::Key_A, Qt::ControlModifier, QString(QChar(1)));  // select all
    EXPECT_EQ(g.box.selectedText(), "abc");
}

TEST(InputValidation, KeysWithAltMetaOrAltGrFollowTheRules) {
    // The mask takes letters, digits and accented vowels, lowering upper case; nothing typed with a
    // modifier gets past it.
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
        const char* result;
    } cases[] = {
        {Qt::Key_A, Qt::AltModifier | Qt::ShiftModifier, "A", "a"},
        {Qt::Key_Space, Qt::AltModifier, " ", ""},
        {Qt::Key_Equal, Qt::AltModifier, "=", ""},
        {Qt::Key_X, Qt::MetaModifier, "x", "x"},
        {Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier, "@", ""},  // AltGr on many layouts
        {Qt::Key_E, Qt::GroupSwitchModifier, "\xe2\x82\xac", ""},     // AltGr+E: the euro sign
    };
    // Each row gets a new box. A modifier neither lets a refused character in nor blocks an
    // accepted one: Alt+Shift+A still lowers to "a" and Meta+x passes, while space, "=", "@" and
    // the euro sign stay out.
    for (const Case& c : cases) {
        Guarded g(10, 8, "ALNU2");
        sendKey(g.box, c.key, c.modifiers, QString::fromUtf8(c.text));
        EXPECT_EQ(g.box.text(), c.result) << c.text;
    }
}

TEST(InputValidation, TheContextMenusPasteChecksTheLengthLikeTheKeyboards) {
    frame::errLunghezza = "at most %1 characters";
    Guarded g(10, 8, "ALNU2");
    g.box.show();
    g.box.setText("abcde");
    QApplication::clipboard()->setText("fghijk");
    bool chosen = false;
    // Sending the context-menu event runs the menu in a nested event loop, so this zero timer
    // fires while the popup is open. It triggers the entry whose text starts with QLineEdit's own
    // translated Paste caption, records whether that entry was enabled, and closes the popup to
    // end the loop.
    QTimer::singleShot(0, [&] {
        QWidget* popup = QApplication::activePopupWidget();
        // With no popup, chosen stays false and the expectation below reports it.
        if (!popup) return;
        for (QAction* paste : popup->actions())
            if (paste->text().startsWith(QLineEdit::tr("&Paste"))) {
                chosen = paste->isEnabled();
                paste->trigger();
            }
        popup->close();
    });
    // "abcde" plus the six clipboard characters makes 11 against a limit of 10, the same paste
    // that Ctrl+V refuses.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(2, 2), g.box.mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(&g.box, &menu);
    EXPECT_TRUE(chosen);
    EXPECT_EQ(g.box.text(), "abcde") << "refused whole, as Ctrl+V refuses it";
    EXPECT_EQ(QToolTip::text(), "at most 10 characters");
    frame::errLunghezza.clear();
}

TEST(InputRules, MaskConversionsApplyInOrder) {
    // Mask digits convert in the order they appear: with "L12", 'a' is raised and then lowered,
    // ending as 'a'; with "U21", it is lowered and then raised, ending as 'A'.
    EXPECT_EQ(InputRules(8, "L12").Typed('a'), QChar('a'));
    EXPECT_EQ(InputRules(8, "U21").Typed('a'), QChar('A'));
    EXPECT_TRUE(InputRules(8, "|").RefusesEnter());
    EXPECT_FALSE(InputRules(8, "ALNU2").RefusesEnter());
}

TEST(InputRules, AcceptanceIsExact) {
    // Accepts tests the character as given, while Typed converts it first. So 'Ò' is refused by
    // Accepts, yet when typed it becomes 'ò', which is accepted.
    const InputRules user(8, "ALNU2");
    EXPECT_TRUE(user.Accepts(QChar(0x00F2)));             // ò
    EXPECT_FALSE(user.Accepts(QChar(0x00D2)));            // Ò is not in the set...
    EXPECT_EQ(user.Typed(QChar(0x00D2)), QChar(0x00F2));  // ...but typed it is lowered first
    EXPECT_FALSE(InputRules(8, "L").Accepts('A'));
    EXPECT_TRUE(InputRules(8, "x").Accepts('x'));  // any other mask letter accepts itself
    // Mode 0 with an empty mask must accept this paste.
    EXPECT_TRUE(InputRules(0, "").AcceptsPaste("anything at all"));
}

}  // namespace
