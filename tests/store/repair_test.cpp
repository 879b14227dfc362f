// Recovering damaged catalogue files: a page overwritten in the middle, a cut tail, a damaged index.
// Every row the recovery saves is the row the catalogue held, the recovered file passes the engine's
// check and keeps its password and schema version, and the counts of saved and lost rows add up to
// what the catalogue held wherever a trace of the lost rows is left.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFile>
#include <QMap>
#include <functional>

#include "CatalogueState.h"
#include "TestSupport.h"
#include "frame/Folders.h"
#include "store/Connection.h"
#include "store/DbError.h"
#include "store/Repair.h"

namespace {

// Every row of a table by its ID: the card's or element's texts.
QMap<qint64, QString> rows(const QString& db, const QString& password, const char* sql) {
    QMap<qint64, QString> out;
    auto c = store::Connection::Open(db, password);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(c->handle(), sql, -1, &s, nullptr);
    // The s check lets a failed prepare read no rows instead of stepping a null statement.
    while (s && sqlite3_step(s) == SQLITE_ROW)
        out[sqlite3_column_int64(s, 0)] = QString::fromUtf8((const char*)sqlite3_column_text(s, 1));
    sqlite3_finalize(s);
    // Connections are released after every read, so none stays open while the test rewrites the
    // file.
    store::Connection::ReleaseAll();
    return out;
}

// Returns the first column of the first row, or -1 when the statement gives no row or cannot be
// prepared.
int intOf(const QString& db, const QString& password, const char* sql) {
    auto c = store::Connection::Open(db, password);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(c->handle(), sql, -1, &s, nullptr);
    const int value = s && sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : -1;
    sqlite3_finalize(s);
    store::Connection::ReleaseAll();
    return value;
}

// Joining the texts with the description, and the element text with its card's ID, means a saved
// row matches only if all those parts survived.
const char* const kCards = "SELECT ID, sMain1 || sDescrizione1 FROM tblSchede";
const char* const kElements = "SELECT ID, sElementi1 || IDScheda FROM tblElementi";

class RepairTest : public ::testing::Test {
protected:
    testsupport::TempInstallation install;
    QString db() const { return frame::folders().catalogueDatabase; }
    QString password() const { return frame::folders().databasePassword; }
    void TearDown() override { store::Connection::ReleaseAll(); }
};

}  // namespace

TEST_F(RepairTest, EveryReadableRowIsSavedAndTheLostOnesAreCounted) {
    testsupport::Fill(db(), password(), 600);
    const QMap<qint64, QString> cards = rows(db(), password(), kCards);
    const QMap<qint64, QString> elements = rows(db(), password(), kElements);
    // The page size, the index's root page and the schema version are read from the undamaged
    // file, for the damage and for the checks after recovery.
    const int pageSize = intOf(db(), password(), "PRAGMA page_size");
    const int indexRoot =
        intOf(db(), password(), "SELECT rootpage FROM sqlite_master WHERE name = 'ixSchedeChiave'");
    const int version = intOf(db(), password(), "PRAGMA user_version");
    QFile file(db());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    file.close();
    const int pages = int(whole.size() / pageSize);
    // More than 100 pages keeps the middle pages well away from the file's header.
    ASSERT_GT(pages, 100);

    const auto overwritePage = [&](QByteArray& b, int page) {
        // Pages are numbered from 1, so page p starts at (p - 1) * pageSize.
        for (int i = 0; i < pageSize; ++i) b[qsizetype(page - 1) * pageSize + i] = char(i * 31 + 7);
    };
    struct Case {
        const char* name;
        std::function<QByteArray()> damage;
        bool allCardsSaved;  // the damage spares the cards
        bool countsAddUp;    // a trace of every lost row is left
    } cases[] = {
        {"a page overwritten in the middle",
         [&] {
             QByteArray b = whole;
             overwritePage(b, pages / 2);
             overwritePage(b, pages / 2 + 1);
             return b;
         },
         false, true},
        {"a cut tail", [&] { return whole.left(whole.size() * 3 / 4 + 100); }, false, false},
        {"a damaged index",
         [&] {
             QByteArray b = whole;
             // Only the index's root page is hit, so the table rows stay readable and none may be
             // lost.
             overwritePage(b, indexRoot);
             return b;
         },
         true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray damaged = c.damage();
        {
            QFile f(db());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // Each case starts again from the undamaged bytes in whole, so damage never stacks
            // across cases.
            f.write(damaged);
        }
        const QString kept = db() + ".damaged";
        std::vector<store::TableRecovery> report;
        try {
            report = store::RecoverDatabase(db(), password(), kept);
        } catch (const store::DbError& e) {
            FAIL() << "recover: " << e.description().toStdString();
        }
        // One report per table, and both tables must be there.
        ASSERT_EQ(report.size(), 2u);
        const testsupport::Contents after = testsupport::Examine(db(), password());
        EXPECT_EQ(after.integrity, "ok");
        EXPECT_EQ(intOf(db(), password(), "PRAGMA user_version"), version);
        QFile keptFile(kept);
        ASSERT_TRUE(keptFile.open(QIODevice::ReadOnly));
        // The kept copy must equal the damaged file byte for byte.
        EXPECT_EQ(keptFile.readAll(), damaged);

        for (const auto& [table, all, sql] :
             {std::tuple{"tblSchede", cards, kCards}, std::tuple{"tblElementi", elements, kElements}}) {
            const auto t =
                std::find_if(report.begin(), report.end(), [&](const auto& r) { return r.table == table; });
            ASSERT_NE(t, report.end()) << table;
            const QMap<qint64, QString> saved = rows(db(), password(), sql);
            EXPECT_EQ(t->saved, saved.size()) << table;
            // Each saved row must equal the row held before. The message gives the first position
            // where the texts differ.
            for (auto it = saved.begin(); it != saved.end(); ++it)
                ASSERT_EQ(it.value(), all.value(it.key()))
                    << table << " row " << it.key() << " sizes " << it.value().size() << " "
                    << all.value(it.key()).size() << " first diff at "
                    << std::mismatch(it.value().begin(), it.value().end(), all.value(it.key()).begin())
                               .first -
                           it.value().begin();
            if (c.countsAddUp) {
                EXPECT_EQ(t->saved + t->lost, all.size()) << table;
            }
            // Saved plus lost never exceeds what was held, and more than a third of each table
            // must be saved.
            EXPECT_LE(t->saved + t->lost, all.size()) << table;
            EXPECT_GT(t->saved, all.size() / 3) << table;
            std::printf("  %s, %s: %lld saved, %lld lost of %lld\n", c.name, table, (long long)t->saved,
                        (long long)t->lost, (long long)all.size());
        }
        if (c.allCardsSaved)
            EXPECT_EQ(report[0].lost + report[1].lost, 0);
        else
            EXPECT_GT(report[0].lost + report[1].lost, 0);
        // The indexes are whole again: a search through one finds every saved card.
        EXPECT_EQ(intOf(db(), password(),
                        "SELECT count(*) FROM tblSchede INDEXED BY ixSchedeChiave WHERE IDCategoria = 1"),
                  rows(db(), password(), kCards).size());
        QFile::remove(kept);
    }
}

TEST_F(RepairTest, AFileWhoseFirstPageIsGoneIsLeftAsItWas) {
    testsupport::Fill(db(), password(), 50);
    QFile f(db());
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // Overwrites the first 1024 bytes, which hold the file's header.
    f.write(QByteArray(1024, 'x'));
    f.close();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();
    // Recovery throws and leaves the file byte for byte as it was. Neither a .damaged nor a
    // .repair file is left behind.
    EXPECT_THROW(store::RecoverDatabase(db(), password(), db() + ".damaged"), store::DbError);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    EXPECT_FALSE(QFile::exists(db() + ".damaged"));
    EXPECT_FALSE(QFile::exists(db() + ".repair"));
}
