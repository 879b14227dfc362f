/*
 * Shows the pages of a PreviewDocument one at a time in a modal window, and prints or exports
 * them. frmPreview holds the shared document, the 0-based page and the zoom; paging and zoom
 * change those and call refresh, which updates the labels and buttons and hands all three to
 * PreviewPageView. The view sizes itself from the paper and the zoom and paints the page with its
 * PagePainter. Printing and PDF export send pages to a DeviceSink.
 */
#include "frmPreview.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <array>

#include "PageSink.h"
#include "PrintRoutines.h"
#include "WidgetJobUi.h"
#include "frame/Folders.h"
#include "frame/Ini.h"
#include "frame/Language.h"
#include "frmPrintOptions.h"
#include "ui/Chrome.h"
#include "ui/Icons.h"
#include "ui/Theme.h"

namespace report {

namespace {

// The proposed PDF file name: the document's name with the characters file names refuse made "-".
QString PdfFileName(const QString& title) {
    QString name = title.trimmed();
    for (QChar& c : name)
        if (QStringLiteral("/\\:*?\"<>|").contains(c) || c.unicode() < 32) c = QLatin1Char('-');
    return (name.isEmpty() ? QStringLiteral("report") : name) + QStringLiteral(".pdf");
}

}  // namespace

namespace {

constexpr std::array<double, 8> kZooms = {0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0};
constexpr int kMargin = 12;  // grey around the paper

}  // namespace

PreviewPageView::PreviewPageView(QWidget* parent) : QWidget(parent) {
    setObjectName("picPage");
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// The view keeps a raw pointer; frmPreview's shared_ptr keeps the document alive. Width is paper
// width / 25.4 × DPI × zoom plus the margin each side: 210 at 96 DPI and zoom 0.75 gives 595 + 24
// = 619 pixels.
void PreviewPageView::showPage(const PreviewDocument* document, int index, double zoom) {
    document_ = document;
    index_ = index;
    zoom_ = zoom;
    const double dpi = logicalDpiX() * zoom;
    const PageSetup paper = document ? document->paper() : PageSetup();
    setFixedSize(int(paper.width / 25.4 * dpi) + 2 * kMargin, int(paper.height / 25.4 * dpi) + 2 * kMargin);
    update();
}

// The paper and its shadow appear whenever there is a document, but content only for an index
// within its pages. Translating and clipping to the paper let the page draw in paper coordinates
// without spilling onto the grey.
void PreviewPageView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), ui::kWindowGrey);
    if (!document_) return;
    const QRect paper = rect().adjusted(kMargin, kMargin, -kMargin, -kMargin);
    p.fillRect(paper.translated(3, 3), QColor(64, 64, 64));  // shadow
    p.fillRect(paper, Qt::white);
    if (index_ < 0 || index_ >= document_->pageCount()) return;
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.translate(paper.topLeft());
    p.setClipRect(QRect(QPoint(0, 0), paper.size()));
    painter_.paint(p, document_->page(index_), logicalDpiY() * zoom_);
}

frmPreview::frmPreview(QWidget* parent) : SkinnedWindow("frmPreview", QSize(900, 700), parent) {
    ui::MakeTitleLabel(this, QStringLiteral("Preview"), QRect(8, 4, 884, 13));
    btnFirst_ = new ui::ImageButton(this, "First", "first48", QRect(12, 26, 48, 48));
    btnPrevious_ = new ui::ImageButton(this, "Previous", "previous48", QRect(64, 26, 48, 48));
    lblPagina_ = ui::MakeLabel(this, "lblPagina", QStringLiteral("0/0"), QPoint(118, 44));
    lblPagina_->setObjectName("lblPagina");
    lblPagina_->setGeometry(116, 42, 64, 16);
    lblPagina_->setAlignment(Qt::AlignCenter);
    btnNext_ = new ui::ImageButton(this, "Next", "next48", QRect(184, 26, 48, 48));
    btnLast_ = new ui::ImageButton(this, "Last", "last48", QRect(236, 26, 48, 48));
    btnZoomOut_ = new ui::ImageButton(this, "ZoomOut", "spindown", QRect(312, 40, 21, 21));
    lblZoom_ = ui::MakeLabel(this, "lblZoom", QStringLiteral("75%"), QPoint(338, 44));
    lblZoom_->setObjectName("lblZoom");
    lblZoom_->setGeometry(336, 42, 48, 16);
    lblZoom_->setAlignment(Qt::AlignCenter);
    btnZoomIn_ = new ui::ImageButton(this, "ZoomIn", "spinup", QRect(388, 40, 21, 21));
    btnPrint_ = new ui::ImageButton(this, "Print", "print48", QRect(728, 26, 48, 48));
    btnPdf_ = new ui::ImageButton(this, "Pdf", "save48", QRect(780, 26, 48, 48));
    btnClose_ = new ui::ImageButton(this, "Close", "close48", QRect(840, 26, 48, 48));

    // Not resizable, so the view keeps the size showPage fixes and the area scrolls around a page
    // larger than it.
    area_ = new QScrollArea(this);
    area_->setObjectName("picPages");
    area_->setGeometry(12, 82, 876, 606);
    area_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    area_->setFrameShape(QFrame::NoFrame);
    area_->setStyleSheet("QScrollArea { background: rgb(128, 128, 128); }");
    view_ = new PreviewPageView;
    area_->setWidget(view_);
    area_->setWidgetResizable(false);

    // Out-of-range requests from these buttons are clamped or ignored by setPage.
    connect(btnFirst_, &ui::ImageButton::pressed, this, [this] { setPage(0); });
    connect(btnPrevious_, &ui::ImageButton::pressed, this, [this] { setPage(page_ - 1); });
    connect(btnNext_, &ui::ImageButton::pressed, this, [this] { setPage(page_ + 1); });
    connect(btnLast_, &ui::ImageButton::pressed, this,
            [this] { setPage(document_ ? document_->pageCount() - 1 : 0); });
    connect(btnZoomIn_, &ui::ImageButton::pressed, this, &frmPreview::zoomIn);
    connect(btnZoomOut_, &ui::ImageButton::pressed, this, &frmPreview::zoomOut);
    connect(btnPrint_, &ui::ImageButton::pressed, this, &frmPreview::printPages);
    connect(btnPdf_, &ui::ImageButton::pressed, this, &frmPreview::saveAsPdf);
    connect(btnClose_, &ui::ImageButton::pressed, this, [this] { accept(); });
}

// The page goes back to the first but the zoom is kept; a given title is appended to the title
// label as loaded from the captions.
void frmPreview::sbInit(std::shared_ptr<PreviewDocument> document, const QString& title) {
    document_ = std::move(document);
    title_ = title;
    frame::sbLoadCaptions(this, QStringLiteral("PREVIEW"), QString());
    frame::sbLoadToolTips(this, QStringLiteral("BTNPREVIEW"), QString());
    if (QLabel* t = findChild<QLabel*>("lblFrmTitle"); t && !title.isEmpty())
        t->setText(t->text() + QStringLiteral(" - ") + title);
    ui::sbPaintSkin(this);
    ui::sbSetIcons(this);
    page_ = 0;
    refresh();
}

void frmPreview::setPage(int page) {
    // The early return also keeps std::clamp from a high bound of -1; with 5 pages, setPage(7)
    // shows page 4 (the fifth). Each change scrolls back to the top of the page.
    if (!document_ || document_->pageCount() == 0) return;
    page_ = std::clamp(page, 0, document_->pageCount() - 1);
    refresh();
    area_->verticalScrollBar()->setValue(0);
}

void frmPreview::setZoom(double zoom) {
    zoom_ = zoom;
    refresh();
}

void frmPreview::zoomIn() {
    // The tolerance keeps rounding from choosing the step already shown: from 0.75, zoomIn picks
    // 1.0 and zoomOut 0.5; past either end of kZooms nothing changes.
    for (double z : kZooms)
        if (z > zoom_ + 1e-9) return setZoom(z);
}

void frmPreview::zoomOut() {
    for (auto it = kZooms.rbegin(); it != kZooms.rend(); ++it)
        if (*it < zoom_ - 1e-9) return setZoom(*it);
}

// Page 2 of 5 reads "3/5", no pages "0/0", zoom 0.75 "75%"; Print and PDF need at least one page.
void frmPreview::refresh() {
    const int pages = document_ ? document_->pageCount() : 0;
    lblPagina_->setText(QStringLiteral("%1/%2").arg(pages ? page_ + 1 : 0).arg(pages));
    lblZoom_->setText(QStringLiteral("%1%").arg(int(std::lround(zoom_ * 100))));
    view_->showPage(document_.get(), page_, zoom_);
    btnFirst_->setEnabled(page_ > 0);
    btnPrevious_->setEnabled(page_ > 0);
    btnNext_->setEnabled(page_ + 1 < pages);
    btnLast_->setEnabled(page_ + 1 < pages);
    btnZoomOut_->setEnabled(zoom_ > kZooms.front() + 1e-9);
    btnZoomIn_->setEnabled(zoom_ < kZooms.back() - 1e-9);
    btnPrint_->setEnabled(pages > 0);
    btnPdf_->setEnabled(pages > 0);
    ui::RefreshButtons(this);
}

// The dialog starts on the first installed printer with the whole page count and may change
// printer, copies, range or choose a PDF file; the sink follows its choice. Cancel prints nothing;
// a failed send shows the sink's error.
void frmPreview::printPages() {
    if (!document_) return;
    const QStringList printers = InstalledPrinters();
    if (printers.isEmpty()) {
        ShowNoPrinterMessage(this);
        return;
    }
    PrintOptions options;
    options.output = OutputKind::Printer;
    options.printer = printers.first();
    options.askOutput = false;
    options.pages = document_->pageCount();
    frmPrintOptions dialog(this);
    dialog.sbInit(options, title_);
    if (dialog.exec() != QDialog::Accepted) return;
    options = dialog.options();
    std::unique_ptr<DeviceSink> sink =
        options.output == OutputKind::Printer
            ? DeviceSink::printer(options.printer, options.copies, document_->paper(), title_)
            : DeviceSink::pdf(options.pdfFile, document_->paper(), title_);
    if (!document_->sendTo(*sink, options.firstPage, options.lastPage)) ShowOutputError(this, sink->error());
}

// The dialog's caption comes from the language file. Cancel writes nothing; ".pdf" is added unless
// the name already ends with it in any case, so "stock" becomes "stock.pdf" and "stock.PDF" stays.
void frmPreview::saveAsPdf() {
    if (!document_) return;
    const QString caption = frame::GetINI(QStringLiteral("PRINTOPTIONS"), QStringLiteral("lblFile"),
                                          QStringLiteral("PDF file"), frame::folders().languageFile);
    QString file = QFileDialog::getSaveFileName(this, caption, QDir::home().filePath(PdfFileName(title_)),
                                                QStringLiteral("PDF (*.pdf)"));
    if (file.isEmpty()) return;
    if (!file.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) file += QLatin1String(".pdf");
    auto sink = DeviceSink::pdf(file, document_->paper(), title_);
    if (!document_->sendTo(*sink, 1, 0)) ShowOutputError(this, sink->error());
}

// Escape, Return and Enter close like Close; paging keys go through setPage, which clamps them;
// false passes other keys on.
bool frmPreview::previewKey(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Escape:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            accept();
            return true;
        case Qt::Key_PageDown:
            setPage(page_ + 1);
            return true;
        case Qt::Key_PageUp:
            setPage(page_ - 1);
            return true;
        case Qt::Key_Home:
            setPage(0);
            return true;
        case Qt::Key_End:
            setPage(document_ ? document_->pageCount() - 1 : 0);
            return true;
        case Qt::Key_Plus:
            zoomIn();
            return true;
        case Qt::Key_Minus:
            zoomOut();
            return true;
        default:
            return false;
    }
}

// Accepting both the event and the dialog ends exec with Accepted however the window is closed.
void frmPreview::closeEvent(QCloseEvent* event) {
    event->accept();
    accept();
}

}  // namespace report
