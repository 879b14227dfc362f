#pragma once
// The card window's part of printing a card: the card's row and its element rows go into the print
// database, where the list report reads them.

#include <QString>

namespace store {
class RecordSource;
}

namespace card {

// Fills the print database `printDatabase`: `Schede` with the card row dcMain is on, `Elementi` with
// the card's element rows from the catalogue, kind by kind in list order, so the list report shows
// this card's tracks (not what an earlier print left there). dcSupport is rebound to the print
// database. False after a message when it cannot be written.
bool FillPrintDatabaseWithCard(store::RecordSource& dcMain, store::RecordSource& dcSupport, int card,
                               const QString& printDatabase);

}  // namespace card
