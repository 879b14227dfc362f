#pragma once
// Helpers for the import tests: the fixture collections, archives made from them, and what the
// catalogue holds.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <zip.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStringList>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "CatalogueState.h"
#include "TestSupport.h"
#include "frame/Folders.h"
#include "store/Connection.h"

namespace importtest {

inline QString fixture(const QString& name) {
    return testsupport::fixture("importers/fixtures/" + name);
}

inline QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes a ZIP archive holding the given entries (name, bytes), stored as given.
inline void MakeZip(const QString& path, const std::vector<std::pair<QByteArray, QByteArray>>& entries) {
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(z, nullptr);
    for (const auto& [name, bytes] : entries) {
        void* copy = std::malloc(size_t(bytes.size()) + 1);
        std::memcpy(copy, bytes.constData(), size_t(bytes.size()));
        zip_source_t* s = zip_source_buffer(z, copy, zip_uint64_t(bytes.size()), 1);
        ASSERT_NE(s, nullptr);
        ASSERT_GE(zip_file_add(z, name.constData(), s, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE), 0);
    }
    ASSERT_EQ(zip_close(z), 0);
}

// The fixture music collection as Tellico saves it: a .tc archive.
inline void MakeMusicArchive(const QString& path) {
    MakeZip(path, {{"tellico.xml", readAll(fixture("tellico_music/tellico.xml"))},
                   {"images/3f2a9c1e4b.png", readAll(fixture("tellico_music/images/3f2a9c1e4b.png"))}});
}

inline QString db() {
    return frame::folders().catalogueDatabase;
}
inline QString pw() {
    return frame::folders().databasePassword;
}

// Rows of a query, every value as text.
inline QList<QStringList> Rows(const QString& sql) {
    return testsupport::QueryRows(db(), pw(), sql);
}

// Everything the catalogue holds and every file of the user's category folders: what must not change
// when an import is cancelled or fails.
inline QStringList CatalogueState() {
    QStringList state;
    for (const auto& r : Rows("SELECT * FROM [tblSchede] ORDER BY [ID]")) state << r.join('|');
    for (const auto& r : Rows("SELECT * FROM [tblElementi] ORDER BY [ID]")) state << r.join('|');
    QDirIterator it(frame::folders().userData + "cat", QDir::Files | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) state << it.next();
    state.sort();
    return state;
}

}  // namespace importtest
