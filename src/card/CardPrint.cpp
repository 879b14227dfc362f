/*
 * FillPrintDatabaseWithCard clears the print database's Schede and Elementi tables and copies into
 * them, in one transaction, the current row of dcMain and that card's catalogue elements. It needs
 * dcMain to be positioned on the card's row. sbPrint calls it only for a saved card in view mode,
 * then asks for printing or design of the category's report project.
 */
#include "CardPrint.h"

#include "frame/Folders.h"
#include "frmScheda.h"
#include "store/Connection.h"
#include "store/DbError.h"
#include "store/RecordSource.h"
#include "store/RowCopy.h"
#include "store/Schema.h"

namespace card {

bool FillPrintDatabaseWithCard(store::RecordSource& dcMain, store::RecordSource& dcSupport, int card,
                               const QString& printDatabase) {
    store::RecordSet* row = dcMain.recordset();
    // Without a current row there is nothing to copy.
    if (!row || row->eof()) return false;
    if (!store::OpenRecordSource(dcSupport, QStringLiteral("SELECT * FROM [Schede]"), printDatabase))
        return false;
    try {
        // The print database's schema is upgraded before the transaction opens and before any rows
        // are deleted or copied.
        store::UpgradePrintDatabase(dcSupport.connection());
        store::Transaction transaction(dcSupport.connection());
        dcSupport.execute(QStringLiteral("DELETE FROM [Schede]"));
        // Refreshing after the DELETE means the record set no longer holds the old rows when the
        // copy adds rows to it.
        dcSupport.refresh();
        store::CopyRowsByName(*row, *dcSupport.recordset(), false);

        dcSupport.setRecordSource(QStringLiteral("SELECT * FROM [Elementi]"));
        dcSupport.refresh();
        dcSupport.execute(QStringLiteral("DELETE FROM [Elementi]"));
        dcSupport.refresh();
        // Elements are read through dcMain's connection, from the catalogue rather than the print
        // database, ordered by kind and then by ID.
        store::RecordSet elements(dcMain.connection(),
                                  QStringLiteral("SELECT * FROM [tblElementi] WHERE [IDScheda] = %1 "
                                                 "ORDER BY [IDTipo], [ID]")
                                      .arg(card));
        // With no elements the copy is skipped, and Elementi stays empty.
        if (!elements.eof()) store::CopyRowsByName(elements, *dcSupport.recordset(), true);
        transaction.Commit();
        return true;
    } catch (const store::DbError& e) {
        // When a database error occurs, it is reported and Commit is not reached.
        store::ReportError(e);
        return false;
    }
}

void frmScheda::sbPrint(bool shift) {
    // Acts only in view mode on a card with a positive id.
    if (operation_ != kView || card_ <= 0) return;
    if (!FillPrintDatabaseWithCard(dcMain_, dcSupport_, card_, frame::folders().printDatabase)) return;
    // For example, category 3 gives the reports folder followed by "3.lst".
    const QString project = frame::folders().reports + QString::number(category_) + QStringLiteral(".lst");
    if (shift)
        emit designRequested(project);
    else
        emit printRequested(project);
}

}  // namespace card
