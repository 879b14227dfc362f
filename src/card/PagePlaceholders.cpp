/*
 * Walks the card window's widget tree depth first, in child order. It collects name and text pairs
 * for labels and check boxes, and column and text pairs for bound text boxes. ListHeaders reads a
 * list's header captions.
 */
#include "PagePlaceholders.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>

namespace card {

namespace {

void Visit(const QWidget* parent, QList<QPair<QString, QString>>& out) {
    for (const QObject* child : parent->children()) {
        const auto* w = qobject_cast<const QWidget*>(child);
        // Non-widgets and separate windows are skipped together with all their children, because
        // continue also skips the recursion below.
        if (!w || w->isWindow()) continue;
        const QString name = w->objectName();
        const QString column = w->property("column").toString();
        // Unnamed widgets and Qt's internal "qt_" children give no pair, but their own children
        // are still visited.
        if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_"))) {
            if (const auto* label = qobject_cast<const QLabel*>(w)) {
                out.append({name, label->text()});
            } else if (const auto* check = qobject_cast<const QCheckBox*>(w)) {
                out.append({name, check->text()});
                if (!column.isEmpty())
                    out.append({column, check->isChecked() ? QStringLiteral("X") : QString()});
            } else if (!column.isEmpty()) {
                if (const auto* line = qobject_cast<const QLineEdit*>(w))
                    out.append({column, line->text()});
                else if (const auto* lines = qobject_cast<const QPlainTextEdit*>(w))
                    out.append({column, lines->toPlainText()});
            }
        }
        Visit(w, out);
    }
}

}  // namespace

QList<QPair<QString, QString>> PagePlaceholders(const QWidget* window) {
    QList<QPair<QString, QString>> out;
    if (window) Visit(window, out);
    return out;
}

QStringList ListHeaders(const QTreeWidget* list, int count) {
    QStringList headers;
    const QTreeWidgetItem* header = list ? list->headerItem() : nullptr;
    // With no list or no header item, every column reads empty, so the result always holds count
    // entries.
    for (int c = 0; c < count; ++c) headers << (header ? header->text(c) : QString());
    return headers;
}

}  // namespace card
