/*
 * Runs one print job at a time, turning a report project into pages for an in-memory preview, a
 * PDF file or a printer. Callers declare variables and fields, start a job from a project file or
 * a ready project, then call print for each label (or to begin a list page) and printFields for
 * each table row, and finish with endJob or abandonJob. All per-run state lives in Job: the page
 * being built, the page number, the label slot or row cursor, and the aborted and failed flags
 * that make later calls return early. Drawing operations collect in Job::page and reach a sink
 * only when a page closes, and the sink is opened on the first page that is output. The preview
 * document outlives its job in preview_ until previewDeleteFiles releases it.
 */
#include "ReportEngine.h"

#include "LayoutCheck.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPrinterInfo>
#include <cmath>

#include "PageSink.h"
#include "ProjectFile.h"
#include "frame/Paths.h"

namespace report {

namespace {

// A name made fit for a file name: the characters file systems refuse become "-".
QString FileNameOf(const QString& name) {
    // Trimming first keeps outer spaces out of the file name; a name that is empty after trimming
    // becomes "report". Example: "  a/b:c " gives "a-b-c".
    QString out = name.trimmed();
    for (QChar& c : out)
        if (QStringLiteral("/\\:*?\"<>|").contains(c) || c.unicode() < 32) c = QLatin1Char('-');
    return out.isEmpty() ? QStringLiteral("report") : out;
}

// Text heights are measured on a device of the PDF writer's resolution, so the layout does not
// depend on the screen.
double LineHeightMm(const FontSpec& spec) {
    // Built once per process; 1200 dots per inch is about 47244 dots per metre.
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dotsPerMetre = int(std::lround(1200 / 0.0254));
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        return image;
    }();
    QFont font(spec.family);
    font.setPointSizeF(spec.size);
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    // lineSpacing is in device dots, so dividing by 1200 dots per inch and multiplying by 25.4
    // gives millimetres: 60 dots give 1.27 mm.
    return QFontMetricsF(font, &device).lineSpacing() * 25.4 / 1200;
}

// The height a text takes when it wraps into lines of `widthMm` (measured as LineHeightMm measures).
double WrappedHeightMm(const FontSpec& spec, const QString& text, double widthMm) {
    // Empty text or no width takes no height, so a wrapping cell that is empty leaves the row at
    // its base height in printFields.
    if (text.isEmpty() || widthMm <= 0) return 0;
    QFont font(spec.family);
    font.setPointSizeF(spec.size);
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dotsPerMetre = int(std::lround(1200 / 0.0254));
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        return image;
    }();
    // About 47.24 dots per millimetre, the same device resolution as LineHeightMm.
    constexpr double kDotsPerMm = 1200 / 25.4;
    const QFontMetricsF fm(font, &device);
    // The 1e7-dot height leaves the box open downwards, so only the width limits the wrapping and
    // the returned height is the wrapped text's full height.
    const QRectF box = fm.boundingRect(QRectF(0, 0, widthMm * kDotsPerMm, 1e7),
                                       int(Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap), text);
    return box.height() / kDotsPerMm;
}

// A picture's content names a stored path (relative to the installation folder) or a full path.
QString PicturePath(const QString& path) {
    if (QFileInfo(path).isAbsolute()) return frame::ResolvePath(path);
    return frame::NativePath(path);
}

// A table cell's text keeps a millimetre from the column's edges, so neighbouring columns never touch.
QRectF CellRect(double x, double y, double width, double height) {
    // Example: a 20 mm column at x = 10 gives a cell at x = 11 that is 18 mm wide; a column
    // narrower than 2 mm gets width 0 instead of a negative one.
    constexpr double kCellGap = 1;
    return QRectF(x + kCellGap, y, std::max(0.0, width - 2 * kCellGap), height);
}

}  // namespace

// State of one running job, made in beginJob and destroyed by endJob or abandonJob; job_ being
// non-null is what marks a job as running.
struct ReportEngine::Job {
    Project project;
    QString file;
    QString title;
    int destination = kDestinationPreview;
    QWidget* owner = nullptr;
    PrintOptions options;
    // One-based label slot where the first sheet starts.
    int startPosition = 1;
    int pageRange = 0;

    std::unique_ptr<PageSink> device;          // PDF file or printer
    std::shared_ptr<PreviewDocument> preview;  // or the preview
    // Points into device or preview, whichever openSink made; null until the first output page is
    // closed.
    PageSink* sink = nullptr;

    PageContent page;
    bool pageOpen = false;
    int pageNumber = 0;
    int labelIndex = 0;  // position of the next label on the sheet
    double cursorY = 0;  // lists: top of the next row
    int rowsOnPage = 0;
    double rowHeight = 0;
    bool aborted = false;
    bool failed = false;

    // lastPage 0 means no upper bound. Example: firstPage 2, lastPage 0 skips page 1 and outputs
    // every later page; skipped pages still count, so page numbers match a full run.
    bool pageWanted() const {
        return pageNumber >= options.firstPage && (options.lastPage <= 0 || pageNumber <= options.lastPage);
    }
    bool isList() const { return project.kind == ProjectKind::List; }
};

ReportEngine::ReportEngine(JobUi& ui) : ui_(ui) {}
ReportEngine::~ReportEngine() {
    // A job still running when the engine goes away leaves its progress window open, so it is
    // closed here.
    if (job_) ui_.closeProgress();
}

// ---- declarations ------------------------------------------------------------------------------

int ReportEngine::defineVariable(const QString& name, const QString& content) {
    return defineVariableExt(name, content, kTypeText);
}

// Variables and fields share one declaration store and differ only in the last flag passed to
// define.
int ReportEngine::defineVariableExt(const QString& name, const QString& content, quint32 type) {
    if (name.isEmpty()) return kErrBadArgument;
    declarations_.define(name, content, type, false);
    return kOk;
}

int ReportEngine::defineFieldExt(const QString& name, const QString& content, quint32 type) {
    if (name.isEmpty()) return kErrBadArgument;
    declarations_.define(name, content, type, true);
    return kOk;
}

const QVector<int>& ReportEngine::declarationSlots(const QString& table, const QStringList& columns) {
    // Slots are cached per table and looked up again only when the column list changes. Example:
    // table "T" with columns a and b maps to the slots of "T.a" and "T.b".
    TableSlots& t = tableSlots_[table];
    if (t.columns != columns || t.indexes.size() != columns.size()) {
        t.columns = columns;
        t.indexes.clear();
        for (const QString& c : columns) t.indexes << declarations_.slot(table + QLatin1Char('.') + c);
    }
    return t.indexes;
}

int ReportEngine::setPrinterForProject(ProjectKind, const QString&, const QString& printerName, int copies) {
    printerName_ = printerName;
    // Only the printer name and copy count are kept, for the next job; a copy count below 1
    // becomes 1.
    printerCopies_ = std::max(1, copies);
    return kOk;
}

// ---- the job -----------------------------------------------------------------------------------

int ReportEngine::startJob(ProjectKind kind, const QString& projectFile, int destination, int, QWidget* owner,
                           const QString& title) {
    // A second job cannot start while one is running.
    if (job_) return kErrJobRunning;
    ProjectReadResult read = ReadProject(projectFile);
    if (!read.ok()) {
        ui_.showProjectError(owner, read.error.text());
        return kErrProject;
    }
    if (read.project->kind != kind) {
        ui_.showProjectError(owner,
                             ProjectError{projectFile, 0,
                                          kind == ProjectKind::Label
                                              ? QStringLiteral("this is a list project, not a label project")
                                              : QStringLiteral("this is a label project, not a list project")}
                                 .text());
        return kErrProject;
    }
    return beginJob(std::move(*read.project), projectFile, destination, owner, title);
}

int ReportEngine::startJob(const Project& project, const QString& projectFile, int destination,
                           QWidget* owner, const QString& title) {
    if (job_) return kErrJobRunning;
    return beginJob(project, projectFile, destination, owner, title);
}

int ReportEngine::beginJob(Project project, const QString& projectFile, int destination, QWidget* owner,
                           const QString& title) {
    // A layout that runs off its paper would drop labels, columns or objects: it is not printed.
    if (const QString problem = LayoutProblem(project); !problem.isEmpty()) {
        ui_.showError(owner, problem);
        return kErrProject;
    }
    // The job goes into job_ only after the destination checks, so a rejected destination leaves
    // no job running.
    auto job = std::make_unique<Job>();
    job->project = std::move(project);
    job->file = projectFile;
    job->title = documentName_.isEmpty() ? title : documentName_;
    job->destination = destination;
    job->owner = owner;
    job->options.copies = printerCopies_;
    // Default PDF path in the home folder, named after the document name or the project's base
    // name: "labels.lst" gives labels.pdf. A PDF destination replaces it with pdfFile_.
    job->options.pdfFile = QDir::home().filePath(
        FileNameOf(documentName_.isEmpty() ? QFileInfo(projectFile).completeBaseName() : documentName_) +
        QStringLiteral(".pdf"));
    switch (destination) {
        case kDestinationPreview:
            job->options.output = OutputKind::Preview;
            break;
        case kDestinationPrinter:
            // A printer destination needs a printer set earlier with setPrinterForProject.
            if (printerName_.isEmpty()) return kErrNoPrinter;
            job->options.output = OutputKind::Printer;
            job->options.printer = printerName_;
            break;
        case kDestinationPdf:
            if (pdfFile_.isEmpty()) return kErrBadArgument;
            job->options.output = OutputKind::PdfFile;
            job->options.pdfFile = pdfFile_;
            break;
        default:
            return kErrBadArgument;
    }
    job->options.printer = job->options.printer.isEmpty() ? printerName_ : job->options.printer;
    if (job->isList()) {
        const TableSpec& t = job->project.table;
        // A list row is one text line plus padding above and below: a 4.2 mm line with 0.5 mm
        // padding gives 5.2 mm.
        job->rowHeight = LineHeightMm(t.font) + 2 * t.rowPadding;
    }
    job_ = std::move(job);
    // The previous job's preview is dropped and the page count starts again.
    preview_.reset();
    pagesOut_ = 0;
    // Progress title: the document name, else the given title, else the project file's name.
    ui_.openProgress(owner, !documentName_.isEmpty() ? documentName_
                            : title.isEmpty()        ? QFileInfo(projectFile).fileName()
                                                     : title);
    return kOk;
}

int ReportEngine::previewSetTempPath(const QString&) {
    // Preview pages are kept in memory, never in files.
    return kOk;
}

int ReportEngine::setOption(int opt, int value) {
    if (!job_) return kErrNoJob;
    PrintOptions& o = job_->options;
    switch (opt) {
        case kOptionStartPosition:
            // Out-of-range slots fall back to 1. Example: a 24-label sheet given 30 starts at slot
            // 1; max(1, …) still admits slot 1 when the sheet holds no labels.
            job_->startPosition = value == kStartAtFirstPosition ? 1 : value;
            if (job_->startPosition < 1 || job_->startPosition > std::max(1, job_->project.labelsPerPage()))
                job_->startPosition = 1;
            return kOk;
        case kOptionFirstPage:
            o.firstPage = std::max(1, value);
            return kOk;
        case kOptionLastPage:
            // "All pages" is stored as 0; option() turns 0 back into kAllPages.
            o.lastPage = value == kAllPages ? 0 : std::max(0, value);
            return kOk;
        case kOptionPageRange:
            job_->pageRange = value;
            return kOk;
        case kOptionCopies:
            o.copies = std::max(1, value);
            return kOk;
    }
    return kErrBadArgument;
}

int ReportEngine::option(int opt) const {
    if (!job_) return kErrNoJob;
    const PrintOptions& o = job_->options;
    switch (opt) {
        case kOptionStartPosition:
            return job_->startPosition;
        case kOptionFirstPage:
            return o.firstPage;
        case kOptionLastPage:
            return o.lastPage <= 0 ? kAllPages : o.lastPage;
        case kOptionPageRange:
            return job_->pageRange;
        case kOptionCopies:
            return o.copies;
    }
    return kErrBadArgument;
}

double ReportEngine::rowHeight() const {
    return job_ ? job_->rowHeight : 0;
}

int ReportEngine::itemsPerPage() const {
    if (!job_) return kErrNoJob;
    if (job_->isList()) return itemsPerTable();
    return job_->project.labelsPerPage();
}

int ReportEngine::itemsPerTable() const {
    if (!job_) return kErrNoJob;
    if (!job_->isList()) return 0;
    const Project& p = job_->project;
    const double top = p.page.top + p.table.top + job_->rowHeight;  // below the header row
    const double bottom = p.page.height - p.page.bottom - p.footerHeight;
    // Counts rows at the base height between the header row's bottom and the footer band's top;
    // 1e-9 keeps an exact fit from rounding down a row. Example: bottom 272, top 35, row 5 gives
    // 47.4, so 47. Wrapped rows are taller, so a page can hold fewer.
    return std::max(1, int(std::floor((bottom - top) / job_->rowHeight + 1e-9)));
}

int ReportEngine::optionsDialog(QWidget* owner, const QString& text) {
    if (!job_) return kErrNoJob;
    // The dialog edits a copy, so cancelling leaves the job's options as they were; askOutput lets
    // it change the output kind.
    PrintOptions chosen = job_->options;
    chosen.askOutput = true;
    if (!ui_.askOptions(owner, text, chosen)) return kErrUserAborted;
    // Choosing a printer with no name is refused and the old options stay.
    if (chosen.output == OutputKind::Printer && chosen.printer.isEmpty()) return kErrNoPrinter;
    job_->options = chosen;
    return kOk;
}

int ReportEngine::printerInfo(QString* printer, QString* port) const {
    if (!job_) return kErrNoJob;
    const PrintOptions& o = job_->options;
    switch (o.output) {
        case OutputKind::PdfFile:
            if (printer) *printer = QStringLiteral("PDF");
            if (port) *port = o.pdfFile;
            break;
        case OutputKind::Printer:
        case OutputKind::Preview:
            if (printer) *printer = o.printer;
            if (port)
                *port = o.printer.isEmpty() ? QString() : QPrinterInfo::printerInfo(o.printer).location();
            break;
    }
    return kOk;
}

int ReportEngine::setBoxText(const QString& text, int percent) {
    if (!job_) return kErrNoJob;
    ui_.setProgress(text, std::clamp(percent, 0, 100));
    return kOk;
}

bool ReportEngine::pollCancel() {
    // Requires a running job; once cancelled the job stays aborted and no longer asks the UI.
    if (!job_->aborted && ui_.cancelRequested()) job_->aborted = true;
    return job_->aborted;
}

int ReportEngine::failJob(int code, const QString& message) {
    // Setting both flags makes later print calls return early and keeps endJob from closing the
    // page again.
    job_->failed = true;
    job_->aborted = true;
    ui_.showOutputError(job_->owner, message);
    return code;
}

int ReportEngine::openSink() {
    Job& j = *job_;
    // The sink opens once per job; later calls return at once.
    if (j.sink) return kOk;
    switch (j.options.output) {
        case OutputKind::Preview:
            j.preview = std::make_shared<PreviewDocument>(j.project.page);
            // The preview document is itself the sink, so no device is made.
            j.sink = j.preview.get();
            return kOk;
        case OutputKind::PdfFile:
            j.device = DeviceSink::pdf(j.options.pdfFile, j.project.page, j.title);
            break;
        case OutputKind::Printer:
            // closePage turns this code into a failed job and reports the missing printer.
            if (j.options.printer.isEmpty()) return kErrNoPrinter;
            j.device = DeviceSink::printer(j.options.printer, j.options.copies, j.project.page, j.title);
            break;
    }
    j.sink = j.device.get();
    return kOk;
}

QString ReportEngine::expand(const QString& content) const {
    return ExpandContent(content, [this](const QString& name) {
        // Only a name of exactly four letters matching "Page" in any case gives the current page
        // number; every other name comes from the declarations.
        if (name.size() == 4 && name.compare(QLatin1String("Page"), Qt::CaseInsensitive) == 0)
            return QString::number(job_ ? job_->pageNumber : 0);
        return declarations_.content(name);
    });
}

void ReportEngine::placeObjects(const QVector<ReportObject>& objects, double left, double top,
                                PageContent& page) {
    // Each object is placed relative to the given origin: a label's corner or the page margins.
    for (const ReportObject& o : objects) {
        DrawOp op;
        op.kind = o.kind;
        op.rect = QRectF(left + o.x, top + o.y, o.width, o.height);
        op.font = o.font;
        op.align = o.align;
        op.wrap = o.wrap;
        op.thickness = o.thickness;
        if (o.kind == ObjectKind::Text) {
            op.text = expand(o.content);
            // Text that expands to nothing, and a picture with no path, add no operation.
            if (op.text.isEmpty()) continue;
        } else if (o.kind == ObjectKind::Picture) {
            const QString path = expand(o.content).trimmed();
            if (path.isEmpty()) continue;
            op.text = PicturePath(path);
        }
        page.ops.push_back(std::move(op));
    }
}

int ReportEngine::closePage() {
    Job& j = *job_;
    if (!j.pageOpen) return kOk;
    // The page counts as closed before the range check, so an unwanted page is dropped here
    // without opening the sink.
    j.pageOpen = false;
    const Project& p = j.project;
    if (!j.pageWanted()) return kOk;
    if (j.isList())
        placeObjects(p.footer, p.page.left, p.page.height - p.page.bottom - p.footerHeight, j.page);
    const int opened = openSink();
    if (opened == kErrNoPrinter) {
        j.failed = j.aborted = true;
        ui_.showNoPrinter(j.owner);
        return kErrNoPrinter;
    }
    // A sink that refuses the page ends the job with the sink's own message.
    if (!j.sink->addPage(j.page)) return failJob(kErrOutput, j.sink->error());
    ++pagesOut_;
    return kOk;
}

// ---- labels and list pages ---------------------------------------------------------------------

int ReportEngine::print() {
    if (!job_) return kErrNoJob;
    Job& j = *job_;
    if (j.failed) return kErrOutput;
    if (pollCancel()) return kErrUserAborted;
    const Project& p = j.project;

    if (j.isList()) {
        // Keeps repeated calls from emitting blank list pages.
        if (j.pageOpen && j.rowsOnPage == 0) return kOk;  // the page just started is still empty
        const int closed = closePage();
        if (closed < 0) return closed;
        startListPage();
        return kOk;
    }

    if (!j.pageOpen) {
        j.pageOpen = true;
        ++j.pageNumber;
        j.page.number = j.pageNumber;
        j.page.ops.clear();
        // Only the first sheet starts at startPosition: position 5 gives index 4, leaving four
        // slots blank.
        j.labelIndex = j.pageNumber == 1 ? j.startPosition - 1 : 0;
    }
    if (j.pageWanted()) {
        const LabelLayout& l = p.label;
        // Labels fill row by row: with 3 columns, index 4 is column 1 of row 1.
        const int column = j.labelIndex % l.columns;
        const int row = j.labelIndex / l.columns;
        placeObjects(p.objects, l.left + column * (l.width + l.hgap), l.top + row * (l.height + l.vgap),
                     j.page);
    }
    // A full sheet is closed now; the next call opens a new one.
    if (++j.labelIndex >= p.labelsPerPage()) return closePage();
    return kOk;
}

void ReportEngine::startListPage() {
    // Callers close the previous page before calling this.
    Job& j = *job_;
    const Project& p = j.project;
    j.pageOpen = true;
    ++j.pageNumber;
    j.page.number = j.pageNumber;
    j.page.ops.clear();
    j.rowsOnPage = 0;
    // Page-level objects sit at the page margins, above the table.
    placeObjects(p.objects, p.page.left, p.page.top, j.page);

    // The table's header row, repeated on every page.
    const TableSpec& t = p.table;
    const double top = p.page.top + t.top;
    double x = p.page.left;
    FontSpec headerFont = t.font;
    // The header is bold when the table font is bold or headerBold is set.
    headerFont.bold = headerFont.bold || t.headerBold;
    for (const TableColumn& c : t.columns) {
        DrawOp op;
        op.rect = CellRect(x, top + t.rowPadding, c.width, j.rowHeight - 2 * t.rowPadding);
        op.text = c.header;
        op.font = headerFont;
        op.align = c.align;
        if (!op.text.isEmpty()) j.page.ops.push_back(op);
        x += c.width;
    }
    // The first data row starts just below the header row.
    j.cursorY = top + j.rowHeight;
    if (t.rules) {
        DrawOp rule;
        rule.kind = ObjectKind::Line;
        rule.rect = QRectF(p.page.left, j.cursorY, x - p.page.left, 0);
        // The header rule is 0.3 thick and row rules 0.1, so the header stands out.
        rule.thickness = 0.3;
        j.page.ops.push_back(rule);
    }
}

int ReportEngine::printFields() {
    if (!job_) return kErrNoJob;
    Job& j = *job_;
    if (j.failed) return kErrOutput;
    if (pollCancel()) return kErrUserAborted;
    if (!j.isList()) return kErrBadArgument;
    // With no page open the caller is told to start one with print and then send the row again.
    if (!j.pageOpen) return kRepeatOnNewPage;
    const Project& p = j.project;
    const TableSpec& t = p.table;
    // When the table has an element kind, a row prints only if that declaration's content reads as
    // the same number; a skipped row returns kOk without moving the cursor.
    if (t.elementKind != 0 &&
        declarations_.content(QStringLiteral("Elementi.IDTipo")).toInt() != t.elementKind)
        return kOk;
    const double bottom = p.page.height - p.page.bottom - p.footerHeight;
    // The cells' texts; a column that wraps makes its row as tall as its lines need.
    QStringList texts;
    double rowHeight = j.rowHeight;
    for (const TableColumn& c : t.columns) {
        texts << expand(c.content);
        if (c.wrap)
            rowHeight = std::max(
                rowHeight,
                WrappedHeightMm(t.font, texts.last(), CellRect(0, 0, c.width, 0).width()) + 2 * t.rowPadding);
    }
    // A row moves to the next page whole. It always goes on an empty page, even when it is taller
    // than the table, so a run never loops.
    if (j.rowsOnPage > 0 && j.cursorY + rowHeight > bottom + 1e-6) return kRepeatOnNewPage;
    // Rows on unwanted pages still move the cursor and count, so page breaks fall where a full run
    // puts them.
    if (j.pageWanted()) {
        double x = p.page.left;
        for (qsizetype i = 0; i < t.columns.size(); ++i) {
            const TableColumn& c = t.columns[i];
            DrawOp op;
            op.rect = CellRect(x, j.cursorY + t.rowPadding, c.width, rowHeight - 2 * t.rowPadding);
            op.text = texts[i];
            op.font = t.font;
            op.align = c.align;
            op.wrap = c.wrap;
            if (!op.text.isEmpty()) j.page.ops.push_back(std::move(op));
            x += c.width;
        }
        if (t.rules) {
            DrawOp rule;
            rule.kind = ObjectKind::Line;
            rule.rect = QRectF(p.page.left, j.cursorY + rowHeight, x - p.page.left, 0);
            rule.thickness = 0.1;
            j.page.ops.push_back(rule);
        }
    }
    j.cursorY += rowHeight;
    ++j.rowsOnPage;
    return kOk;
}

int ReportEngine::printFieldsEnd() {
    if (!job_) return kErrNoJob;
    if (job_->failed) return kErrOutput;
    // Only the job's state is checked here.
    if (pollCancel()) return kErrUserAborted;
    // The footer band is always kept free, so the table's end never needs another page.
    return kOk;
}

int ReportEngine::endJob() {
    if (!job_) return kErrNoJob;
    int result = kOk;
    // An aborted or failed job's open page is dropped rather than output.
    if (!job_->aborted && !job_->failed) result = closePage();
    Job& job = *job_;
    if (!job.failed) {
        if (!job.sink) {
            // Nothing printed: still an empty document, so a PDF file is always written.
            if (!job.aborted && openSink() == kOk && job.sink && !job.sink->finish())
                result = failJob(kErrOutput, job.sink->error());
        } else if (!job.sink->finish()) {
            result = failJob(kErrOutput, job.sink->error());
        }
    }
    // Kept after the job ends so previewDisplay can show it; null for printer and PDF jobs.
    preview_ = job.preview;
    ui_.closeProgress();
    job_.reset();
    return result;
}

void ReportEngine::abandonJob() {
    // Drops the job without closing its page or finishing its sink; preview_ keeps whatever the
    // last finished job left.
    if (!job_) return;
    job_.reset();
    ui_.closeProgress();
}

int ReportEngine::previewDisplay(const QString& projectFile, QWidget* owner) {
    if (!preview_) return kOk;  // the job went to a printer or a file
    ui_.showPreview(owner, documentName_.isEmpty() ? QFileInfo(projectFile).fileName() : documentName_,
                    preview_);
    return kOk;
}

int ReportEngine::previewDeleteFiles(const QString&) {
    // The preview is held in memory, so releasing it is all that is needed.
    preview_.reset();
    return kOk;
}

}  // namespace report
