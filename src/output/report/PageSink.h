#pragma once
// Where finished pages go: a PDF file or a printer (painted at once, nothing kept), or the preview
// document (kept, to be shown and printed later).

#include <QString>
#include <QVector>
#include <memory>

#include "PageContent.h"
#include "ReportProject.h"

class QPagedPaintDevice;
class QPainter;

namespace report {

class PageSink {
public:
    virtual ~PageSink() = default;
    // False, with error(), when the output cannot take pages.
    virtual bool addPage(const PageContent& page) = 0;
    virtual bool finish() = 0;
    virtual QString error() const { return error_; }

protected:
    QString error_;
};

// Paints each page on a PDF file or a printer as it comes.
class DeviceSink : public PageSink {
public:
    // A PDF file at `path`, pages of the project's paper size.
    static std::unique_ptr<DeviceSink> pdf(const QString& path, const PageSetup& page, const QString& title);
    // The named printer with a number of copies.
    static std::unique_ptr<DeviceSink> printer(const QString& name, int copies, const PageSetup& page,
                                               const QString& title);
    ~DeviceSink() override;
    bool addPage(const PageContent& page) override;
    bool finish() override;

private:
    DeviceSink(std::unique_ptr<QPagedPaintDevice> device, double dpi, QString target);
    std::unique_ptr<QPagedPaintDevice> device_;
    std::unique_ptr<QPainter> painter_;
    PagePainter pagePainter_;
    double dpi_;
    QString target_;  // the file or the printer, for messages
    int pages_ = 0;
    bool failed_ = false;
};

// The pages of a preview, with the paper they are laid out on.
class PreviewDocument : public PageSink {
public:
    explicit PreviewDocument(const PageSetup& page) : page_(page) {}
    bool addPage(const PageContent& page) override {
        pages_.push_back(page);
        return true;
    }
    bool finish() override { return true; }
    const PageSetup& paper() const { return page_; }
    int pageCount() const { return int(pages_.size()); }
    const PageContent& page(int index) const { return pages_.at(index); }
    // Sends pages first..last (1-based, inclusive) to another output.
    bool sendTo(PageSink& sink, int first, int last) const;

private:
    PageSetup page_;
    QVector<PageContent> pages_;
};

}  // namespace report
