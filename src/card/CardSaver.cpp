/*
 * SaveCard writes the card row and then replaces the card's element rows, all inside one
 * transaction opened on dcMain's connection. For a new card it also assigns the next ID, the
 * category and the load date. DeleteCard cancels any pending add or edit on dcMain before deleting
 * the card with its elements. Both functions catch store::DbError and report through a
 * StoreOutcome: ok and card on success, or the error number and description on failure.
 */
#include "CardSaver.h"

#include "store/CardRows.h"
#include "store/Connection.h"
#include "store/DbError.h"
#include "store/RecordSource.h"

namespace card {
namespace {

std::shared_ptr<store::Connection> connectionOf(store::RecordSource& source) {
    // A record source may have no connection until its first refresh.
    if (!source.connection()) source.refresh();
    return source.connection();
}

void writeElements(store::RecordSource& dcMain, store::RecordSource& dcSupport, const SaveRequest& request,
                   int cardId) {
    dcSupport.close();
    // dcSupport is pointed at dcMain's database before it writes the element rows.
    dcSupport.setConnect(dcMain.connect());
    dcSupport.setDatabaseName(dcMain.databaseName());
    dcSupport.setRecordSource("SELECT * FROM [tblElementi]");
    dcSupport.refresh();
    dcSupport.execute("DELETE FROM [tblElementi] WHERE [IDScheda] = " + QString::number(request.card));
    // With no element lists, the card's existing elements are deleted and none are written.
    if (!request.elements) return;
    store::RecordSet* rs = dcSupport.recordset();
    const QStringList& columns = ElementRowColumns();
    for (int kind = 1; kind <= kKinds; ++kind) {
        for (const ElementRow& row : request.elements->of(kind)) {
            rs->addNew();
            // MaxId is read again for each row, after the previous update, so the new IDs run
            // consecutively.
            rs->setValue("ID", store::MaxId("tblElementi", "ID") + 1);
            rs->setValue("IDScheda", cardId);
            rs->setValue("IDTipo", kind);
            for (int c = 0; c < kListColumns; ++c)
                rs->setValue(columns[c], c < row.size() ? row[c] : QString());
            rs->update();
        }
    }
}

}  // namespace

StoreOutcome SaveCard(store::RecordSource& dcMain, store::RecordSource& dcSupport,
                      const SaveRequest& request) {
    StoreOutcome outcome;
    try {
        store::Transaction transaction(connectionOf(dcMain));
        store::RecordSet* rs = dcMain.recordset();
        if (!rs) {
            dcMain.refresh();
            rs = dcMain.recordset();
        }
        using Mode = store::RecordSet::EditMode;
        int cardId = request.card;
        if (request.isNew) {
            // A pending edit is cancelled before addNew. A row that is already being added is
            // reused as it stands.
            if (rs->editMode() != Mode::Add) {
                if (rs->editMode() != Mode::None) rs->cancelUpdate();
                rs->addNew();
            }
            WriteCardRow(*rs, request.values);
            // ID, IDCategoria and dtCaricamento are set after WriteCardRow, so they override any
            // values for these columns in request.values.
            cardId = store::MaxId("tblSchede", "ID") + 1;
            rs->setValue("ID", cardId);
            rs->setValue("IDCategoria", request.category);
            rs->setValue("dtCaricamento", request.today);
        } else {
            if (rs->editMode() != Mode::Edit) {
                if (rs->editMode() != Mode::None) rs->cancelUpdate();
                rs->edit();
            }
            WriteCardRow(*rs, request.values);
        }
        rs->update();
        // Elements are written after the card row update and before the commit, so they fall
        // inside the same transaction.
        writeElements(dcMain, dcSupport, request, cardId);
        transaction.Commit();
        dcSupport.close();
        outcome.ok = true;
        outcome.card = cardId;
    } catch (const store::DbError& e) {
        // The transaction has been rolled back; the record sets read their rows again when next used.
        dcSupport.close();
        outcome.errorNumber = e.number();
        outcome.errorDescription = e.description();
    }
    return outcome;
}

StoreOutcome DeleteCard(store::RecordSource& dcMain, int card) {
    StoreOutcome outcome;
    try {
        // Any pending add or edit is cancelled first, so it does not conflict with the delete.
        if (auto* rs = dcMain.recordset(); rs && rs->editMode() != store::RecordSet::EditMode::None)
            rs->cancelUpdate();
        store::DeleteCardWithElements(dcMain, card);
        outcome.ok = true;
        outcome.card = card;
    } catch (const store::DbError& e) {
        outcome.errorNumber = e.number();
        outcome.errorDescription = e.description();
    }
    return outcome;
}

}  // namespace card
