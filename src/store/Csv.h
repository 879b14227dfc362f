#pragma once
// Comma-separated values as spreadsheets write them: one record per line, fields separated by
// commas, a field quoted when it holds a comma, a quote or a line break, quotes inside doubled.
// Text is UTF-8; a leading byte-order mark is skipped when reading.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace store {

// One record and the line of the file it starts on (the first line is 1).
struct CsvRecord {
    int line = 0;
    QStringList fields;
};

struct CsvParse {
    QList<CsvRecord> records;
    int errorLine = 0;  // where an unterminated quoted field starts; 0 when the text is well formed
};

// The records of a CSV text; empty lines are skipped.
CsvParse ParseCsv(const QByteArray& utf8);

// One record as a line ending in CR LF.
QByteArray CsvLine(const QStringList& fields);

}  // namespace store
