/*
 * Paints the canvas from one project. During a drag that is the drag's live copy; otherwise it is
 * the document's project, so a drag shows on screen before it becomes an undo step. paintEvent
 * draws back to front, so each layer covers the ones before it: the grey backdrop, the white sheet
 * with the list's bands, the table, each band's objects, then the selection and the focus outline.
 * Every position is held in sheet millimetres and reaches pixels only through toWidget and scale,
 * so zooming changes nothing else here.
 */
#include "DesignCanvas.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "SheetStyle.h"

namespace report::designer {

using namespace sheet;

void DesignCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(96, 96, 96));
    painter.setRenderHint(QPainter::Antialiasing);
    // The project is taken once, so the sheet, objects and selection below are all drawn from the
    // same copy.
    const Project& p = shown();
    paintSheet(painter, p);
    if (p.kind == ProjectKind::List) paintTable(painter, p);
    // Body objects are painted before footer objects, each in list order. ObjectAt searches the
    // other way round, so the object painted last is the one a click picks.
    for (const Band band : {Band::Body, Band::Footer}) {
        // Labels have no footer band, so only their body objects are drawn.
        if (band == Band::Footer && p.kind != ProjectKind::List) continue;
        for (const ReportObject& o : BandObjects(p, band)) paintObject(painter, p, band, o);
    }
    paintSelection(painter, p);
    // The inset of 1.5 px keeps the 1-pixel dotted outline fully inside the widget's edges.
    if (hasFocus()) {
        painter.setPen(QPen(kSelection, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5));
    }
}

// The sheet's origin (0, 0) in millimetres maps through toWidget; its size is SheetSize times
// pixels per millimetre.
void DesignCanvas::paintSheet(QPainter& painter, const Project& p) const {
    const QRectF sheet(toWidget({0, 0}), SheetSize(p) * scale());
    painter.setPen(QPen(QColor(60, 60, 60), 1));
    painter.setBrush(Qt::white);
    painter.drawRect(sheet);
    // Labels have no bands, so the bare sheet is all that is drawn.
    if (p.kind != ProjectKind::List) return;
    QFont font = painter.font();
    font.setPixelSize(10);
    painter.setFont(font);
    // Each band arrives in millimetres and is turned into pixels here. It gets a tint, dashed top
    // and bottom edges, and a caption inset 3 px from the right and 2 px from the bottom.
    const auto band = [&](const QRectF& mm, const QString& caption) {
        const QRectF r(toWidget(mm.topLeft()), mm.size() * scale());
        painter.fillRect(r, kBandTint);
        painter.setPen(QPen(kGuide, 1, Qt::DashLine));
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topLeft(), r.topRight());
        painter.setPen(kGuide);
        painter.drawText(r.adjusted(0, 0, -3, -2), Qt::AlignRight | Qt::AlignBottom, caption);
    };
    // Band::Body is the header band, headerHeight tall at the top, so it takes caption 0.
    // QStringList::value gives an empty caption when fewer captions were set.
    band(BandRect(p, Band::Body), bandCaptions_.value(0));
    band(BandRect(p, Band::Footer), bandCaptions_.value(2));
}

void DesignCanvas::paintObject(QPainter& painter, const Project& p, Band band, const ReportObject& o) const {
    // The box comes from ObjectRect, which normalizes it, so its width and height are never
    // negative.
    const QRectF box(toWidget(ObjectRect(p, band, o).topLeft()), ObjectRect(p, band, o).size() * scale());
    // Strokes stay at least 1 px wide. For example, a thickness of 0.1 mm at 4 px/mm would give
    // 0.4 px, so it is drawn at 1 px.
    const double pen = std::max(1.0, o.thickness * scale());
    switch (o.kind) {
        case ObjectKind::Line: {
            // A line is drawn from its start (x, y) along its signed width and height, not across
            // the normalized box, so its direction is kept.
            const QPointF from = toWidget(BandOrigin(p, band) + QPointF(o.x, o.y));
            painter.setPen(QPen(Qt::black, pen));
            painter.drawLine(from, from + QPointF(o.width, o.height) * scale());
            return;
        }
        case ObjectKind::Frame:
            painter.setPen(QPen(Qt::black, pen));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(box);
            return;
        case ObjectKind::Picture: {
            painter.setPen(QPen(kGuide, 1, Qt::DashLine));
            painter.setBrush(QColor(235, 235, 235));
            painter.drawRect(box);
            painter.drawLine(box.topLeft(), box.bottomRight());
            painter.drawLine(box.topRight(), box.bottomLeft());
            QFont font = painter.font();
            // The placeholder caption grows with the zoom but never drops below 8 px. At 4 px/mm
            // it is 2.5 × 4 = 10 px.
            font.setPixelSize(std::max(8, int(2.5 * scale())));
            painter.setFont(font);
            painter.setPen(QColor(80, 80, 80));
            painter.drawText(box, Qt::AlignCenter | Qt::TextWrapAnywhere, o.content);
            return;
        }
        case ObjectKind::Text: {
            QFont font(o.font.family);
            // The font size turns points into millimetres, then into pixels at the current scale,
            // with a floor of 1 px so tiny text still gets a valid font.
            font.setPixelSize(std::max(1, int(std::lround(PointsToMm(o.font.size) * scale()))));
            font.setBold(o.font.bold);
            font.setItalic(o.font.italic);
            painter.setFont(font);
            painter.setPen(QPen(QColor(200, 200, 200), 1, Qt::DotLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(box);
            painter.setPen(Qt::black);
            // The clip is saved and restored around this object alone, so text cannot spill out of
            // its box and the next object is not clipped.
            painter.save();
            painter.setClipRect(box);
            const int flags = AlignmentOf(o.align) | Qt::AlignTop | (o.wrap ? Qt::TextWordWrap : 0);
            painter.drawText(box, flags, o.content);
            painter.restore();
            return;
        }
    }
}

void DesignCanvas::paintTable(QPainter& painter, const Project& p) const {
    // ColumnRects with kTableRows rows gives boxes tall enough for the header row plus kTableRows
    // - 1 sample rows.
    const QVector<QRectF> columns = ColumnRects(p, kTableRows);
    const double row = RowHeight(p.table) * scale();
    const QSizeF sheet = SheetSize(p);
    // The table's area, down to the footer.
    const QRectF area(toWidget({0, p.table.top}),
                      QSizeF(sheet.width(), sheet.height() - p.footerHeight - p.table.top) * scale());
    painter.setPen(QPen(kGuide, 1, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(area);
    QFont small = painter.font();
    small.setPixelSize(10);
    painter.setFont(small);
    painter.setPen(kGuide);
    painter.drawText(area.adjusted(0, 0, -3, -2), Qt::AlignRight | Qt::AlignBottom, bandCaptions_.value(1));

    QFont font(p.table.font.family);
    font.setPixelSize(std::max(1, int(std::lround(PointsToMm(p.table.font.size) * scale()))));
    font.setItalic(p.table.font.italic);
    // The padding is in pixels. Each text rectangle loses it above and below and loses 2 px on
    // each side.
    const double pad = p.table.rowPadding * scale();
    for (int i = 0; i < columns.size(); ++i) {
        // ColumnRects builds one box per column, in order, so index i addresses the same column in
        // both vectors.
        const TableColumn& c = p.table.columns[i];
        const QRectF r(toWidget(columns[i].topLeft()), columns[i].size() * scale());
        painter.setPen(QPen(QColor(150, 150, 150), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(r);
        const Qt::Alignment align = AlignmentOf(c.align) | Qt::AlignVCenter;
        QFont header = font;
        // The header is bold when either headerBold or the table font asks for it; cells follow
        // the table font only.
        header.setBold(p.table.headerBold || p.table.font.bold);
        painter.setFont(header);
        painter.setPen(Qt::black);
        painter.save();
        // Clipping to the column keeps long headers and cells out of the neighbouring column.
        painter.setClipRect(r);
        painter.drawText(QRectF(r.left() + 2, r.top() + pad, r.width() - 4, row - 2 * pad), align, c.header);
        QFont cell = font;
        cell.setBold(p.table.font.bold);
        painter.setFont(cell);
        // A narrow column keeps the end of its content in sight, where a name says what it is.
        const QString cellText =
            painter.fontMetrics().elidedText(c.content, Qt::ElideLeft, int(r.width() - 4));
        painter.setPen(QColor(40, 40, 40));
        // Rows 1 to kTableRows - 1 repeat the same content as sample rows. The first is dark, the
        // rest lighter.
        for (int k = 1; k < kTableRows; ++k) {
            painter.setPen(k == 1 ? QColor(40, 40, 40) : QColor(150, 150, 150));
            painter.drawText(QRectF(r.left() + 2, r.top() + k * row + pad, r.width() - 4, row - 2 * pad),
                             align, cellText);
        }
        painter.restore();
        // With rules on, a line separates the header row from the sample rows.
        if (p.table.rules) {
            painter.setPen(QPen(QColor(150, 150, 150), 1));
            painter.drawLine(QPointF(r.left(), r.top() + row), QPointF(r.right(), r.top() + row));
        }
    }
}

void DesignCanvas::paintSelection(QPainter& painter, const Project& p) const {
    // During a drag the drag's own selection is used, so the handles follow the live copy instead
    // of the stored one.
    const Selection s = drag_.kind == Drag::None ? doc_->selection() : drag_.selection;
    if (const ReportObject* o = SelectedObject(p, s)) {
        const QRectF mm = ObjectRect(p, s.band, *o);
        painter.setPen(QPen(kSelection, 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        // A line gets no dashed box, only the handles at its two ends.
        if (o->kind != ObjectKind::Line)
            painter.drawRect(QRectF(toWidget(mm.topLeft()), mm.size() * scale()));
        painter.setPen(QPen(kSelection, 1));
        painter.setBrush(Qt::white);
        for (const HandleSpot& h : Handles(p, s.band, *o)) {
            const QPointF at = toWidget(h.at);
            // Handles are squares of 2 × kHandlePx pixels centred on their spot, so they keep one
            // size at every zoom.
            painter.drawRect(
                QRectF(at - QPointF(kHandlePx, kHandlePx), QSizeF(2 * kHandlePx, 2 * kHandlePx)));
        }
    } else if (SelectedColumn(p, s)) {
        // A selected column is tinted and outlined over its full height of kTableRows rows.
        const QRectF mm = ColumnRects(p, kTableRows).at(s.index);
        const QRectF r(toWidget(mm.topLeft()), mm.size() * scale());
        painter.fillRect(r, QColor(30, 110, 220, 40));
        painter.setPen(QPen(kSelection, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(r);
    }
}

}  // namespace report::designer
