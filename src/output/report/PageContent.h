#pragma once
// A laid-out page: what the engine decided to draw, with every name already replaced, in millimetres
// from the paper's corner. The same page paints on a PDF file, a printer or the preview; only the
// preview keeps its pages.

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QVector>
#include <list>

#include "ReportProject.h"

class QPainter;

namespace report {

struct DrawOp {
    ObjectKind kind = ObjectKind::Text;
    QRectF rect;   // millimetres; a line runs from rect.topLeft() to rect.bottomRight()
    QString text;  // the text, or the picture's native path
    FontSpec font;
    HAlign align = HAlign::Left;
    bool wrap = false;
    double thickness = 0.3;
};

struct PageContent {
    int number = 0;  // 1 for the first page of the run
    QVector<DrawOp> ops;
};

// Paints pages. It keeps the last fonts and a few decoded pictures, so a run of labels with the same
// objects does not build them again for every label.
class PagePainter {
public:
    // Paints `page` with `dotsPerInch` device pixels per inch in the painter's coordinates (the
    // device's resolution for a PDF file or a printer; the zoomed screen resolution in the preview).
    void paint(QPainter& painter, const PageContent& page, double dotsPerInch);

private:
    struct FontEntry {
        QFont font;
        QFontMetricsF metrics;
    };
    const FontEntry& fontFor(const FontSpec& spec, double pointScale, const QPaintDevice* device);
    QImage picture(const QString& path);

    struct CachedFont {
        FontSpec spec;
        double scale = 0;
        const QPaintDevice* device = nullptr;
        FontEntry entry;
    };
    // A project uses a handful of fonts: a short list searched from the front beats a keyed table.
    std::list<CachedFont> fonts_;
    const FontEntry* current_ = nullptr;              // the font set on the painter last
    std::list<std::pair<QString, QImage>> pictures_;  // most recent first
};

}  // namespace report
