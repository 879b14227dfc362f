/*
 * Computes the designer's geometry in millimetres: the sheet, the bands, the object and column
 * boxes, the handle spots, the results of drags, and which object lies under a point. Objects
 * store positions relative to their band, and BandOrigin turns these into sheet positions for
 * ObjectRect, Handles and ObjectAt. DragHandle and DragBody return changed copies snapped to the
 * grid and leave the given object untouched. Hit testing runs against the same boxes the canvas
 * paints.
 */
#include "DesignGeometry.h"

#include <QLineF>
#include <algorithm>
#include <cmath>

namespace report::designer {

double Snap(double mm, double step) {
    // This rounds to the nearest multiple of step. For example, 12.3 with step 0.5 gives 24.6,
    // then 25, then 12.5. std::round sends halves away from zero.
    return std::round(mm / step) * step;
}

QSizeF SheetSize(const Project& p) {
    if (p.kind == ProjectKind::Label) return QSizeF(p.label.width, p.label.height);
    // A list's sheet is the page minus its margins, at least 1 mm each way. For example, a width
    // of 210 with margins of 20 and 15 gives 175.
    return QSizeF(std::max(1.0, p.page.width - p.page.left - p.page.right),
                  std::max(1.0, p.page.height - p.page.top - p.page.bottom));
}

QPointF BandOrigin(const Project& p, Band band) {
    // Body objects are measured from the sheet's top. Footer objects are measured from the
    // footer's top, which is the sheet height minus footerHeight.
    if (p.kind == ProjectKind::Label || band == Band::Body) return QPointF(0, 0);
    return QPointF(0, SheetSize(p).height() - p.footerHeight);
}

QRectF BandRect(const Project& p, Band band) {
    const QSizeF sheet = SheetSize(p);
    if (p.kind == ProjectKind::Label) return QRectF(QPointF(0, 0), sheet);
    // Any band other than Footer is the header band: headerHeight tall at the top.
    const double height = band == Band::Footer ? p.footerHeight : p.headerHeight;
    return QRectF(BandOrigin(p, band), QSizeF(sheet.width(), height));
}

QRectF ObjectRect(const Project& p, Band band, const ReportObject& o) {
    // Normalizing gives a positive box for lines with negative extents. For example, x 10, y 5,
    // width -4, height 3 gives the box from (6, 5) to (10, 8).
    return QRectF(BandOrigin(p, band) + QPointF(o.x, o.y), QSizeF(o.width, o.height)).normalized();
}

QVector<HandleSpot> Handles(const Project& p, Band band, const ReportObject& o) {
    const QPointF origin = BandOrigin(p, band) + QPointF(o.x, o.y);
    if (o.kind == ObjectKind::Line)
        return {{Handle::Start, origin}, {Handle::End, origin + QPointF(o.width, o.height)}};
    const QRectF r(origin, QSizeF(o.width, o.height));
    const double cx = r.center().x(), cy = r.center().y();
    // The eight box handles run clockwise from the top left. Each edge handle sits at the middle
    // of its side.
    return {{Handle::TopLeft, r.topLeft()},         {Handle::Top, {cx, r.top()}},
            {Handle::TopRight, r.topRight()},       {Handle::Right, {r.right(), cy}},
            {Handle::BottomRight, r.bottomRight()}, {Handle::Bottom, {cx, r.bottom()}},
            {Handle::BottomLeft, r.bottomLeft()},   {Handle::Left, {r.left(), cy}}};
}

ReportObject DragHandle(const ReportObject& o, Handle handle, QPointF delta) {
    ReportObject out = o;
    const double dx = delta.x(), dy = delta.y();
    // Dragging Start snaps the start and keeps the end where it was. For example, x 10, width 20
    // and dx 2.3 give x = Snap(12.3) = 12.5 and width 30 - 12.5 = 17.5.
    if (handle == Handle::Start) {
        out.x = Snap(o.x + dx);
        out.y = Snap(o.y + dy);
        out.width = o.x + o.width - out.x;
        out.height = o.y + o.height - out.y;
        return out;
    }
    if (handle == Handle::End) {
        // Dragging End snaps the end point while the start stays put, so the line may turn to
        // point any way.
        out.width = Snap(o.x + o.width + dx) - o.x;
        out.height = Snap(o.y + o.height + dy) - o.y;
        return out;
    }
    double left = o.x, top = o.y, right = o.x + o.width, bottom = o.y + o.height;
    const bool moveLeft = handle == Handle::TopLeft || handle == Handle::Left || handle == Handle::BottomLeft;
    const bool moveRight =
        handle == Handle::TopRight || handle == Handle::Right || handle == Handle::BottomRight;
    const bool moveTop = handle == Handle::TopLeft || handle == Handle::Top || handle == Handle::TopRight;
    const bool moveBottom =
        handle == Handle::BottomLeft || handle == Handle::Bottom || handle == Handle::BottomRight;
    // Each moved edge snaps, then is held kMinSize from the opposite edge. For example, with right
    // at 11, dragging left to 10.8 snaps to 11 but is clamped to 10. Corner handles move two edges
    // at once.
    if (moveLeft) left = std::min(Snap(left + dx), right - kMinSize);
    if (moveRight) right = std::max(Snap(right + dx), left + kMinSize);
    if (moveTop) top = std::min(Snap(top + dy), bottom - kMinSize);
    if (moveBottom) bottom = std::max(Snap(bottom + dy), top + kMinSize);
    out.x = left;
    out.y = top;
    out.width = right - left;
    out.height = bottom - top;
    return out;
}

ReportObject DragBody(const ReportObject& o, QPointF delta) {
    ReportObject out = o;
    // Only the top-left corner snaps; the size is kept as it was.
    out.x = Snap(o.x + delta.x());
    out.y = Snap(o.y + delta.y());
    return out;
}

double RowHeight(const TableSpec& table) {
    // A point is 0.3528 mm; a line of text is about 1.25 times its font size.
    return table.font.size * 0.3528 * 1.25 + 2 * table.rowPadding;
}

QVector<QRectF> ColumnRects(const Project& p, int rows) {
    QVector<QRectF> rects;
    // Labels have no table, so they get no columns.
    if (p.kind != ProjectKind::List) return rects;
    double x = 0;
    const double height = RowHeight(p.table) * rows;
    for (const TableColumn& c : p.table.columns) {
        // Columns sit side by side from x 0, each as wide as its width, all starting at table.top.
        rects << QRectF(x, p.table.top, c.width, height);
        x += c.width;
    }
    return rects;
}

namespace {

bool Holds(const ReportObject& o, const QRectF& box, QPointF at, double tolerance) {
    if (o.kind == ObjectKind::Line) {
        // Near the segment, not anywhere in the box it spans.
        const QPointF a = box.topLeft(), b = box.bottomRight();
        // The box is normalized, so the start is recovered from the signs. A negative width puts
        // the start on the right edge, and a negative height puts it on the bottom.
        const QPointF start = QPointF(o.width >= 0 ? a.x() : b.x(), o.height >= 0 ? a.y() : b.y());
        const QPointF end = start + QPointF(o.width, o.height);
        const QPointF d = end - start;
        const double length2 = d.x() * d.x() + d.y() * d.y();
        // The point is projected onto the segment and clamped to its ends. A zero-length line
        // measures from its start.
        double t = length2 > 0 ? QPointF::dotProduct(at - start, d) / length2 : 0;
        t = std::clamp(t, 0.0, 1.0);
        return QLineF(at, start + t * d).length() <= tolerance;
    }
    if (o.kind == ObjectKind::Frame) {
        // A frame is picked by its outline, so objects inside it stay reachable.
        const QRectF outer = box.adjusted(-tolerance, -tolerance, tolerance, tolerance);
        const QRectF inner = box.adjusted(tolerance, tolerance, -tolerance, -tolerance);
        // A frame thinner than twice the tolerance has an invalid inner box, so anywhere inside
        // the widened outline picks it.
        return outer.contains(at) && !(inner.isValid() && inner.contains(at));
    }
    // Text and pictures are picked anywhere inside their box, widened by the tolerance.
    return box.adjusted(-tolerance, -tolerance, tolerance, tolerance).contains(at);
}

}  // namespace

Selection ObjectAt(const Project& p, QPointF at, double tolerance) {
    // Footer first and last index first is the reverse of the paint order, so the topmost object
    // wins.
    for (const Band band : {Band::Footer, Band::Body}) {
        if (band == Band::Footer && p.kind != ProjectKind::List) continue;
        const QVector<ReportObject>& objects = BandObjects(p, band);
        for (int i = objects.size() - 1; i >= 0; --i)
            if (Holds(objects[i], ObjectRect(p, band, objects[i]), at, tolerance))
                return Selection::object(band, i);
    }
    // A miss returns an empty selection.
    return Selection();
}

}  // namespace report::designer
