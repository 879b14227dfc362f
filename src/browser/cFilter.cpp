#include "cFilter.h"

#include <QRegularExpression>

#include "frame/Ini.h"
#include "store/Schema.h"
#include "store/TextKeys.h"

namespace browser {

namespace {
// Always false: the list stays empty, the statement stays valid.
const QString kNoCard = QStringLiteral(" AND [ID] IS NULL");
}  // namespace

QString QuotedLikeText(const QString& text) {
    QString quoted;
    quoted.reserve(text.size() + 8);
    for (const QChar c : text) {
        if (c == u'*' || c == u'?' || c == u'#' || c == u'[')
            quoted += u'[' + QString(c) + u']';  // the pattern character itself
        else if (c == u'\'')
            quoted += QLatin1String("''");
        else if (c.isNull())  // no quoted text can hold it: the pattern is joined around it
            quoted += QLatin1String("' || char(0) || '");
        else
            quoted += c;
    }
    return quoted;
}

bool IsCardTextColumn(const QString& fieldName) {
    if (!fieldName.startsWith('s')) return false;
    for (const QString& column : store::CardColumns())
        if (column.compare(fieldName, Qt::CaseInsensitive) == 0) return true;
    return false;
}

QString SearchClause(const QString& fieldName, const QString& text) {
    // The title and the elements are searched in the cards' stored folded texts (CardIndex.h): a plain
    // byte search there finds exactly the cards that the LIKE below would. The list query puts its
    // category in place of "[?]" (WithCategory), so that only that category's texts are read. An empty text
    // matches every text that is there at all, which the LIKE says best.
    const bool elements = fieldName == QLatin1String(kElementSearchField);
    if (!text.isEmpty() &&
        (elements || fieldName.compare(QLatin1String("sMain1"), Qt::CaseInsensitive) == 0)) {
        const QByteArray needle = store::FoldedText(text.toUtf8());
        return QStringLiteral(
                   " AND [ID] IN (SELECT [ID] FROM [tblRicerca] WHERE [IDCategoria] = [?] AND contains([%1], "
                   "X'%2'))")
            .arg(elements ? QStringLiteral("kElementi") : QStringLiteral("kTitolo"),
                 QString::fromLatin1(needle.toHex()));
    }
    return LikeSearchClause(fieldName, text);
}

QString LikeSearchClause(const QString& fieldName, const QString& text) {
    const QString pattern = "'*" + QuotedLikeText(text) + "*'";
    if (fieldName == QLatin1String(kElementSearchField))
        return " AND [ID] IN (SELECT [IDScheda] AS [ID] FROM [tblElementi]" +
               ("WHERE [sElementi1] LIKE " + pattern) + ")";
    if (!IsCardTextColumn(fieldName)) return kNoCard;
    return " AND [" + fieldName + "] LIKE " + pattern;
}

QString WithCategory(const QString& filterSql, int category) {
    QString sql = filterSql;
    // A LIKE text never holds "[I": its "[" stands as "[[]".
    return sql.replace(QLatin1String("[IDCategoria] = [?]"), "[IDCategoria] = " + QString::number(category));
}

QString FieldLabel(const QString& labelFile, const QString& fieldName) {
    static const QRegularExpression trailingDigits(QStringLiteral("\\d+$"));
    const QString rest = fieldName.mid(1);
    QString section = rest;
    section.remove(trailingDigits);
    return frame::GetINI(section.toUpper(), "lbl" + rest, QStringLiteral("-"), labelFile);
}

}  // namespace browser
