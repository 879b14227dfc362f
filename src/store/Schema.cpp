#include "Schema.h"

#include "CardIndex.h"
#include "Connection.h"

#include <sqlite3.h>

namespace store {
namespace {

QStringList numbered(const QString& prefix, int count) {
    QStringList out;
    for (int i = 1; i <= count; ++i) out << prefix + QString::number(i);
    return out;
}

QString columnType(const QString& name, bool idIsKey = true) {
    if (name == "ID") return idIsKey ? QStringLiteral("INTEGER PRIMARY KEY") : QStringLiteral("INTEGER");
    if (name.startsWith("ID") || name.startsWith('n')) return QStringLiteral("INTEGER DEFAULT 0");
    if (name.startsWith("dt")) return QStringLiteral("DATETIME");
    if (name.startsWith('b')) return QStringLiteral("BOOLEAN NOT NULL DEFAULT 0");
    // No order of the program's own here, so that any SQLCipher tool can check and read the file; the
    // store's statements name the catalogue's order where text is compared or sorted (SqlText.h).
    return QStringLiteral("TEXT");
}

QString createTable(const QString& table, const QStringList& columns, bool idIsKey = true) {
    QStringList defs;
    for (const QString& c : columns) defs << '[' + c + "] " + columnType(c, idIsKey);
    return QStringLiteral("CREATE TABLE [%1] (%2)").arg(table, defs.join(", "));
}

}  // namespace

const QStringList& CardColumns() {
    static const QStringList columns = [] {
        QStringList c{"ID", "IDCategoria", "sMain1", "sMain2"};
        c << numbered("sDescrizione", 7) << numbered("sPrincipali", 11) << numbered("sAggiunte", 1)
          << numbered("sGiudizi", 9) << numbered("sTecnici", 16) << numbered("sAltro", 7);
        c << "bAltro8"
          << "sAltro9"
          << "dtAltro10"
          << "bAltro11"
          << "sAltro12"
          << "dtAltro13";
        c << "dtCaricamento"
          << "dtUltimo"
          << "nAccessi";
        return c;
    }();
    return columns;
}

const QStringList& ElementColumns() {
    static const QStringList columns = QStringList{"ID", "IDScheda", "IDTipo"} << numbered("sElementi", 7)
                                                                               << QStringList{"sFile"};
    return columns;
}

void CreateCatalogueDatabase(const QString& path, const QString& password) {
    auto c = Connection::Create(path, password);
    Transaction t(c);
    c->Execute(createTable("tblSchede", CardColumns()));
    c->Execute(createTable("tblElementi", ElementColumns()));
    // The browser's orders within a category (the name order's index comes with the sort keys), and a
    // card's elements by kind.
    c->Execute("CREATE INDEX [ixSchedeUltimo] ON [tblSchede] ([IDCategoria], [dtUltimo])");
    c->Execute("CREATE INDEX [ixSchedeAccessi] ON [tblSchede] ([IDCategoria], [nAccessi])");
    c->Execute("CREATE INDEX [ixSchedeCaricamento] ON [tblSchede] ([IDCategoria], [dtCaricamento])");
    c->Execute("CREATE INDEX [ixElementiScheda] ON [tblElementi] ([IDScheda], [IDTipo])");
    CreateCardIndex(*c);
    t.Commit();
}

void CreatePrintDatabase(const QString& path, const QString& password) {
    auto c = Connection::Create(path, password);
    Transaction t(c);
    // The rows keep the order they were written in (the browser's list order, a card's element
    // order): ID is a copy of the catalogue's, not the row's key, which would sort the rows by it.
    c->Execute(createTable("Schede", CardColumns(), false));
    c->Execute(createTable("Elementi", ElementColumns(), false));
    t.Commit();
}

void UpgradePrintDatabase(const std::shared_ptr<Connection>& c) {
    const std::pair<QString, const QStringList*> tables[] = {{QStringLiteral("Schede"), &CardColumns()},
                                                             {QStringLiteral("Elementi"), &ElementColumns()}};
    for (const auto& [table, columns] : tables) {
        bool idIsKey = false;
        sqlite3_stmt* stmt = nullptr;
        const QByteArray sql = QStringLiteral("PRAGMA table_info([%1])").arg(table).toUtf8();
        const int rc = sqlite3_prepare_v2(c->handle(), sql.constData(), -1, &stmt, nullptr);
        if (rc != SQLITE_OK) c->Throw(rc);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const QString name =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)));
            if (name.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0 &&
                sqlite3_column_int(stmt, 5) > 0)
                idIsKey = true;
        }
        sqlite3_finalize(stmt);
        if (!idIsKey) continue;
        Transaction t(c);
        // The tables only hold what the last print command copied there: they are made anew, empty.
        c->Execute(QStringLiteral("DROP TABLE [%1]").arg(table));
        c->Execute(createTable(table, *columns, false));
        t.Commit();
    }
}

}  // namespace store
