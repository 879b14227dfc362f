/*
 * Deletes a card's row and its element rows in one transaction, so either both go or neither does.
 */
#include "CardRows.h"

namespace store {

void DeleteCardWithElements(RecordSource& source, int card) {
    Transaction transaction(source.openConnection());
    const QString id = QString::number(card);
    source.execute("DELETE FROM [tblSchede] WHERE [ID] = " + id);
    source.execute("DELETE FROM [tblElementi] WHERE [IDScheda] = " + id);
    transaction.Commit();
}

}  // namespace store
