#pragma once
// The preview window frmPreview: the pages of a print run, one at a time, with paging, zoom, printing
// on an installed printer and saving as a PDF file.
//
// How it is used (WidgetJobUi does it for the engine, after a job to the preview):
//     frmPreview preview(owner);
//     preview.sbInit(document, title);   // captions and tooltips of section PREVIEW, first page
//     preview.exec();                    // modal; Close, Escape, Enter or the window manager close it
// Keys: Page Down / Page Up (next / previous page), Home / End, + and - (zoom).
// Captions: section PREVIEW; tooltips: section BTNPREVIEW.
// Print asks for the printer, copies and pages (frmPrintOptions); without any installed printer it
// says so. Save as PDF asks for a file and writes every page.

#include <QWidget>
#include <memory>

#include "PageContent.h"
#include "ui/ImageButton.h"
#include "ui/SkinnedWindow.h"

class QLabel;
class QScrollArea;

namespace report {

class PreviewDocument;

// One page drawn at a zoom, white paper on the grey window.
class PreviewPageView : public QWidget {
    Q_OBJECT
public:
    explicit PreviewPageView(QWidget* parent = nullptr);
    void showPage(const PreviewDocument* document, int index, double zoom);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const PreviewDocument* document_ = nullptr;
    int index_ = 0;
    double zoom_ = 1;
    PagePainter painter_;
};

class frmPreview : public ui::SkinnedWindow {
    Q_OBJECT
public:
    explicit frmPreview(QWidget* parent = nullptr);
    void sbInit(std::shared_ptr<PreviewDocument> document, const QString& title);

    int page() const { return page_; }  // 0-based
    double zoom() const { return zoom_; }
    void setPage(int page);
    void zoomIn();
    void zoomOut();
    void printPages();
    void saveAsPdf();
    QLabel* lblPagina() const { return lblPagina_; }

protected:
    bool previewKey(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void setZoom(double zoom);
    void refresh();

    std::shared_ptr<PreviewDocument> document_;
    QString title_;
    int page_ = 0;
    double zoom_ = 0.75;
    QScrollArea* area_;
    PreviewPageView* view_;
    QLabel* lblPagina_;
    QLabel* lblZoom_;
    ui::ImageButton *btnFirst_, *btnPrevious_, *btnNext_, *btnLast_, *btnZoomOut_, *btnZoomIn_, *btnPrint_,
        *btnPdf_, *btnClose_;
};

}  // namespace report
