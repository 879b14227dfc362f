#pragma once
// What the fault tests compare before and after a fault: a catalogue filled with cards and
// elements (with free pages, so a compaction rewrites the file), what a catalogue file holds, and
// the check of a backup archive.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <zip.h>

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <vector>

#include "store/Connection.h"

namespace testsupport {

// The rows of a query on a catalogue, every value as text (NULL as the empty text).
inline QList<QStringList> QueryRows(const QString& db, const QString& password, const QString& sql) {
    auto c = store::Connection::Open(db, password);
    sqlite3_stmt* s = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(c->handle(), sql.toUtf8().constData(), -1, &s, nullptr), SQLITE_OK)
        << qPrintable(sql);
    QList<QStringList> out;
    while (s && sqlite3_step(s) == SQLITE_ROW) {
        QStringList r;
        for (int i = 0; i < sqlite3_column_count(s); ++i)
            r << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)));
        out << r;
    }
    sqlite3_finalize(s);
    return out;
}

// Adds `cards` cards with long descriptions and three elements each, then deletes every third card,
// so the file holds free pages; all in one transaction.
inline void Fill(const QString& db, const QString& password, int cards) {
    auto c = store::Connection::Open(db, password);
    store::Transaction t(c);
    for (int i = 1; i <= cards; ++i) {
        c->Execute(QStringLiteral("INSERT INTO [tblSchede] ([ID], [IDCategoria], [sMain1], [sDescrizione1]) "
                                  "VALUES (%1, 1, 'Card %1', '%2')")
                       .arg(i)
                       .arg(QString(1500 + i % 700, QChar('a' + i % 26))));
        for (int e = 0; e < 3; ++e)
            c->Execute(QStringLiteral("INSERT INTO [tblElementi] ([ID], [IDScheda], [IDTipo], [sElementi1]) "
                                      "VALUES (%1, %2, %3, 'Track %1 of card %2')")
                           .arg(i * 3 + e)
                           .arg(i)
                           .arg(1 + e));
    }
    c->Execute(QStringLiteral("DELETE FROM [tblSchede] WHERE [ID] % 3 = 0"));
    t.Commit();
    store::Connection::ReleaseAll();
}

// What a catalogue file holds: the engine's integrity check ("ok", its findings, or the error that
// kept the file from opening) and a fingerprint of every row of every table, in a fixed order.
struct Contents {
    QString integrity;
    QByteArray fingerprint;
};

inline Contents Examine(const QString& db, const QString& password) {
    Contents out;
    try {
        auto c = store::Connection::Open(db, password);
        sqlite3_stmt* s = nullptr;
        QStringList findings;
        sqlite3_prepare_v2(c->handle(), "PRAGMA integrity_check", -1, &s, nullptr);
        while (s && sqlite3_step(s) == SQLITE_ROW)
            findings << QString::fromUtf8((const char*)sqlite3_column_text(s, 0));
        sqlite3_finalize(s);
        out.integrity = findings.join('\n');

        QCryptographicHash hash(QCryptographicHash::Sha256);
        std::vector<QByteArray> tables;
        sqlite3_prepare_v2(c->handle(), "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name",
                           -1, &s, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW) tables.emplace_back((const char*)sqlite3_column_text(s, 0));
        sqlite3_finalize(s);
        for (const QByteArray& table : tables) {
            hash.addData(table);
            const QByteArray sql = "SELECT * FROM [" + table + "] ORDER BY rowid";
            if (sqlite3_prepare_v2(c->handle(), sql.constData(), -1, &s, nullptr) != SQLITE_OK) {
                sqlite3_finalize(s);
                continue;  // a table without rowid: its name still counts
            }
            while (sqlite3_step(s) == SQLITE_ROW)
                for (int i = 0; i < sqlite3_column_count(s); ++i) {
                    const auto* text = (const char*)sqlite3_column_text(s, i);
                    hash.addData(QByteArray(text ? text : "\x01NULL"));
                    hash.addData(QByteArray("\x1f"));
                }
            sqlite3_finalize(s);
        }
        out.fingerprint = hash.result().toHex();
        c.reset();
    } catch (const std::exception& e) {
        out.integrity = QStringLiteral("does not open: ") + e.what();
    }
    store::Connection::ReleaseAll();
    return out;
}

// A backup archive is whole: the library finds its directory consistent, it holds exactly the
// database under `entryName`, the entry unpacks with a matching checksum, and the unpacked file opens
// with the password and holds `fingerprint`. Returns "" when whole, otherwise what is wrong.
inline QString CheckArchive(const QString& zipPath, const QString& entryName, const QString& password,
                            const QByteArray& fingerprint) {
    int code = 0;
    zip_t* z = zip_open(QFile::encodeName(zipPath).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!z) return QStringLiteral("the archive does not open (libzip error %1)").arg(code);
    QString problem;
    if (zip_get_num_entries(z, 0) != 1 || QString::fromUtf8(zip_get_name(z, 0, 0)) != entryName)
        problem = QStringLiteral("the archive does not hold exactly '%1'").arg(entryName);
    QTemporaryDir out;
    const QString unpacked = out.filePath(entryName);
    if (problem.isEmpty()) {
        zip_file_t* in = zip_fopen_index(z, 0, 0);
        QFile file(unpacked);
        if (!in || !file.open(QIODevice::WriteOnly)) {
            problem = QStringLiteral("the entry does not open");
        } else {
            std::vector<char> buffer(1 << 16);
            zip_int64_t n = 0;
            while ((n = zip_fread(in, buffer.data(), buffer.size())) > 0) file.write(buffer.data(), n);
            if (n < 0) problem = QStringLiteral("the entry does not unpack (bad data or checksum)");
        }
        if (in) zip_fclose(in);
    }
    zip_discard(z);
    if (problem.isEmpty()) {
        const Contents unpackedContents = Examine(unpacked, password);
        if (unpackedContents.integrity != "ok")
            problem = QStringLiteral("the unpacked database fails its check: ") + unpackedContents.integrity;
        else if (unpackedContents.fingerprint != fingerprint)
            problem = QStringLiteral("the unpacked database holds other data");
    }
    return problem;
}

}  // namespace testsupport
