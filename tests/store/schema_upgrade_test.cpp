// Catalogues in the earlier layout (the program's own text order declared on the text columns) are
// upgraded in place when opened: every row kept, the program's order and comparisons unchanged, and the
// file readable and checkable by the sqlcipher command line.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "SmallDisk.h"
#include "frame/Folders.h"
#include "store/Connection.h"
#include "store/DbError.h"
#include "store/RecordSource.h"
#include "store/Schema.h"
#include "store/SchemaUpgrade.h"
#include "store/TextFold.h"

namespace {

const QString kPassword = QString::fromLatin1(frame::kDatabasePassword);

// The earlier layout, as the installation's tool wrote it: every text column and the title index in the
// program's order.
std::shared_ptr<store::Connection> createEarlierCatalogue(const QString& path) {
    auto c = store::Connection::Create(path, kPassword);
    auto table = [&](const QString& name, const QStringList& columns) {
        QStringList defs;
        for (const QString& col : columns) {
            QString type = "TEXT COLLATE TEXTORDER";
            if (col == "ID")
                type = "INTEGER PRIMARY KEY";
            else if (col.startsWith("ID") || col.startsWith('n'))
                type = "INTEGER DEFAULT 0";
            else if (col.startsWith("dt"))
                type = "DATETIME";
            else if (col.startsWith('b'))
                type = "BOOLEAN NOT NULL DEFAULT 0";
            defs << '[' + col + "] " + type;
        }
        c->Execute("CREATE TABLE [" + name + "] (" + defs.join(", ") + ")");
    };
    table("tblSchede", store::CardColumns());
    table("tblElementi", store::ElementColumns());
    c->Execute("CREATE INDEX [ixSchedeNome] ON [tblSchede] ([IDCategoria], [sMain1] COLLATE TEXTORDER)");
    c->Execute("CREATE INDEX [ixElementiScheda] ON [tblElementi] ([IDScheda], [IDTipo])");
    // Titles that the program's order sorts differently from a byte order: case, accents, ties.
    const QStringList titles{"beta", "Alpha", "Èco", "eco", "Eco", "zorro", "Ärger", "apfel", "ÉTÉ", "été"};
    store::Transaction t(c);
    for (int id = 1; id <= 300; ++id) {
        const QString title = titles[id % titles.size()] + QString::number(id % 7);
        c->Execute(QStringLiteral("INSERT INTO [tblSchede] ([ID], [IDCategoria], [sMain1], [sDescrizione2], "
                                  "[dtUltimo], [bAltro8]) VALUES (%1, %2, '%3', '%4', #03/0%5/2004#, %6)")
                       .arg(id)
                       .arg(1 + id % 3)
                       .arg(title, id % 2 ? "Rock" : "rock")
                       .arg(1 + id % 9)
                       .arg(id % 5 ? 0 : -1));
        for (int e = 0; e < 3; ++e)
            c->Execute(QStringLiteral("INSERT INTO [tblElementi] ([ID], [IDScheda], [IDTipo], [sElementi1]) "
                                      "VALUES (%1, %2, %3, 'track %4 of %2')")
                           .arg(id * 3 + e)
                           .arg(id)
                           .arg(1 + e)
                           .arg(e));
    }
    t.Commit();
    return c;
}

// The rows a plain statement returns, each row's columns joined, read straight from the engine.
QStringList raw(const std::shared_ptr<store::Connection>& c, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(c->handle(), sql, -1, &stmt, nullptr), SQLITE_OK) << sql;
    QStringList rows;
    while (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
        QStringList row;
        for (int i = 0; i < sqlite3_column_count(stmt); ++i)
            row << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)));
        rows << row.join('|');
    }
    sqlite3_finalize(stmt);
    return rows;
}

QStringList column(const QString& path, const QString& sql, const QString& name) {
    store::RecordSource s;
    EXPECT_TRUE(store::OpenRecordSource(s, sql, path)) << sql.toStdString();
    QStringList out;
    for (auto* rs = s.recordset(); rs && !rs->eof(); rs->moveNext()) out << rs->text(name);
    return out;
}

// Runs the sqlcipher command line on the file with the given statements; its output and exit code.
std::pair<QString, int> sqlcipherCli(const QString& path, const QString& statements) {
    QProcess p;
    p.start(QStandardPaths::findExecutable("sqlcipher"), {path});
    p.write(("PRAGMA key = '" + kPassword + "';\n" + statements + "\n").toUtf8());
    p.closeWriteChannel();
    p.waitForFinished(60000);
    return {QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()), p.exitCode()};
}

class SchemaUpgradeTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path = dir.filePath("dbTrovex2.mdb");
    void TearDown() override { store::Connection::ReleaseAll(); }
};

TEST_F(SchemaUpgradeTest, EarlierCatalogueIsUpgradedKeepingRowsOrderAndComparisons) {
    // What the earlier layout gives: the rows, and the order and comparisons that its columns declared.
    auto earlier = createEarlierCatalogue(path);
    // The cards' own columns (the upgraded file also keeps each title's sort key).
    const QByteArray cardsSql =
        "SELECT [" + store::CardColumns().join("], [").toUtf8() + "] FROM tblSchede ORDER BY ID";
    const char* kCards = cardsSql.constData();
    const char* kElements = "SELECT * FROM tblElementi ORDER BY ID";
    const QStringList cards = raw(earlier, kCards);
    const QStringList elements = raw(earlier, kElements);
    const QStringList byName =
        raw(earlier, "SELECT sMain1 FROM tblSchede WHERE IDCategoria = 2 ORDER BY sMain1");
    const QStringList sameNoCase = raw(earlier, "SELECT ID FROM tblSchede WHERE sMain1 = 'ECO5' ORDER BY ID");
    const QStringList distinct = raw(earlier, "SELECT DISTINCT sDescrizione2 FROM tblSchede");
    ASSERT_EQ(cards.size(), 300);
    ASSERT_EQ(elements.size(), 900);
    ASSERT_EQ(distinct.size(), 1);
    ASSERT_GT(sameNoCase.size(), 1);
    ASSERT_TRUE(raw(earlier, "SELECT sql FROM sqlite_master").join(' ').contains("TEXTORDER"));
    earlier.reset();

    // Opening the file upgrades it; the store's statements give what the earlier layout gave.
    auto upgraded = store::Connection::Open(path, kPassword);
    const QString schema = raw(upgraded, "SELECT sql FROM sqlite_master").join('\n');
    EXPECT_FALSE(schema.contains("TEXTORDER", Qt::CaseInsensitive)) << schema.toStdString();
    // The name order reads the titles' sort keys through their index, in the order the layout gave.
    EXPECT_TRUE(schema.contains("ixSchedeChiave"));
    EXPECT_EQ(column(path, "SELECT * FROM [tblSchede] WHERE [IDCategoria] = 2 ORDER BY [kNome] ASC, [ID] ASC",
                     "sMain1")
                  .join(' ')
                  .toStdString(),
              byName.join(' ').toStdString());
    EXPECT_EQ(raw(upgraded, kCards), cards);
    EXPECT_EQ(raw(upgraded, kElements), elements);
    const QString list = "SELECT * FROM [tblSchede] WHERE [IDCategoria] = 2";
    EXPECT_EQ(column(path, list + " ORDER BY [sMain1] ASC", "sMain1").join(' ').toStdString(),
              byName.join(' ').toStdString());
    EXPECT_EQ(column(path, "SELECT * FROM [tblSchede] WHERE [sMain1] = 'ECO5' ORDER BY [ID]", "ID"),
              sameNoCase);
    EXPECT_EQ(column(path, "SELECT DISTINCT [sDescrizione2] FROM [tblSchede]", "sDescrizione2").size(), 1);

    // A second opening finds nothing to do.
    upgraded.reset();
    store::Connection::ReleaseAll();
    EXPECT_FALSE(store::UpgradeSchema(store::Connection::Open(path, kPassword)));
}

// The standard tool checks and reads the catalogue: the fresh layout and an upgraded earlier one.
TEST_F(SchemaUpgradeTest, SqlcipherCommandLineChecksAndOrdersTheCatalogue) {
    if (QStandardPaths::findExecutable("sqlcipher").isEmpty()) GTEST_SKIP() << "no sqlcipher command line";
    createEarlierCatalogue(path);
    store::Connection::ReleaseAll();
    const QString check =
        "PRAGMA integrity_check;\nSELECT count(*) FROM (SELECT [sMain1] FROM [tblSchede] "
        "ORDER BY [sMain1]);";
    // What users met before: the tool stops at the first statement that needs the order.
    EXPECT_TRUE(sqlcipherCli(path, check).first.contains("no such collation sequence"));

    store::Connection::Open(path, kPassword);
    store::Connection::ReleaseAll();
    const auto [output, code] = sqlcipherCli(path, check);
    EXPECT_EQ(code, 0) << output.toStdString();
    EXPECT_EQ(output.trimmed(), "ok\n300") << output.toStdString();

    const QString fresh = dir.filePath("fresh.mdb");
    store::CreateCatalogueDatabase(fresh, kPassword);
    store::Connection::ReleaseAll();
    EXPECT_EQ(sqlcipherCli(fresh, check).first.trimmed(), "ok\n0");
}

// Another program holds the file: the catalogue still opens and works in the earlier layout, and the
// upgrade happens at a later opening.
TEST_F(SchemaUpgradeTest, HeldFileOpensInTheEarlierLayoutAndIsUpgradedLater) {
    createEarlierCatalogue(path);
    store::Connection::ReleaseAll();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    const QByteArray key = "PRAGMA key = '" + kPassword.toUtf8() + "'; BEGIN IMMEDIATE;";
    ASSERT_EQ(sqlite3_exec(other, key.constData(), nullptr, nullptr, nullptr), SQLITE_OK);

    auto c = store::Connection::Open(path, kPassword);
    const QStringList byName = column(path, "SELECT * FROM [tblSchede] ORDER BY [sMain1]", "sMain1");
    EXPECT_EQ(byName.size(), 300);
    EXPECT_EQ(byName.front().left(5), "Alpha");

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(store::UpgradeSchema(c));
    EXPECT_EQ(column(path, "SELECT * FROM [tblSchede] ORDER BY [sMain1]", "sMain1"), byName);
}

// A disk without room for the rebuild's copy: the catalogue opens as it is and works, the user is told
// how much room the rebuild needs, and the rebuild happens at an opening with room.
TEST_F(SchemaUpgradeTest, NoRoomForTheRebuildOpensTheCatalogueAsItIsAndSaysWhatIsNeeded) {
    testsupport::SmallDisk disk(testsupport::SmallDisk::kFileSizeLimit);
    const QString held = disk.file("dbTrovex2.mdb");
    createEarlierCatalogue(held);
    store::Connection::ReleaseAll();
    const qint64 size = QFileInfo(held).size();
    QStringList reported;
    store::SetErrorReporter([&](int, const QString& text) { reported << text; });
    disk.fill(0, size);  // the file cannot grow
    std::shared_ptr<store::Connection> c;
    EXPECT_NO_THROW(c = store::Connection::Open(held, kPassword));
    disk.relieve();
    store::SetErrorReporter(nullptr);
    ASSERT_TRUE(c);
    ASSERT_EQ(reported.size(), 1);
    const QString needed = QString::number((size + 1024 * 1024 - 1) / (1024 * 1024)) + " MB";
    EXPECT_TRUE(reported[0].contains(needed)) << reported[0].toStdString();
    EXPECT_EQ(column(held, "SELECT * FROM [tblSchede]", "ID").size(), 300);
    EXPECT_TRUE(raw(c, "SELECT sql FROM sqlite_master").join(' ').contains("TEXTORDER"));
    EXPECT_TRUE(store::UpgradeSchema(c));
}

}  // namespace
