#pragma once
// Our report engine: a print job on a project file, driven call by call by the label and list loops
// (PrintRoutines.h). Results are 0 for success and negative for an error or an abort; a table row that
// does not fit on the page gives kRepeatOnNewPage, and the caller starts a new page and prints it again.
//
// A job: startJob → [setOption, optionsDialog] → declarations and print / printFields per item →
// printFieldsEnd (lists) → endJob → previewDisplay → previewDeleteFiles. Declarations made with
// defineVariable / defineField stay until replaced; labels and rows show the contents declared at the
// moment they are printed.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

#include "Declarations.h"
#include "JobUi.h"
#include "PageContent.h"
#include "ReportProject.h"

class QWidget;

namespace report {

class PageSink;
class PreviewDocument;

// Results.
inline constexpr int kOk = 0;
inline constexpr int kErrNoJob = -1;           // the call needs a running job
inline constexpr int kErrJobRunning = -2;      // a job is already running; the call changed nothing
inline constexpr int kErrBadArgument = -3;     // an unknown option, kind or destination
inline constexpr int kErrProject = -10;        // the project file cannot be read (the user saw why)
inline constexpr int kErrNoPrinter = -11;      // output to a printer, and no printer is installed
inline constexpr int kErrOutput = -12;         // the PDF file or the printer refused the pages
inline constexpr int kErrUserAborted = -99;    // Cancel in the progress box
inline constexpr int kRepeatOnNewPage = -998;  // the row did not fit: print() a new page and repeat it

// Destinations of startJob.
inline constexpr int kDestinationPreview = 0x200;
inline constexpr int kDestinationPrinter = 0x1000;  // the printer set for the project
inline constexpr int kDestinationPdf = 0x2000;      // the file given to setPdfFile

// Options of setOption / option.
inline constexpr int kOptionStartPosition = 0;  // labels: first position on the first sheet, 1-based;
                                                // kStartAtFirstPosition (-32768) for the first one
inline constexpr int kOptionFirstPage = 1;      // first page that is output, 1-based
inline constexpr int kOptionLastPage = 6;       // last page that is output; kAllPages for all
inline constexpr int kOptionPageRange = 7;      // 2: the options dialog offers the page range; 0: not
inline constexpr int kOptionCopies = 8;
inline constexpr int kStartAtFirstPosition = -32768;
inline constexpr int kAllPages = 32767;

class ReportEngine {
public:
    // `ui` shows the dialogs; it must outlive the engine.
    explicit ReportEngine(JobUi& ui);
    ~ReportEngine();
    ReportEngine(const ReportEngine&) = delete;
    ReportEngine& operator=(const ReportEngine&) = delete;

    // Declarations.
    int defineVariable(const QString& name, const QString& content);
    int defineVariableExt(const QString& name, const QString& content, quint32 type);
    int defineFieldExt(const QString& name, const QString& content, quint32 type);
    const Declarations& declarations() const { return declarations_; }
    // The declaration slots of table & "." & column for every column, kept for the next call with the
    // same columns: a label run declares the same names for every label, and defineSlot then declares
    // without looking the name up.
    const QVector<int>& declarationSlots(const QString& table, const QStringList& columns);
    void defineSlot(int slot, const QString& content, quint32 type, bool field) {
        declarations_.define(slot, content, type, field);
    }

    // The printer a project prints on, and its settings (copies). An empty name: no printer installed.
    int setPrinterForProject(ProjectKind kind, const QString& projectFile, const QString& printerName,
                             int copies);
    // The file a kDestinationPdf job writes.
    void setPdfFile(const QString& path) { pdfFile_ = path; }
    // The name of what is printed (the card's title, the list's name): the preview's title, the PDF
    // document's title and the proposed PDF file name. Empty: the project file's name.
    void setDocumentName(const QString& name) { documentName_ = name; }

    // Starts a job on a project file. `boxKind` only names the progress box (1 labels, 2 list).
    int startJob(ProjectKind kind, const QString& projectFile, int destination, int boxKind, QWidget* owner,
                 const QString& title);
    // The same with a project already in memory (the designer's preview).
    int startJob(const Project& project, const QString& projectFile, int destination, QWidget* owner,
                 const QString& title);
    bool jobRunning() const { return job_ != nullptr; }
    int previewSetTempPath(const QString& path);
    int setOption(int option, int value);
    int option(int option) const;
    int itemsPerPage() const;   // labels on a sheet
    int itemsPerTable() const;  // table rows on a page
    // Shows the options dialog; 0 when confirmed, kErrUserAborted when cancelled.
    int optionsDialog(QWidget* owner, const QString& text);
    int printerInfo(QString* printer, QString* port) const;
    int setBoxText(const QString& text, int percent);

    // Labels: prints the next label. Lists: starts a new page (the first one, or after a row that did
    // not fit).
    int print();
    // Lists: prints one table row from the declared fields.
    int printFields();
    // Lists: ends the table.
    int printFieldsEnd();
    // Ends the job: the last page goes out, the progress box closes.
    int endJob();
    int previewDisplay(const QString& projectFile, QWidget* owner);
    int previewDeleteFiles(const QString& projectFile);

    JobUi& ui() { return ui_; }
    // Drops a running job without output (a routine that stops on an error).
    void abandonJob();

    // The pages of the last preview job, until previewDeleteFiles.
    std::shared_ptr<PreviewDocument> preview() const { return preview_; }
    // Pages that went out in the last job.
    int pagesPrinted() const { return pagesOut_; }

private:
    struct Job;
    int beginJob(Project project, const QString& projectFile, int destination, QWidget* owner,
                 const QString& title);
    int openSink();
    bool pollCancel();
    void placeObjects(const QVector<ReportObject>& objects, double left, double top, PageContent& page);
    QString expand(const QString& content) const;
    double rowHeight() const;
    void startListPage();
    int closePage();
    int failJob(int code, const QString& message);

    JobUi& ui_;
    Declarations declarations_;
    struct TableSlots {
        QStringList columns;
        QVector<int> indexes;
    };
    QHash<QString, TableSlots> tableSlots_;
    QString printerName_;
    int printerCopies_ = 1;
    QString pdfFile_;
    QString documentName_;
    std::unique_ptr<Job> job_;
    std::shared_ptr<PreviewDocument> preview_;
    int pagesOut_ = 0;
};

}  // namespace report
