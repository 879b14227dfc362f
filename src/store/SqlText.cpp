/*
 * Turns statements as the program writes them into what the engine runs, and converts dates
 * between Qt values and their stored text. TranslateStatement reads the statement once, character
 * by character. It copies quoted text untouched, replaces well-formed date literals through
 * storedDateLiteral, and follows the keywords through clauseAfter so that it knows where each
 * bracketed name stands. The state it keeps (clause, distinct, definition) lasts until the next
 * semicolon. DateToStored and StoredToDate are inverse forms that are told apart by length: 10
 * characters for a date alone, 19 with a time.
 */
#include "SqlText.h"

#include <QRegularExpression>

#include "TextFold.h"

namespace store {

QString SqlDate(const QDate& date) {
    return '#' + date.toString(QStringLiteral("MM/dd/yyyy")) + '#';
}
QString SqlDate(const QDateTime& dateTime) {
    return SqlDate(dateTime.date());
}

// A QDateTime at midnight is stored as the date alone, so it reads back through StoredToDate as a
// QDate rather than a QDateTime.
QString DateToStored(const QVariant& value) {
    if (value.typeId() == QMetaType::QDateTime) {
        const QDateTime dt = value.toDateTime();
        if (!dt.isValid()) return QString();
        if (dt.time() == QTime(0, 0)) return dt.date().toString(Qt::ISODate);
        return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    if (value.typeId() == QMetaType::QDate) {
        const QDate d = value.toDate();
        return d.isValid() ? d.toString(Qt::ISODate) : QString();
    }
    return QString();
}

// Exactly 10 characters selects the date-only form; any other length must match the full
// date-and-time form, or the result is null.
QVariant StoredToDate(const QString& stored) {
    if (stored.size() == 10) {
        const QDate d = QDate::fromString(stored, Qt::ISODate);
        return d.isValid() ? QVariant(d) : QVariant();
    }
    const QDateTime dt = QDateTime::fromString(stored, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return dt.isValid() ? QVariant(dt) : QVariant();
}

namespace {

// A stored date for a "#mm/dd/yyyy[ hh:mm[:ss]]#" literal at the start of text, with its length; empty when
// the literal is malformed.
QString storedDateLiteral(QStringView text, qsizetype* length) {
    static const QRegularExpression literal(
        QStringLiteral("^#(\\d{1,2})/(\\d{1,2})/(\\d{4})(?:\\s+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?#"));
    // With one space before the time, the longest literal ("#mm/dd/yyyy hh:mm:ss#") is 21
    // characters, so the first 32 are enough.
    const auto m = literal.match(text.left(32));
    if (!m.hasMatch()) return QString();
    // QDate takes year, month, day, hence captures 3, 1, 2. An impossible day such as 2/30 gives
    // an invalid date, and the literal is left for the engine to reject.
    const QDate d(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
    if (!d.isValid()) return QString();
    QString stored = d.toString(Qt::ISODate);
    if (!m.captured(4).isEmpty()) {
        const QTime t(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
        // A midnight time is left out, so the literal matches the way DateToStored keeps midnight
        // values.
        if (t.isValid() && t != QTime(0, 0)) stored += ' ' + t.toString(QStringLiteral("HH:mm:ss"));
    }
    *length = m.capturedLength();
    // The stored date becomes a quoted text literal; `length` is set only on success.
    return '\'' + stored + '\'';
}

// Text columns are named "s" + section ("sMain1", "sElementi3", "sFile").
bool isTextColumn(QStringView name) {
    // "sMain1" and "sFile" qualify; a name like "sort" does not, because its second letter is
    // lowercase.
    return name.size() >= 2 && name[0] == u's' && name[1].isUpper();
}

bool isWordChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

// Where in the statement a column name stands: the clauses that compare or order text, the result
// list of a SELECT, or elsewhere (targets of SET and INSERT, table names, definitions).
enum class Clause { Other, Compares, Results };

// BY opens the comparing clauses only after ORDER or GROUP. Keywords not listed keep the current
// clause, so AND or OR inside a WHERE stays in Compares.
Clause clauseAfter(const QString& word, const QString& lastWord, Clause current, bool* distinct) {
    if (word == u"WHERE" || word == u"HAVING" || word == u"ON" ||
        (word == u"BY" && (lastWord == u"ORDER" || lastWord == u"GROUP")))
        return Clause::Compares;
    if (word == u"SELECT") {
        *distinct = false;
        return Clause::Results;
    }
    if (word == u"DISTINCT" && lastWord == u"SELECT") *distinct = true;
    if (word == u"FROM" || word == u"SET" || word == u"VALUES" || word == u"INTO" || word == u"UPDATE" ||
        word == u"INSERT" || word == u"DELETE")
        return Clause::Other;
    return current;
}

}  // namespace

QString TranslateStatement(const QString& statement) {
    QString out;
    out.reserve(statement.size() + 64);
    Clause clause = Clause::Other;
    bool distinct = false;
    bool definition = false;
    QString lastWord;
    for (qsizetype i = 0; i < statement.size(); ++i) {
        const QChar c = statement[i];
        // A quote with no closing one copies the rest of the statement as it stands.
        if (c == u'\'' || c == u'"') {  // quoted text is copied as it stands
            const qsizetype close = statement.indexOf(c, i + 1);
            const qsizetype stop = close < 0 ? statement.size() : close + 1;
            out += QStringView(statement).mid(i, stop - i);
            i = stop - 1;
            continue;
        }
        // The semicolon itself falls through and is copied as a plain character below.
        if (c == u';') {  // the next statement starts afresh
            clause = Clause::Other;
            definition = distinct = false;
        }
        // A malformed literal falls through: the '#' is copied as a plain character and the rest
        // is read normally.
        if (c == u'#') {
            qsizetype length = 0;
            const QString stored = storedDateLiteral(QStringView(statement).mid(i), &length);
            if (!stored.isEmpty()) {
                out += stored;
                i += length - 1;
                continue;
            }
        }
        // A bracket with no closing one copies the rest and ends the translation.
        if (c == u'[') {
            const qsizetype close = statement.indexOf(u']', i + 1);
            if (close < 0) {
                out += QStringView(statement).mid(i);
                break;
            }
            const QStringView name = QStringView(statement).mid(i + 1, close - i - 1);
            out += QStringView(statement).mid(i, close + 1 - i);
            i = close;
            if (definition || !isTextColumn(name)) continue;
            if (clause == Clause::Compares) {
                out += QLatin1String(" COLLATE ") + QLatin1String(kTextOrderCollation);
            } else if (clause == Clause::Results && distinct) {
                // DISTINCT merges values that differ only in case; the result keeps the column's name.
                qsizetype next = close + 1;
                while (next < statement.size() && statement[next].isSpace()) ++next;
                const QStringView rest = QStringView(statement).mid(next);
                // Only a column standing alone as a result item (followed by a comma or FROM) gets
                // the order and an alias; an expression built on it is left as written.
                if (rest.startsWith(u',') || rest.startsWith(QLatin1String("FROM"), Qt::CaseInsensitive))
                    out += QLatin1String(" COLLATE ") + QLatin1String(kTextOrderCollation) +
                           QLatin1String(" AS [") + name.toString() + u']';
            }
            continue;
        }
        // A word starts only where the previous character is not a word character. It is
        // uppercased for matching keywords but copied in its written case.
        if (isWordChar(c) && (i == 0 || !isWordChar(statement[i - 1]))) {
            qsizetype end = i;
            while (end < statement.size() && isWordChar(statement[end])) ++end;
            const QString word = statement.mid(i, end - i).toUpper();
            // Once set, definition holds until the next semicolon.
            if (word == u"CREATE" || word == u"ALTER" || word == u"DROP" || word == u"PRAGMA")
                definition = true;  // tables and indexes are defined exactly as written
            else if (!definition)
                clause = clauseAfter(word, lastWord, clause, &distinct);
            lastWord = word;
            out += QStringView(statement).mid(i, end - i);
            i = end - 1;
            continue;
        }
        out += c;
    }
    return out;
}

}  // namespace store
