#pragma once
// A local copy of a CDDB database kept in a folder: one subfolder per CDDB category, in either of two
// layouts (both may be mixed in one folder):
//   - one file per disc, named by its identifier ("rock/1b031e03"), holding one xmcd entry: the layout
//     that programs on this platform keep in ~/.cddb, and the one this client writes;
//   - range files without extension named "xxtoyy" (xx and yy two hexadecimal digits) with the entries
//     whose disc identifiers begin with a byte from xx to yy. Inside a file the entries follow each
//     other as xmcd texts with line feeds; an entry is found by the first line (after the file's first
//     line) that contains its identifier and ends with its "PLAYORDER=" line.
// A disc's own file is read before a range file. Texts are UTF-8 when an entry's bytes are valid UTF-8,
// else Windows-1252.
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

// The file of a category folder named by the identifier itself (letters matched without case); empty
// when none.
QString FindDiscFile(const QString& categoryFolder, const QString& discId);

// The part of one range file that concerns an identifier.
struct LocalEntry {
    bool found = false;  // a line after the first one contains the identifier
    QString matchLine;   // category, identifier and disc title, as a server's match line
    QString entryText;   // the entry's lines after the identifier's, each ended by CR LF, then "."
};
// Searches the bytes of a range file. Lines are looked at without trailing blanks.
LocalEntry FindLocalEntry(const char* data, qsizetype size, const QString& category, const QString& discId);
// The entry of a disc's own file: all of its lines, blanks at their ends kept (a value may be split
// after one).
LocalEntry WholeFileEntry(const char* data, qsizetype size, const QString& category, const QString& discId);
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

// Keeps an entry read from a server in the folder, as the disc's own file in its category subfolder
// (made when missing), in UTF-8 with line feeds. The file is written whole under a temporary name and
// then renamed, so a reader never sees half an entry. False when it could not be written (the folder
// does not exist, a name that is no category or identifier, a full disk).
bool StoreLocalEntry(const QString& databaseFolder, const QString& category, const QString& discId,
                     const QString& entryText);

}  // namespace cddb
