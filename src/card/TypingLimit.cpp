#include "TypingLimit.h"

#include <QLineEdit>
#include <QMimeData>

#include "frame/InputRefusal.h"

namespace card {

template <typename Edit>
void LimitedTextEdit::limited(Edit edit) {
    const QString before = toPlainText();
    const int cursorBefore = textCursor().position();
    edit();
    const QString after = toPlainText();
    if (limit_ > 0 && after.size() > limit_ && after.size() > before.size()) {
        setPlainText(before);
        QTextCursor cursor = textCursor();
        cursor.setPosition(qBound(0, cursorBefore, int(before.size())));
        setTextCursor(cursor);
    }
}

void LimitedTextEdit::keyPressEvent(QKeyEvent* event) {
    limited([&] { QPlainTextEdit::keyPressEvent(event); });
}

void LimitedTextEdit::insertFromMimeData(const QMimeData* source) {
    if (limit_ > 0 && source && source->hasText()) {
        // A line break of any kind becomes one character of the box.
        QString pasted = source->text();
        pasted.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        const QTextCursor cursor = textCursor();
        const qsizetype kept =
            document()->characterCount() - 1 - (cursor.selectionEnd() - cursor.selectionStart());
        if (kept + pasted.size() > limit_) {
            frame::ShowInputRefusal(this, frame::TooLongMessage(limit_));
            return;
        }
    }
    limited([&] { QPlainTextEdit::insertFromMimeData(source); });
}

void LimitTyping(QWidget* box, int limit) {
    if (auto* lines = qobject_cast<LimitedTextEdit*>(box)) {
        lines->setTypingLimit(limit);
    } else if (auto* line = qobject_cast<QLineEdit*>(box)) {
        // Qt's own maximum cuts a paste down to it without a word: kept above the limit, a text that
        // does not fit reaches the check below and is refused as a whole.
        if (line->maxLength() <= limit) line->setMaxLength(limit + 1);
        // textEdited comes only from the user; the previous text is what the box held before it.
        auto previous = std::make_shared<QString>(line->text());
        QObject::connect(line, &QLineEdit::textChanged, line, [line, previous] {
            if (!line->isModified()) *previous = line->text();
        });
        QObject::connect(line, &QLineEdit::textEdited, line, [line, previous, limit](const QString& text) {
            if (text.size() > limit && text.size() > previous->size()) {
                const int added = int(text.size() - previous->size());
                const int cursor = line->cursorPosition() - added;
                line->setText(*previous);
                line->setCursorPosition(qMax(0, cursor));
                // More than one character at once: a paste, a drop or a composed text.
                if (added > 1) frame::ShowInputRefusal(line, frame::TooLongMessage(limit));
                return;
            }
            *previous = text;
        });
    }
}

}  // namespace card
