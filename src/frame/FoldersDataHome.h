#pragma once
// The user's data home on the first start: the user file and the users' folders copied from the
// fresh installation's user part that the program files hold, private to the user (folders 0700,
// files 0600).
// Once the user file is there the data home is the user's alone: an upgrade of the program files
// never overwrites or refills it.

#include <QString>

#include "FoldersLayout.h"

namespace frame {

struct DataHomeResult {
    bool ok = true;
    QString path;    // what could not be made or copied
    QString reason;  // the system's reason
};

// Does nothing when the data is the template itself (a self-contained installation), or when the
// data home already has its user file. Otherwise makes the data home (and any missing parents, 0700), copies
// every user's folder that it lacks (each one whole or not at all), and the user file last, so a start cut
// short finishes the work next time. Nothing is written beside the program files.
DataHomeResult PrepareDataHome(const InstallationLayout& layout);

// What the user reads when the data home cannot be made: the message from the language file, and the
// extra text naming the path and the reason.
QString DataHomeFailureMessage();
QString DataHomeFailureDetail(const DataHomeResult& result);

}  // namespace frame
