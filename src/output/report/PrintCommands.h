#pragma once
// The print commands as the application runs them, on the user's print database (filled by the
// browser or the card window just before):
//   - browser, labels:   report::PrintLabels(browser::LabelProjectFile(category), browser);
//   - card window, list: report::PrintList(projectFile, cardWindow);
//   - the designer's preview: report::PreviewProject(project, designer).
// Each opens the print database, runs the loop with the print windows (options, progress, preview)
// and closes everything again before it returns. Database errors are shown in the standard message
// box; the loops show their own messages.

#include <QString>

#include "PrintRoutines.h"
#include "ReportProject.h"

class QWidget;

namespace report {

// One label per card of the print database's `Schede`, to the preview (the options dialog offers a
// PDF file or a printer instead).
// `name` (the list's or the card's name) titles the preview and the PDF and names its file.
PrintOutcome PrintLabels(const QString& projectFile, QWidget* owner, const QString& name = QString());
// The first card of `Schede` with the rows of `Elementi` in the list project's table, to the preview.
PrintOutcome PrintList(const QString& projectFile, QWidget* owner, const QString& name = QString());
// A project being designed, laid out with the print database's rows and shown in the preview.
void PreviewProject(const Project& project, QWidget* owner);

}  // namespace report
