/*
 * Reads a category's name and a generic column's caption from that category's label file through
 * the INI reader.
 */
#include "ColumnCaptions.h"

#include <QRegularExpression>

#include "frame/Folders.h"
#include "frame/Ini.h"

namespace importers {

QString CategoryName(int category) {
    const QString name =
        frame::GetINI("CONFIG", "name", QString(), frame::CategoryLabelFile(frame::CategoryFolder(category)));
    // A category without a name in its file is shown by its number.
    return name.isEmpty() ? QString::number(category) : name;
}

QString ColumnCaption(int category, const QString& column) {
    // "sDescrizione1" is read as key "lblDescrizione1" in section "DESCRIZIONE". A name that does
    // not match gives an empty caption, and a caption of "-" marks a hidden field.
    static const QRegularExpression parts(QStringLiteral("^s([A-Z][a-z]+)(\\d+)$"));
    const auto m = parts.match(column);
    if (!m.hasMatch()) return {};
    const QString section = m.captured(1);
    const QString caption = frame::GetINI(section.toUpper(), "lbl" + section + m.captured(2), QString(),
                                          frame::CategoryLabelFile(frame::CategoryFolder(category)));
    return caption == QLatin1String("-") ? QString() : caption;
}

}  // namespace importers
