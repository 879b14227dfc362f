#include "DateText.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

namespace card {
namespace {

// Two-digit years name the years from 1930 to 2029.
constexpr int kPivot = 30;

// The locale's short format with a four-digit year.
QString shortFormatFullYear(const QLocale& locale) {
    QString format = locale.dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy"))) format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format;
}

int fullYear(int twoDigits) {
    return twoDigits < kPivot ? 2000 + twoDigits : 1900 + twoDigits;
}

// The order of day ('d'), month ('M') and year ('y') in the locale's short date: "dMy", "Mdy" or
// "ydM"-like. The C locale has no order of its own: day, month, year.
QString fieldOrder(const QLocale& locale) {
    if (locale.language() == QLocale::C) return QStringLiteral("dMy");
    QString order;
    bool quoted = false;
    for (const QChar c : locale.dateFormat(QLocale::ShortFormat)) {
        if (c == QLatin1Char('\'')) quoted = !quoted;
        if (quoted || (c != QLatin1Char('d') && c != QLatin1Char('M') && c != QLatin1Char('y'))) continue;
        if (!order.contains(c)) order += c;
    }
    return order.size() == 3 ? order : QStringLiteral("dMy");
}

// Three numbers separated by "/", "." or "-": in the locale's order, with one or two digits for day and
// month and two or four for the year; or year first with four digits (ISO and its relatives). Such a
// text is decided here alone: no other form gets to read "1/2/024" its own way.
QDate numericDate(const QStringList& parts, const QLocale& locale) {
    const QString order = parts[0].size() == 4 ? QStringLiteral("yMd") : fieldOrder(locale);
    int day = 0, month = 0, year = 0;
    for (int i = 0; i < 3; ++i) {
        const QString& part = parts[i];
        switch (order[i].toLatin1()) {
            case 'd':
                if (part.size() > 2) return {};
                day = part.toInt();
                break;
            case 'M':
                if (part.size() > 2) return {};
                month = part.toInt();
                break;
            default:
                if (part.size() != 2 && part.size() != 4) return {};
                year = part.size() == 2 ? fullYear(part.toInt()) : part.toInt();
                break;
        }
    }
    return QDate(year, month, day);  // invalid for day 32, month 13, 29 February of a common year
}

// The locale's own short and long forms (month names, other separators).
QDate localeDate(const QString& text, const QLocale& locale) {
    const QStringList formats = {shortFormatFullYear(locale), locale.dateFormat(QLocale::ShortFormat),
                                 locale.dateFormat(QLocale::LongFormat)};
    for (const QString& format : formats) {
        QDate date = locale.toDate(text, format);
        if (!date.isValid()) continue;
        // A two-digit year counts in the same hundred years as the numeric forms.
        if (!format.contains(QLatin1String("yyyy")) && format.contains(QLatin1String("yy")))
            date = QDate(fullYear(date.year() % 100), date.month(), date.day());
        return date;
    }
    return {};
}

}  // namespace

QString FormatShortDate(const QDate& date) {
    if (!date.isValid()) return QString();
    const QLocale locale;
    return locale.toString(date, shortFormatFullYear(locale));
}

QDate ParseUserDate(const QString& input) {
    const QString text = input.trimmed();
    if (text.isEmpty()) return {};
    const QLocale locale;
    static const QRegularExpression numbers(QStringLiteral("^(\\d{1,4})[/.-](\\d{1,4})[/.-](\\d{1,4})$"));
    const QRegularExpressionMatch m = numbers.match(text);
    if (m.hasMatch()) return numericDate({m.captured(1), m.captured(2), m.captured(3)}, locale);
    return localeDate(text, locale);
}

}  // namespace card
