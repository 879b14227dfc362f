#pragma once
// The print routines of the catalogue program: the declarations of a record set, the label loop
// (the browser's labels of the cards of its list) and the list loop (a card with its element rows),
// both driving a ReportEngine call by call.
//
// The records come from the print database (`Schede` for the cards, `Elementi` for the detail rows);
// PrintCommands.h opens it and calls these. The routines show their own messages (no printer
// installed, database errors) and always leave the engine without a running job.

#include <QString>

#include "ReportEngine.h"

class QWidget;

namespace store {
class RecordSet;
}

namespace report {

// What became of a print routine.
enum class PrintOutcome { Done, Cancelled, Failed };

// The text of the message shown when a printer is needed and none is installed.
QString NoPrinterMessage();
// "36 pages", "1 page" in the user's language.
QString PagesText(int pages);

// Declares every column of the record set's current row as table & "." & column: as variables with
// the type of each value, or as fields with the type of each column. A column that cannot be read
// is skipped.
void sbDefineRecordset(ReportEngine& engine, store::RecordSet& records, const QString& table,
                       bool asVariables);

// One label per row of `cards`, through the label project. `destination` is kDestinationPreview (the
// options dialog still lets the user choose a printer or a PDF file), kDestinationPdf, or 0 to print
// straight on the printer. `printerIndex` picks the printer among the installed ones (0 the first).
PrintOutcome sbPrintLabels(int destination, store::RecordSet& cards, const QString& cardTable,
                           store::RecordSet& detail, const QString& detailTable, ReportEngine& engine,
                           const QString& projectFile, QWidget* owner, bool unused, int printerIndex);

// The first row of `cards` as variables, one table row per row of `detail`, through the list
// project; `detailAsVariables` declares the detail rows as variables (true) or fields. `third`, when
// given, is declared as variables too.
PrintOutcome sbPrintList(int destination, store::RecordSet& cards, const QString& cardTable,
                         store::RecordSet& detail, const QString& detailTable, ReportEngine& engine,
                         const QString& projectFile, QWidget* owner, bool detailAsVariables,
                         store::RecordSet* third, const QString& thirdTable, int printerIndex);

}  // namespace report
