#pragma once
// Comma-separated values as spreadsheets write them: one record per line, fields separated by
// commas, a field quoted when it holds a comma, a quote or a line break, quotes inside doubled.
// Text is UTF-8; a leading byte-order mark is skipped when reading.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringDecoder>
#include <QStringList>

class QIODevice;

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

// The same records read one at a time from a file, so that a file of any size takes only a chunk and
// one record of memory.
class CsvReader {
public:
    explicit CsvReader(QIODevice* device);
    // The next record; false at the end of the text, or at a quoted field that is never closed
    // (errorLine is then where it starts).
    bool next(CsvRecord& record);
    int errorLine() const { return errorLine_; }
    // How far into the file the reader has come, in bytes.
    qint64 position() const { return consumed_; }

private:
    bool fill();             // decodes the next chunk; false at the end of the file
    bool peek(QChar* c);     // the next character, not taken
    void take() { ++pos_; }  // takes the character peek showed

    QIODevice* device_;
    QStringDecoder decode_;
    QString chunk_;
    QByteArray carry_;  // the start of a character cut off at the end of the last chunk
    qsizetype pos_ = 0;
    bool started_ = false;
    bool atEnd_ = false;
    int line_ = 1;
    int errorLine_ = 0;
    qint64 consumed_ = 0;
};

// One record as a line ending in CR LF.
QByteArray CsvLine(const QStringList& fields);

}  // namespace store
