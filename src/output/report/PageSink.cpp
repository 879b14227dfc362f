/*
 * Builds the PDF and printer outputs and feeds pages to them. Each factory sets up a paged device
 * with the project's paper and reads its resolution. The DeviceSink then opens one QPainter on the
 * first addPage, asks the device for a new page on each later one, and ends the painter in finish.
 * The first failure is latched in failed_, so every later call returns false and keeps that first
 * error. PreviewDocument::sendTo replays stored pages through any sink, and InstalledPrinters
 * lists printer names with the default first.
 */
#include "PageSink.h"

#include "JobUi.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

namespace report {

namespace {

QPageLayout LayoutFor(const PageSetup& page) {
    // ExactMatch keeps the project's width and height as given instead of snapping to a nearby
    // standard paper size. The layout is portrait because width and height already say which side
    // is which.
    const QPageSize size(QSizeF(page.width, page.height), QPageSize::Millimeter, QString(),
                         QPageSize::ExactMatch);
    // The project places everything from the paper's corner; the device adds no margins of its own.
    return QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

}  // namespace

std::unique_ptr<DeviceSink> DeviceSink::pdf(const QString& path, const PageSetup& page,
                                            const QString& title) {
    auto writer = std::make_unique<QPdfWriter>(path);
    writer->setTitle(title);
    writer->setCreator(QStringLiteral("Trovex2"));
    writer->setPageLayout(LayoutFor(page));
    const double dpi = writer->resolution();
    return std::unique_ptr<DeviceSink>(new DeviceSink(std::move(writer), dpi, path));
}

std::unique_ptr<DeviceSink> DeviceSink::printer(const QString& name, int copies, const PageSetup& page,
                                                const QString& title) {
    // HighResolution puts the painter's coordinates in the printer's own resolution, which dpi_
    // then carries to the page painter.
    auto printer = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(name), QPrinter::HighResolution);
    printer->setDocName(title);
    // A count of zero or less still prints once.
    printer->setCopyCount(std::max(1, copies));
    // Full page puts the painter's origin at the paper's corner, to match the zero margins of the
    // layout.
    printer->setFullPage(true);
    printer->setPageLayout(LayoutFor(page));
    const double dpi = printer->resolution();
    return std::unique_ptr<DeviceSink>(new DeviceSink(std::move(printer), dpi, name));
}

DeviceSink::DeviceSink(std::unique_ptr<QPagedPaintDevice> device, double dpi, QString target)
    : device_(std::move(device)), dpi_(dpi), target_(std::move(target)) {}

DeviceSink::~DeviceSink() {
    // Ends a document that was left open because finish was never reached.
    if (painter_ && painter_->isActive()) painter_->end();
}

bool DeviceSink::addPage(const PageContent& page) {
    if (failed_) return false;
    if (!painter_) {
        painter_ = std::make_unique<QPainter>();
        // begin opens the device and already starts its first page, so only later pages call
        // newPage.
        if (!painter_->begin(device_.get())) {
            failed_ = true;
            error_ = QStringLiteral("%1: cannot be opened for writing").arg(target_);
            return false;
        }
        painter_->setRenderHint(QPainter::Antialiasing);
    } else if (!device_->newPage()) {
        failed_ = true;
        error_ = QStringLiteral("%1: refused a new page").arg(target_);
        return false;
    }
    pagePainter_.paint(*painter_, page, dpi_);
    ++pages_;
    return true;
}

bool DeviceSink::finish() {
    if (failed_) return false;
    if (!painter_) {
        // A run without pages still leaves a valid, empty document.
        painter_ = std::make_unique<QPainter>();
        if (!painter_->begin(device_.get())) {
            failed_ = true;
            error_ = QStringLiteral("%1: cannot be opened for writing").arg(target_);
            return false;
        }
    }
    // end writes out the PDF file or completes the print job, so a failure here is the last one
    // that can be reported.
    if (!painter_->end()) {
        failed_ = true;
        error_ = QStringLiteral("%1: could not be completed").arg(target_);
        return false;
    }
    return true;
}

QStringList InstalledPrinters() {
    QStringList names = QPrinterInfo::availablePrinterNames();
    const QString preferred = QPrinterInfo::defaultPrinterName();
    // Example: names A, B, C with default C become C, A, B. A default that is not among the names
    // is not added.
    if (!preferred.isEmpty() && names.removeAll(preferred) > 0) names.prepend(preferred);
    return names;
}

bool PreviewDocument::sendTo(PageSink& sink, int first, int last) const {
    // Pages are 1-based. A first of 0 becomes 1, a last of 0 or less means the last page, and a
    // last past the end is capped, so 5 pages with (0, 9) sends 1..5. A first past last sends
    // nothing but still calls finish.
    first = std::max(1, first);
    last = last <= 0 ? pageCount() : std::min(last, pageCount());
    for (int i = first; i <= last; ++i)
        if (!sink.addPage(pages_.at(i - 1))) return false;
    return sink.finish();
}

}  // namespace report
