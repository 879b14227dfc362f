#pragma once
// What a print job shows the user: the options dialog, the progress box with its Cancel, the
// preview, and messages. The engine talks only to this interface; WidgetJobUi (the windows) is the
// real one, tests give a scripted one, so the engine runs without a display.

#include <QString>
#include <QStringList>
#include <memory>

class QWidget;

namespace report {

class PreviewDocument;

enum class OutputKind { Preview, Printer, PdfFile };

// The choices of the print options dialog.
struct PrintOptions {
    OutputKind output = OutputKind::Preview;
    QString printer;  // the printer's name, for OutputKind::Printer
    QString pdfFile;  // the file, for OutputKind::PdfFile
    int copies = 1;
    int firstPage = 1;
    int lastPage = 0;       // 0: to the last page
    int pages = 0;          // the pages the run is expected to fill, for the dialog's limits; 0 unknown
    bool askOutput = true;  // the dialog offers the preview as an output
};

class JobUi {
public:
    virtual ~JobUi() = default;
    // The options dialog with the run's description text; false when the user cancels.
    virtual bool askOptions(QWidget* owner, const QString& text, PrintOptions& options) = 0;
    // The progress box, from the start of a job to its end.
    virtual void openProgress(QWidget* owner, const QString& title) = 0;
    virtual void setProgress(const QString& text, int percent) = 0;
    // True once the user pressed the progress box's Cancel (pending events are handled first).
    virtual bool cancelRequested() = 0;
    virtual void closeProgress() = 0;
    // Shows the finished pages; returns when the user closes the preview.
    virtual void showPreview(QWidget* owner, const QString& title,
                             std::shared_ptr<PreviewDocument> document) = 0;
    // A project file that cannot be read: `detail` names the file, the line and the fault.
    virtual void showProjectError(QWidget* owner, const QString& detail) = 0;
    // A PDF file or a printer that refused the pages; `detail` names it.
    virtual void showOutputError(QWidget* owner, const QString& detail) = 0;
    // A message that stops the job (a database error), as it stands.
    virtual void showError(QWidget* owner, const QString& message) = 0;
    // "No printer installed": output to a printer was asked for and there is none.
    virtual void showNoPrinter(QWidget* owner) = 0;
};

// The names of the installed printers, the default printer first; empty when there is none.
QStringList InstalledPrinters();

}  // namespace report
