#pragma once
// A limit on what the user types into a box. Unlike a maximum length it never cuts a text that was
// loaded or set by the program, so a longer stored value survives an untouched save. A typed character
// beyond the limit is refused quietly; a pasted or dropped text that would go beyond it is refused as a
// whole, with a hint beside the box saying how much the box takes.

#include <QPlainTextEdit>

namespace card {

// What a box without a limit of its own (the title, the several-line fields) takes from typing and
// pasting: far more than any card needs, and little enough that a runaway paste (megabytes of text
// in one line) cannot freeze the window while it is laid out.
inline constexpr int kLongestTypedText = 65535;

// A several-line box whose typing and pasting stop at a number of characters (0: no limit). A paste is
// measured before it goes in, so a text far too long is never laid out.
class LimitedTextEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    using QPlainTextEdit::QPlainTextEdit;
    void setTypingLimit(int limit) { limit_ = limit; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    template <typename Edit>
    void limited(Edit edit);
    int limit_ = 0;
};

// Typing into the QLineEdit or LimitedTextEdit cannot make its text longer than `limit` characters.
void LimitTyping(QWidget* box, int limit);

}  // namespace card
