#pragma once
// Deleting a card: its row of tblSchede and every element row it owns in tblElementi go together in
// one transaction, so a failure half-way never leaves elements without their card or a card
// without its elements.

#include "RecordSource.h"

namespace store {

// Runs both deletes through the source's connection; on any error nothing is deleted and the error
// is thrown as DbError.
void DeleteCardWithElements(RecordSource& source, int card);

}  // namespace store
