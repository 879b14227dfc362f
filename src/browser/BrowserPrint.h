#pragma once
// The browser's part of printing labels (sbStampa): the print database is filled anew with the cards
// of the browser's list, then the application prints them (see frmBrowser::printRequested).

#include <QString>

namespace store {
class RecordSource;
}

namespace browser {

// sbStampa's kinds: 2 the labels of the whole list, 3 the label of the selected card alone.
inline constexpr int kPrintLabels = 2;
inline constexpr int kPrintOneLabel = 3;

// Fills the print database `printDatabase`: `Elementi` with the single row ID 1, `Schede` with every
// card of dcMain's list query run anew (the whole list of the current category, search and view, in
// the view's order, not only the page shown), by column name. dcSupport is rebound to the print
// database on the way. False after a message when the database cannot be written.
bool FillPrintDatabaseWithList(store::RecordSource& dcMain, store::RecordSource& dcSupport,
                               const QString& printDatabase);

// The same with the one card of the list whose ID is `cardId` (0: every card of the list).
bool FillPrintDatabaseWithCard(store::RecordSource& dcMain, store::RecordSource& dcSupport,
                               const QString& printDatabase, int cardId);

// The label project and the list project of a category in the user's report folder.
QString LabelProjectFile(int category);
QString ListProjectFile(int category);

}  // namespace browser
