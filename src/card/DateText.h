#pragma once
// Dates as the user sees and types them in the loan fields: the locale's short date (with the year in
// four digits, so nothing is lost). On input: day, month and year as numbers in the locale's order
// (day, month, year where the locale has no order of its own, as in C/POSIX) with "/", "." or "-"
// between them, one or two digits for day and month, two or four for the year (two digits name 1930
// to 2029); ISO dates (year first, four digits); and the locale's own short and long forms.

#include <QDate>
#include <QString>

namespace card {

QString FormatShortDate(const QDate& date);
// The date a text names, or an invalid date when it names none (day 32, month 13, words, nothing).
QDate ParseUserDate(const QString& text);

}  // namespace card
