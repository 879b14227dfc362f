#include "InputValidation.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <memory>

#include "InputRefusal.h"
#include "Language.h"

namespace frame {
namespace {

QString clipboardText() {
    const QClipboard* clipboard = QApplication::clipboard();
    return clipboard ? clipboard->text() : QString();
}

// The text that stays in the box when a typed character replaces the selection.
QString textAroundSelection(const QLineEdit* box) {
    QString text = box->text();
    if (box->hasSelectedText()) text.remove(box->selectionStart(), box->selectedText().size());
    return text;
}

// Whether a pasted or dropped text stays out of the box; the box then says why. A text longer than the
// box takes is refused whole rather than cut without a word.
bool refusesPaste(QLineEdit* box, const InputRules& rules, const QString& text) {
    if (!rules.AcceptsPaste(text)) {
        ShowInputRefusal(box, errCaratteri);
        return true;
    }
    const qsizetype kept = box->text().size() - box->selectedText().size();
    if (kept + text.size() > box->maxLength()) {
        ShowInputRefusal(box, TooLongMessage(box->maxLength()));
        return true;
    }
    return false;
}

// Whether the line edit would insert the key's text: the test QLineEdit itself makes. Alt, Meta and
// AltGr (Ctrl+Alt) leave the text in; only Ctrl alone or with Shift makes a key a shortcut.
bool insertsText(const QKeyEvent* key) {
    const QString text = key->text();
    if (text.isEmpty()) return false;
    const QChar c = text.front();
    if (c.category() == QChar::Other_Format) return true;
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    return c.isPrint() || c.category() == QChar::Other_PrivateUse ||
           (c.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate());
}

// The Paste entry of a line edit's standard menu: named "edit-paste" by newer Qt versions, known by its
// (translated) text by older ones.
QAction* pasteAction(const QMenu& menu) {
    const QString text = QLineEdit::tr("&Paste");
    for (QAction* action : menu.actions())
        if (action->objectName() == QLatin1String("edit-paste") || action->text().section('\t', 0, 0) == text)
            return action;
    return nullptr;
}

}  // namespace

cInpVal::cInpVal(QObject* parent) : QObject(parent) {}

void cInpVal::Init(QLineEdit* box, int maxLength, int mode, const QString& mask) {
    if (box_) box_->removeEventFilter(this);
    box_ = box;
    rules_ = InputRules(mode, mask);
    if (!box) return;
    if (maxLength > 0) box->setMaxLength(maxLength);
    background_ = box->palette().color(QPalette::Base);
    styleSheet_ = box->styleSheet();
    box->installEventFilter(this);
}

bool cInpVal::eventFilter(QObject* watched, QEvent* event) {
    if (!box_ || watched != box_.data()) return QObject::eventFilter(watched, event);
    // Null once ~QLineEdit has run: the events the box still sends while it is destroyed are left alone.
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box) return false;

    switch (event->type()) {
        case QEvent::FocusIn: {
            box->selectAll();
            // A click that gave the focus places the cursor after this; select again once it has.
            if (static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason)
                QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection);
            return false;
        }
        case QEvent::FocusOut: {
            QPalette palette = box->palette();
            palette.setColor(QPalette::Base, background_);
            box->setPalette(palette);
            if (box->styleSheet() != styleSheet_) box->setStyleSheet(styleSheet_);
            return false;
        }
        case QEvent::KeyPress: {
            if (box->isReadOnly()) return false;
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->matches(QKeySequence::Paste)) return refusesPaste(box, rules_, clipboardText());
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) return rules_.RefusesEnter();
            // Shortcuts, navigation and editing keys insert nothing; every key that inserts text goes
            // through the rules, whatever its modifiers (a mnemonic that matched never gets here).
            if (!insertsText(key)) return false;
            const QString typed = key->text();
            QString converted;
            for (QChar c : typed) {
                const QChar k = rules_.Typed(c, textAroundSelection(box) + converted);
                if (k.isNull()) return true;  // refused
                converted += k;
            }
            if (converted == typed) return false;
            box->insert(converted);
            return true;
        }
        case QEvent::InputMethod: {
            // Characters composed by the input method (dead keys) follow the rules of typed ones.
            auto* im = static_cast<QInputMethodEvent*>(event);
            if (box->isReadOnly() || im->commitString().isEmpty() || !im->preeditString().isEmpty())
                return false;
            QString converted;
            for (QChar c : im->commitString()) {
                const QChar k = rules_.Typed(c, textAroundSelection(box) + converted);
                if (k.isNull()) return true;
                converted += k;
            }
            if (converted == im->commitString()) return false;
            box->insert(converted);
            return true;
        }
        case QEvent::MouseButtonRelease: {
            // A middle click pastes the primary selection (X11): the same check as any other paste.
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::MiddleButton || box->isReadOnly()) return false;
            const QClipboard* clipboard = QApplication::clipboard();
            if (!clipboard || !clipboard->supportsSelection()) return false;
            return refusesPaste(box, rules_, clipboard->text(QClipboard::Selection));
        }
        case QEvent::ContextMenu: {
            // The menu's Paste is offered only for a clipboard text the box accepts.
            std::unique_ptr<QMenu> menu(box->createStandardContextMenu());
            if (!menu) return false;
            // Chosen, it goes through the same checks as the keyboard's paste, length included.
            if (QAction* paste = pasteAction(*menu)) {
                paste->setEnabled(paste->isEnabled() && rules_.AcceptsPaste(clipboardText()));
                QObject::disconnect(paste, &QAction::triggered, nullptr, nullptr);
                connect(paste, &QAction::triggered, box, [this, box] {
                    if (!refusesPaste(box, rules_, clipboardText())) box->paste();
                });
            }
            menu->exec(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        }
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const QMimeData* data = drop->mimeData();
            if (data && data->hasText() &&
                (event->type() == QEvent::Drop ? refusesPaste(box, rules_, data->text())
                                               : !rules_.AcceptsPaste(data->text()))) {
                drop->ignore();
                return true;
            }
            return false;
        }
        default:
            return false;
    }
}

}  // namespace frame
