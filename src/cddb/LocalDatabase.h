#pragma once
// A local copy of a CDDB database kept in a folder: one subfolder per CDDB category, each holding
// files without extension named "xxtoyy" (xx and yy two hexadecimal digits) with the entries whose
// disc identifiers begin with a byte from xx to yy. Inside a file the entries follow each other as
// xmcd texts with line feeds; an entry is found by the first line (after the file's first line) that
// contains its identifier and ends with its "PLAYORDER=" line.
//
// The search answers like a server, so the lookup handles both the same way: a query answer (200,
// 202 or 210 with one match line per category) and, for the chosen category, a read answer.
// A lookup reads only the one range file of each category, through a read-only mapping of the file:
// memory stays bounded by one file, whatever the size of the folder.

#include <QString>
#include <QStringList>

namespace cddb {

// The eleven categories in the order the local search visits them.
const QStringList& LocalCategoryOrder();

// The file of a category folder whose range holds the identifier: the last "??to??" name (in name
// order) with xx <= the identifier's first byte <= yy; empty when none.
QString FindRangeFile(const QString& categoryFolder, const QString& discId);

// The part of one range file that concerns an identifier.
struct LocalEntry {
    bool found = false;  // a line after the first one contains the identifier
    QString matchLine;   // category, identifier and disc title, as a server's match line
    QString entryText;   // the entry's lines after the identifier's, each ended by CR LF, then "."
};
// Searches the bytes of a range file (Windows-1252 text). Lines are looked at without trailing blanks.
LocalEntry FindLocalEntry(const char* data, qsizetype size, const QString& category, const QString& discId);
// The same on a file; a file that cannot be read counts as empty.
LocalEntry FindLocalEntryInFile(const QString& path, const QString& category, const QString& discId);

// The path of a category folder of the local database (the category name matched without case).
QString CategoryFolderPath(const QString& databaseFolder, const QString& category);

// The server-like query answer of the local database for an identifier: "202 No match for disc ID
// <id>.", "200 <match line>", or "210 Found exact matches, list follows (until terminating `.')" with
// the match lines and ".". The folder must exist.
QString LocalQueryAnswer(const QString& databaseFolder, const QString& discId);
// The server-like read answer for the chosen category: "210 <category> <id> CD database entry follows
// (until terminating `.')", CR LF and the entry text; empty when the entry is not there.
QString LocalReadAnswer(const QString& databaseFolder, const QString& category, const QString& discId);

}  // namespace cddb
