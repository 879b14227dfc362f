#pragma once
// A user's catalogue as a folder of CSV files, and back: "tblSchede.csv" holds the cards and
// "tblElementi.csv" their elements, UTF-8, one header row with the column names, then one row per
// card or element. Import adds the cards as new cards with new identifiers and re-links their
// elements. It reads, checks and writes the rows a batch at a time inside one transaction, so memory
// stays small whatever the size of the files; when a row is bad it writes no more, reports every bad
// row and keeps nothing, and nothing half-imported ever stays.

#include <QList>
#include <QString>
#include <functional>

namespace store {

inline constexpr const char* kCardsCsv = "tblSchede.csv";
inline constexpr const char* kElementsCsv = "tblElementi.csv";

struct CsvCounts {
    int cards = 0;
    int elements = 0;
};

// Writes the two files into folder (created when missing; files of the same name are replaced).
// Throws DbError for the database, and DbError kCannotOpen when a file cannot be written.
CsvCounts ExportCatalogueCsv(const QString& database, const QString& password, const QString& folder);

// A bad row: the file's name, its line (1 is the header) and why.
struct CsvProblem {
    QString file;
    int line = 0;
    QString reason;
    QString text() const;  // "tblSchede.csv, line 4: IDCategoria must be a number from 1 to 9"
};

struct CsvImport {
    CsvCounts counts;            // what was written (nothing when there are problems)
    QList<CsvProblem> problems;  // the bad rows found, in file and line order (the first 1,000)
    int problemCount = 0;        // all the bad rows found
    bool cancelled = false;      // the user stopped the import; nothing was written
};

// Told how many bytes of the files have been read out of how many; returns false to stop the import.
using CsvProgress = std::function<bool(qint64 done, qint64 total)>;

// Reads the folder's files and adds their cards and elements to the catalogue. The elements file may
// be missing (cards without elements). Throws DbError when the database fails; the transaction is
// then rolled back.
CsvImport ImportCatalogueCsv(const QString& database, const QString& password, const QString& folder,
                             const CsvProgress& progress = {});

}  // namespace store
