/*
 * Keeps one record per bound box: its column, the value it was loaded with, and the text it showed
 * right after loading. show fills the boxes from a column map and records both of these. collect
 * then compares each box's current text with the recorded text: an untouched box gives back its
 * loaded value, and a changed one is converted from its text according to the column. A box that
 * show has not yet filled has an invalid loaded value, so collect always converts it from its
 * text. ReadCardRow and WriteCardRow move such maps to and from a record set row.
 */
#include "CardBinding.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "CardFields.h"
#include "DateText.h"
#include "frame/Paths.h"
#include "store/RecordSet.h"

namespace card {

// Boxes are kept in binding order in both lists. If a column is bound twice, control() returns the
// first box bound to it.
void CardBinding::bind(QWidget* control, const QString& column) {
    control->setProperty("column", column);
    bound_.push_back({control, column, QVariant(), QString()});
    controls_.push_back(control);
}

// A check box reads as "1" or "0", so collect can compare it like any other text and rebuild the
// bool from it. Any other widget type gives an empty string.
QString CardBinding::textOf(const QWidget* control) {
    if (auto* line = qobject_cast<const QLineEdit*>(control)) return line->text();
    if (auto* lines = qobject_cast<const QPlainTextEdit*>(control)) return lines->toPlainText();
    if (auto* check = qobject_cast<const QCheckBox*>(control)) return check->isChecked() ? "1" : "0";
    return QString();
}

void CardBinding::show(const CardValues& values) {
    for (Bound& b : bound_) {
        const QVariant value = values.value(b.column);
        QString text;
        // A QDate or QDateTime is shown as the short date. Any other value in a date column, such
        // as text that collect kept because it did not parse, is shown unchanged.
        if (IsDateColumn(b.column))
            text = value.typeId() == QMetaType::QDate       ? FormatShortDate(value.toDate())
                   : value.typeId() == QMetaType::QDateTime ? FormatShortDate(value.toDateTime().date())
                                                            : value.toString();
        else if (IsStoredPathColumn(b.column))
            text = frame::ShownPath(value.toString());
        else
            text = value.toString();
        if (auto* line = qobject_cast<QLineEdit*>(b.control)) {
            line->setText(text);
            // Moves the cursor back to the start, so a long value shows its beginning rather than
            // its end.
            line->setCursorPosition(0);
        } else if (auto* lines = qobject_cast<QPlainTextEdit*>(b.control)) {
            lines->setPlainText(text);
        } else if (auto* check = qobject_cast<QCheckBox*>(b.control)) {
            // A missing column gives an invalid QVariant, whose toBool is false.
            check->setChecked(value.toBool());
        }
        // A column absent from the map leaves loaded invalid, so collect converts that box from
        // its text even if the user never touched it.
        b.loaded = values.contains(b.column) ? value : QVariant();
        // The text is read back through textOf instead of being taken from `text`, so it matches
        // exactly what collect will read from the same box.
        b.shown = textOf(b.control);
    }
}

CardValues CardBinding::collect() const {
    CardValues values;
    for (const Bound& b : bound_) {
        const QString text = textOf(b.control);
        // An untouched box returns the loaded variant itself, keeping its type and characters. For
        // example, a QDate stays a QDate and CR LF breaks stay CR LF.
        if (b.loaded.isValid() && text == b.shown) {
            values.insert(b.column, b.loaded);
            continue;
        }
        if (qobject_cast<const QCheckBox*>(b.control)) {
            values.insert(b.column, text == "1");
        } else if (IsDateColumn(b.column)) {
            // Example: "31/02/2024" parses to an invalid date and is not blank, so it is stored as
            // that text. An empty text is stored as an invalid QVariant.
            const QDate date = ParseUserDate(text);
            values.insert(b.column, date.isValid()             ? QVariant(date)
                                    : text.trimmed().isEmpty() ? QVariant()
                                                               : QVariant(text));
        } else if (IsStoredPathColumn(b.column)) {
            values.insert(b.column, frame::StoredPathText(text));
        } else if (qobject_cast<const QPlainTextEdit*>(b.control)) {
            QString stored = text;
            // CR LF is first folded to LF so that existing CR LF pairs are not doubled. For
            // example, "a\r\nb\nc" becomes "a\nb\nc" and then "a\r\nb\r\nc".
            stored.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace('\n', QLatin1String("\r\n"));
            values.insert(b.column, stored);
        } else {
            values.insert(b.column, text);
        }
    }
    return values;
}

QWidget* CardBinding::control(const QString& column) const {
    for (const Bound& b : bound_)
        if (b.column.compare(column, Qt::CaseInsensitive) == 0) return b.control;
    return nullptr;
}

CardValues ReadCardRow(store::RecordSet* rs) {
    CardValues values;
    // With no record set, or with it before the first row or past the last, the map is empty, and
    // show turns an empty map into empty boxes.
    if (!rs || rs->eof() || rs->bof()) return values;
    // Keys keep the case the record set gives them, and QHash lookups on them are case-sensitive.
    for (int i = 0; i < rs->fieldCount(); ++i) values.insert(rs->fieldName(i), rs->value(i));
    return values;
}

void WriteCardRow(store::RecordSet& rs, const CardValues& values) {
    // Keys that name no field of the row are skipped without error.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        if (rs.fieldIndex(it.key()) >= 0) rs.setValue(it.key(), it.value());
}

}  // namespace card
