/*
 * Turns the engine's result codes into the store's DbError numbers and messages, and passes errors
 * to one process-wide reporter. MakeError switches only on the primary code (the low byte), so
 * extended codes share their primary's case. A plain SQLITE_ERROR whose text begins with the
 * engine's disk-full or I/O text is first recast as an I/O error. SetErrorReporter replaces the
 * reporter that ReportError calls; while none is set, ReportError does nothing.
 */
#include "DbError.h"

#include <sqlite3.h>

#include <QFileInfo>
#include <QRegularExpression>

namespace store {
namespace {
// A function-local static, so the reporter exists from its first use onward.
ErrorReporter& reporter() {
    static ErrorReporter r;
    return r;
}
}  // namespace

DbError MakeError(int sqliteCode, const QString& message, const QString& databasePath) {
    const QString file = QFileInfo(databasePath).fileName();
    // A statement that runs others (the compaction's export) reports their failure to write as its
    // own plain error, with the engine's text of that failure.
    if ((sqliteCode & 0xFF) == SQLITE_ERROR &&
        (message.startsWith(QLatin1String(sqlite3_errstr(SQLITE_FULL))) ||
         message.startsWith(QLatin1String(sqlite3_errstr(SQLITE_IOERR)))))
        sqliteCode = SQLITE_IOERR;
    switch (sqliteCode & 0xFF) {
        case SQLITE_NOTADB:
            // A protected file read with the wrong password and a file overwritten with garbage look
            // the same to the engine; the programs pass their own password, so damage is the likelier.
            return DbError(err::kBadPassword,
                           QStringLiteral("Not a valid password, or the database '%1' is damaged. Restore it "
                                          "from a backup with the maintenance tool.")
                               .arg(file));
        // Unlike the other cases, this message shows the full path, so the reader can tell which
        // folder could not be read.
        case SQLITE_CANTOPEN:
            return DbError(
                err::kCannotOpen,
                QStringLiteral("Cannot open the database '%1'; the file or its folder cannot be read.")
                    .arg(databasePath));
        // Both busy and locked give the one in-use number.
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return DbError(err::kInUse,
                           QStringLiteral("The database '%1' is in use by another program.").arg(file));
        case SQLITE_READONLY:
        case SQLITE_PERM:
            return DbError(err::kReadOnly,
                           QStringLiteral("Cannot update. The database '%1' is read-only.").arg(file));
        case SQLITE_CONSTRAINT:
            return DbError(err::kDuplicateKey,
                           QStringLiteral("The change was not saved: it would create a duplicate key (%1).")
                               .arg(message));
        // A damaged file shares its number with a file that cannot be opened; only the message
        // tells them apart.
        case SQLITE_CORRUPT:
            return DbError(
                err::kCannotOpen,
                QStringLiteral("The database '%1' is damaged; repair it with the maintenance tool.")
                    .arg(file));
        case SQLITE_FULL:
        case SQLITE_IOERR:
            return DbError(err::kCannotOpen,
                           QStringLiteral("The database '%1' could not be written (%2).").arg(file, message));
        // The patterns are compiled once and the captured name goes into the message: "no such
        // table: Books" gives "The table or query 'Books' does not exist."
        case SQLITE_ERROR: {
            static const QRegularExpression noTable(QStringLiteral("no such table: (\\S+)"));
            static const QRegularExpression noColumn(QStringLiteral("no such column: (\\S+)"));
            if (auto m = noTable.match(message); m.hasMatch())
                return DbError(err::kNoTable,
                               QStringLiteral("The table or query '%1' does not exist.").arg(m.captured(1)));
            // An unknown column gives the too-few-parameters number, not a not-found error.
            if (auto m = noColumn.match(message); m.hasMatch())
                return DbError(err::kTooFewParameters,
                               QStringLiteral("Unknown field name '%1'.").arg(m.captured(1)));
            // Any other plain error is reported as a syntax error, with the engine's text in
            // brackets.
            return DbError(err::kSyntax, QStringLiteral("Syntax error in the statement (%1).").arg(message));
        }
        default:
            // Codes not listed keep the engine's message unchanged under the generic number.
            return DbError(err::kGeneric, message);
    }
}

void SetErrorReporter(ErrorReporter r) {
    reporter() = std::move(r);
}

void ReportError(const DbError& error) {
    if (reporter()) reporter()(error.number(), error.description());
}

}  // namespace store
