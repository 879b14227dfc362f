/*
 * Refills the print database from the browser's list. dcSupport is opened on it and its schema
 * upgraded; then, inside one transaction, Elementi is reset to the single row ID 1, Schede is
 * emptied, and dcMain's rows are copied in by column name. The list variant passes card 0, which
 * means every row. The project path helpers join the reports folder, the category number and the
 * extension.
 */
#include "BrowserPrint.h"

#include "frame/Folders.h"
#include "store/Connection.h"
#include "store/DbError.h"
#include "store/RecordSource.h"
#include "store/RowCopy.h"
#include "store/Schema.h"

namespace browser {

bool FillPrintDatabaseWithList(store::RecordSource& dcMain, store::RecordSource& dcSupport,
                               const QString& printDatabase) {
    return FillPrintDatabaseWithCard(dcMain, dcSupport, printDatabase, 0);
}

bool FillPrintDatabaseWithCard(store::RecordSource& dcMain, store::RecordSource& dcSupport,
                               const QString& printDatabase, int cardId) {
    // When the print database cannot be opened, false comes back before anything is changed.
    if (!store::OpenRecordSource(dcSupport, QStringLiteral("SELECT * FROM [Elementi]"), printDatabase))
        return false;
    try {
        // One transaction for the whole refill: a failure leaves the print database as it was, and
        // ten thousand rows are written at once instead of one by one.
        store::UpgradePrintDatabase(dcSupport.connection());
        store::Transaction transaction(dcSupport.connection());
        dcSupport.execute(QStringLiteral("DELETE FROM [Elementi]"));
        dcSupport.execute(QStringLiteral("INSERT INTO [Elementi] ([ID]) VALUES (1)"));
        // Rebinding to Schede gives the recordset the rows are copied into; the refresh after the
        // delete leaves it empty.
        dcSupport.setRecordSource(QStringLiteral("SELECT * FROM [Schede]"));
        dcSupport.refresh();
        dcSupport.execute(QStringLiteral("DELETE FROM [Schede]"));
        dcSupport.refresh();
        dcMain.refresh();
        store::RecordSet* list = dcMain.recordset();
        if (list && !list->eof()) {
            list->moveFirst();
            if (cardId == 0) {
                store::CopyRowsByName(*list, *dcSupport.recordset(), true);
            } else {
                // The one card: its row of the list, wherever it stands.
                for (; !list->eof(); list->moveNext()) {
                    // A card ID that is not in the list copies nothing, yet the emptied tables are
                    // still committed.
                    if (list->value(QStringLiteral("ID")).toInt() != cardId) continue;
                    store::CopyRowsByName(*list, *dcSupport.recordset(), false);
                    break;
                }
            }
        }
        transaction.Commit();
        return true;
    } catch (const store::DbError& e) {
        store::ReportError(e);
        return false;
    }
}

QString LabelProjectFile(int category) {
    // Category 3 gives the reports folder followed by 3.lbl.
    return frame::folders().reports + QString::number(category) + QStringLiteral(".lbl");
}

QString ListProjectFile(int category) {
    return frame::folders().reports + QString::number(category) + QStringLiteral(".lst");
}

}  // namespace browser
