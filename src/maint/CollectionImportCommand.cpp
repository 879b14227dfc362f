/*
 * Runs a command-line collection import under the catalogue's exclusive use lock. It reads the
 * file and may force one category on every collection. It prints each collection's plan with its
 * skipped lines and duplicates, then writes the cards and prints the counts. Import errors,
 * database errors and a database open elsewhere each map to an exit code.
 */
#include "CollectionImportCommand.h"

#include <QDir>
#include <QTextStream>

#include "ArdelTexts.h"
#include "CommandLine.h"
#include "frame/Folders.h"
#include "importers/CollectionImport.h"
#include "importers/ImportTexts.h"
#include "store/Connection.h"
#include "store/DatabaseUse.h"
#include "store/DbError.h"

namespace maint {

int RunImportCommand(const QString& file, int category, QTextStream& out, QTextStream& err) {
    using importers::Say;
    const frame::Folders& f = frame::folders();
    try {
        const store::DatabaseUseLock lock = store::DatabaseUseLock::Exclusive(f.catalogueDatabase);
        // The engine's connections close before the lock goes (closing the lock's descriptor first
        // would drop the engine's own locks on the file).
        struct Release {
            // Declared after the lock, so it is destroyed first; ReleaseAll runs both on return
            // and when an exception leaves the block.
            ~Release() { store::Connection::ReleaseAll(); }
        } release;
        importers::CollectionImport import(importers::ReadCollectionFile(file));
        // Zero, the parser's default, keeps each collection's own category.
        if (category != 0) import.setCategoryForAll(category);
        bool anyCategory = false;
        for (int i = 0; i < import.count(); ++i) {
            // Each collection's plan is printed before anything is written.
            const importers::CollectionPlan plan = import.plan(i, f.catalogueDatabase, f.databasePassword);
            out << Say("msgCollezione", QStringLiteral("Collection \"%1\" (%2):"))
                       .arg(plan.title, plan.kindName)
                << '\n';
            for (const QString& line : plan.skipped) out << "  " << line << '\n';
            for (const QString& title : plan.duplicates)
                out << "  "
                    << Say("msgDoppioneSaltato", QStringLiteral("Likely duplicate, skipped: %1")).arg(title)
                    << '\n';
            // A plan whose category is 0 counts as not importable; one nonzero category anywhere
            // lets the write go ahead.
            anyCategory = anyCategory || plan.category != 0;
        }
        if (!anyCategory) {
            // Pending plan lines are flushed before the error is written.
            out.flush();
            err << Say("errNienteDaImportare", QStringLiteral("%1 holds nothing that can be imported."))
                       .arg(QDir::toNativeSeparators(file))
                << '\n';
            err.flush();
            return kExitFailed;
        }
        const importers::ImportOutcome done = import.write(f.catalogueDatabase, f.databasePassword);
        out << importers::ImportedText(done.cards, done.elements, done.pictures,
                                       QDir::toNativeSeparators(file))
            << '\n';
        out.flush();
        return kExitOk;
    } catch (const importers::ImportError& e) {
        err << e.message() << '\n' << Failed() << '\n';
    } catch (const store::DbError& e) {
        // Only the open-by-another-program error gets exit 3; every other engine error prints its
        // number and description and exits 1.
        if (e.number() == store::err::kOpenByAnotherProgram) {
            err << OpenElsewhere() << '\n' << Failed() << '\n';
            err.flush();
            return kExitOpenElsewhere;
        }
        err << ErrorNumber(e.number()) << ' ' << e.description() << '\n' << Failed() << '\n';
    }
    err.flush();
    return kExitFailed;
}

}  // namespace maint
