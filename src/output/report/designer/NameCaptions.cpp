#include "NameCaptions.h"

#include <QRegularExpression>

#include "frame/Ini.h"

namespace report::designer {

namespace {

// The label file names a column by "lbl" + the column's name without its type prefix, in the section
// of that name without its trailing digits: sMain1 is key lblMain1 of section MAIN.
struct LabelKey {
    QString section;
    QString key;
};

LabelKey KeyOf(const QString& table, const QString& column) {
    static const QRegularExpression prefix(QStringLiteral("^(dt|s|b|n)(?=[A-Z])"));
    static const QRegularExpression trailingDigits(QStringLiteral("\\d+$"));
    if (table.compare(QLatin1String("Elementi"), Qt::CaseInsensitive) == 0 &&
        column.compare(QLatin1String("sFile"), Qt::CaseInsensitive) == 0)
        return {QStringLiteral("ELEMENTI"), QStringLiteral("lblFile")};
    const QRegularExpressionMatch m = prefix.match(column);
    if (!m.hasMatch()) return {};
    QString rest = column.mid(m.capturedLength());
    QString section = rest;
    section.remove(trailingDigits);
    return {section.toUpper(), QStringLiteral("lbl") + rest};
}

}  // namespace

QHash<QString, QString> NameCaptions(const QStringList& names, const QString& labelFile) {
    QHash<QString, QString> captions;
    QHash<QString, QHash<QString, QString>> sections;
    for (const QString& name : names) {
        const int dot = name.indexOf('.');
        if (dot <= 0) continue;
        const LabelKey k = KeyOf(name.left(dot), name.mid(dot + 1));
        if (k.section.isEmpty()) continue;
        if (!sections.contains(k.section))
            sections.insert(k.section, frame::ReadINISection(k.section, labelFile));
        const QString caption = sections.value(k.section).value(k.key.toLower()).trimmed();
        if (!caption.isEmpty() && caption != QLatin1String("-")) captions.insert(name, caption);
    }
    return captions;
}

}  // namespace report::designer
