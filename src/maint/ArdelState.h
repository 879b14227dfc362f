#pragma once
// What the maintenance window enables and says in each state (its refresh table), and the rules for
// a ZIP file chosen in the save dialog; plain functions, so they are checked without a display.

#include <QString>

namespace maint {

struct ArdelView {
    bool operations = false;  // cmdBackup, cmdRipristina, cmdCompatta
    bool start = false;       // cmdInizio
    bool cancel = false;      // cmdAnnulla
    bool end = false;         // cmdFine
    bool mdbLabel = false;    // lblMDBFile
    bool zipLabel = false;    // lblZIPFile
    bool pathLabel = false;   // lblPath
    QString guide;            // lblAssistente

    bool operator==(const ArdelView&) const = default;
};

// The refresh table: the state of each control for an Operation value and the three boxes' contents.
ArdelView RefreshFor(int operation, bool mdbFilled, bool zipFilled, bool pathFilled);

// A file chosen or typed for a backup: ".zip" appended unless the name already ends with ".zip" (in
// any case). Empty stays empty (the dialog was cancelled).
QString BackupZipChoice(const QString& chosen);
// A file chosen or typed for a restore: kept only when it ends with ".zip" (in any case); empty means
// "ignore it".
QString RestoreZipChoice(const QString& chosen);

// Whether the ZIP box names an archive that Start may use, typed or chosen alike: for a backup any
// name but the catalogue or a file in its folder (".zip" is added at the start), for a restore a
// name ending with ".zip".
bool ZipBoxValid(int operation, const QString& zipText, const QString& database);

}  // namespace maint
