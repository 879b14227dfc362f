#pragma once
// What the user is told when an export could not do its work. The texts come from section MSGERROR
// of the language file; the extra lines name the file or folder and the system's reason.

#include <QString>

#include "HtmlExport.h"

namespace output::html {

struct FailureText {
    QString message;
    QString extra;
};

// The message key of a failed export's status ("errHtmlScrittura", ...); empty for success.
QString FailureKey(ExportResult::Status status);

// The error dialog's texts for a failed export. `windowCaption` is the export window's caption,
// the extra text of errOrigDest.
FailureText ExportFailureText(const ExportResult& result, const QString& windowCaption);

// Shows the error dialog for a failed export; does nothing for a finished one.
void ShowExportFailure(const ExportResult& result, const QString& windowCaption);

}  // namespace output::html
