#include "DesignCanvas.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace report::designer {

namespace {

constexpr int kMargin = 24;        // pixels around the sheet
constexpr double kHandlePx = 3.5;  // half the side of a handle
constexpr double kPickPx = 4;      // how near the pointer must be to a line or an edge
constexpr int kTableRows = 3;      // the header row and two sample rows
const QColor kSelection(30, 110, 220);
const QColor kBandTint(240, 244, 250);
const QColor kGuide(170, 170, 170);

double PointsToMm(double points) {
    return points * 0.3528;
}

Qt::Alignment AlignmentOf(HAlign a) {
    switch (a) {
        case HAlign::Center:
            return Qt::AlignHCenter;
        case HAlign::Right:
            return Qt::AlignRight;
        default:
            return Qt::AlignLeft;
    }
}

}  // namespace

DesignCanvas::DesignCanvas(DesignerDocument* document, QWidget* parent) : QWidget(parent), doc_(document) {
    setObjectName("cnvSheet");
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(doc_, &DesignerDocument::changed, this, [this] {
        updateSize();
        update();
    });
}

void DesignCanvas::setStepTexts(const QString& move, const QString& resize, const QString& remove) {
    moveText_ = move;
    resizeText_ = resize;
    removeText_ = remove;
}

void DesignCanvas::fitTo(QSize area) {
    const QSizeF sheet = SheetSize(doc_->project());
    // A label fits whole; a list's page fits its width and scrolls down, so its texts stay readable.
    const bool list = doc_->project().kind == ProjectKind::List;
    const int scrollBar = list ? style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2 : 0;
    const double sx = (area.width() - scrollBar - 2 * kMargin) / sheet.width();
    const double sy = (area.height() - 2 * kMargin) / sheet.height();
    // A small label is not blown up past 12 pixels a millimetre.
    fitScale_ = std::clamp(list ? sx : std::min(sx, sy), 0.5, 12.0);
    zoom_ = 1;
    updateSize();
    update();
}

void DesignCanvas::setZoom(double zoom) {
    zoom_ = std::clamp(zoom, 0.25, 8.0);
    updateSize();
    update();
}

void DesignCanvas::updateSize() {
    const QSizeF sheet = SheetSize(shown());
    resize(int(std::ceil(sheet.width() * scale())) + 2 * kMargin,
           int(std::ceil(sheet.height() * scale())) + 2 * kMargin);
}

QPointF DesignCanvas::toSheet(QPointF widgetPos) const {
    return (widgetPos - QPointF(kMargin, kMargin)) / scale();
}

QPointF DesignCanvas::toWidget(QPointF mm) const {
    return mm * scale() + QPointF(kMargin, kMargin);
}

bool DesignCanvas::clearSelection() {
    if (doc_->selection().kind == Selection::None) return false;
    doc_->select(Selection());
    return true;
}

// Painting.

void DesignCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(96, 96, 96));
    painter.setRenderHint(QPainter::Antialiasing);
    const Project& p = shown();
    paintSheet(painter, p);
    if (p.kind == ProjectKind::List) paintTable(painter, p);
    for (const Band band : {Band::Body, Band::Footer}) {
        if (band == Band::Footer && p.kind != ProjectKind::List) continue;
        for (const ReportObject& o : BandObjects(p, band)) paintObject(painter, p, band, o);
    }
    paintSelection(painter, p);
    if (hasFocus()) {
        painter.setPen(QPen(kSelection, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5));
    }
}

void DesignCanvas::paintSheet(QPainter& painter, const Project& p) const {
    const QRectF sheet(toWidget({0, 0}), SheetSize(p) * scale());
    painter.setPen(QPen(QColor(60, 60, 60), 1));
    painter.setBrush(Qt::white);
    painter.drawRect(sheet);
    if (p.kind != ProjectKind::List) return;
    QFont font = painter.font();
    font.setPixelSize(10);
    painter.setFont(font);
    const auto band = [&](const QRectF& mm, const QString& caption) {
        const QRectF r(toWidget(mm.topLeft()), mm.size() * scale());
        painter.fillRect(r, kBandTint);
        painter.setPen(QPen(kGuide, 1, Qt::DashLine));
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topLeft(), r.topRight());
        painter.setPen(kGuide);
        painter.drawText(r.adjusted(0, 0, -3, -2), Qt::AlignRight | Qt::AlignBottom, caption);
    };
    band(BandRect(p, Band::Body), bandCaptions_.value(0));
    band(BandRect(p, Band::Footer), bandCaptions_.value(2));
}

void DesignCanvas::paintObject(QPainter& painter, const Project& p, Band band, const ReportObject& o) const {
    const QRectF box(toWidget(ObjectRect(p, band, o).topLeft()), ObjectRect(p, band, o).size() * scale());
    const double pen = std::max(1.0, o.thickness * scale());
    switch (o.kind) {
        case ObjectKind::Line: {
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
            font.setPixelSize(std::max(8, int(2.5 * scale())));
            painter.setFont(font);
            painter.setPen(QColor(80, 80, 80));
            painter.drawText(box, Qt::AlignCenter | Qt::TextWrapAnywhere, o.content);
            return;
        }
        case ObjectKind::Text: {
            QFont font(o.font.family);
            font.setPixelSize(std::max(1, int(std::lround(PointsToMm(o.font.size) * scale()))));
            font.setBold(o.font.bold);
            font.setItalic(o.font.italic);
            painter.setFont(font);
            painter.setPen(QPen(QColor(200, 200, 200), 1, Qt::DotLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(box);
            painter.setPen(Qt::black);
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
    const double pad = p.table.rowPadding * scale();
    for (int i = 0; i < columns.size(); ++i) {
        const TableColumn& c = p.table.columns[i];
        const QRectF r(toWidget(columns[i].topLeft()), columns[i].size() * scale());
        painter.setPen(QPen(QColor(150, 150, 150), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(r);
        const Qt::Alignment align = AlignmentOf(c.align) | Qt::AlignVCenter;
        QFont header = font;
        header.setBold(p.table.headerBold || p.table.font.bold);
        painter.setFont(header);
        painter.setPen(Qt::black);
        painter.save();
        painter.setClipRect(r);
        painter.drawText(QRectF(r.left() + 2, r.top() + pad, r.width() - 4, row - 2 * pad), align, c.header);
        QFont cell = font;
        cell.setBold(p.table.font.bold);
        painter.setFont(cell);
        painter.setPen(QColor(40, 40, 40));
        for (int k = 1; k < kTableRows; ++k) {
            painter.setPen(k == 1 ? QColor(40, 40, 40) : QColor(150, 150, 150));
            painter.drawText(QRectF(r.left() + 2, r.top() + k * row + pad, r.width() - 4, row - 2 * pad),
                             align, c.content);
        }
        painter.restore();
        if (p.table.rules) {
            painter.setPen(QPen(QColor(150, 150, 150), 1));
            painter.drawLine(QPointF(r.left(), r.top() + row), QPointF(r.right(), r.top() + row));
        }
    }
}

void DesignCanvas::paintSelection(QPainter& painter, const Project& p) const {
    const Selection s = drag_.kind == Drag::None ? doc_->selection() : drag_.selection;
    if (const ReportObject* o = SelectedObject(p, s)) {
        const QRectF mm = ObjectRect(p, s.band, *o);
        painter.setPen(QPen(kSelection, 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        if (o->kind != ObjectKind::Line)
            painter.drawRect(QRectF(toWidget(mm.topLeft()), mm.size() * scale()));
        painter.setPen(QPen(kSelection, 1));
        painter.setBrush(Qt::white);
        for (const HandleSpot& h : Handles(p, s.band, *o)) {
            const QPointF at = toWidget(h.at);
            painter.drawRect(
                QRectF(at - QPointF(kHandlePx, kHandlePx), QSizeF(2 * kHandlePx, 2 * kHandlePx)));
        }
    } else if (SelectedColumn(p, s)) {
        const QRectF mm = ColumnRects(p, kTableRows).at(s.index);
        const QRectF r(toWidget(mm.topLeft()), mm.size() * scale());
        painter.fillRect(r, QColor(30, 110, 220, 40));
        painter.setPen(QPen(kSelection, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(r);
    }
}

// The mouse.

void DesignCanvas::mousePressEvent(QMouseEvent* event) {
    event->accept();
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton) return;
    const Project& p = doc_->project();
    const QPointF at = toSheet(event->position());
    const double pick = kPickPx / scale();
    drag_ = Drag();
    drag_.start = at;
    drag_.before = p;
    drag_.live = p;

    // A handle of the selected object.
    if (const ReportObject* o = SelectedObject(p, doc_->selection())) {
        for (const HandleSpot& h : Handles(p, doc_->selection().band, *o)) {
            if (QLineF(at, h.at).length() <= (kHandlePx + 1) / scale()) {
                drag_.kind = Drag::Handle;
                drag_.handle = h.handle;
                drag_.selection = doc_->selection();
                return;
            }
        }
    }
    // An object (the topmost under the pointer).
    const Selection hit = ObjectAt(p, at, pick);
    if (hit.kind == Selection::Object) {
        doc_->select(hit);
        drag_.kind = Drag::Body;
        drag_.selection = hit;
        return;
    }
    // A column: its right edge resizes it, its body moves it.
    const QVector<QRectF> columns = ColumnRects(p, kTableRows);
    for (int i = 0; i < columns.size(); ++i) {
        const QRectF& c = columns[i];
        if (at.y() < c.top() || at.y() > c.bottom()) continue;
        if (std::abs(at.x() - c.right()) <= pick) {
            doc_->select(Selection::column(i));
            drag_.kind = Drag::ColumnEdge;
            drag_.selection = Selection::column(i);
            return;
        }
        if (c.contains(at)) {
            doc_->select(Selection::column(i));
            drag_.kind = Drag::ColumnMove;
            drag_.selection = Selection::column(i);
            return;
        }
    }
    doc_->select(Selection());
}

void DesignCanvas::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = toSheet(event->position());
    if (drag_.kind == Drag::None || !(event->buttons() & Qt::LeftButton)) {
        // The pointer tells what a press would do.
        const Project& p = doc_->project();
        Qt::CursorShape shape = Qt::ArrowCursor;
        if (const ReportObject* o = SelectedObject(p, doc_->selection()))
            for (const HandleSpot& h : Handles(p, doc_->selection().band, *o))
                if (QLineF(at, h.at).length() <= (kHandlePx + 1) / scale()) shape = Qt::CrossCursor;
        if (shape == Qt::ArrowCursor && ObjectAt(p, at, kPickPx / scale()).kind == Selection::Object)
            shape = Qt::SizeAllCursor;
        for (const QRectF& c : ColumnRects(p, kTableRows))
            if (at.y() >= c.top() && at.y() <= c.bottom() &&
                std::abs(at.x() - c.right()) <= kPickPx / scale())
                shape = Qt::SplitHCursor;
        setCursor(shape);
        return;
    }
    const QPointF delta = at - drag_.start;
    if (!drag_.moved && QLineF(QPointF(), delta * scale()).length() < 2) return;
    drag_.moved = true;
    drag_.live = drag_.before;
    if (drag_.kind == Drag::Body || drag_.kind == Drag::Handle) {
        ReportObject* o = SelectedObject(drag_.live, drag_.selection);
        if (!o) return;
        *o = drag_.kind == Drag::Body ? DragBody(*o, delta) : DragHandle(*o, drag_.handle, delta);
    } else if (drag_.kind == Drag::ColumnEdge) {
        TableColumn* c = SelectedColumn(drag_.live, drag_.selection);
        if (c) c->width = std::max(kMinSize, Snap(c->width + delta.x()));
    }
    update();
}

void DesignCanvas::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || drag_.kind == Drag::None) return;
    Drag done = drag_;
    drag_ = Drag();
    if (!done.moved) {
        update();
        return;
    }
    if (done.kind == Drag::ColumnMove) {
        // Dropped over another column: it takes that place.
        const QPointF at = toSheet(event->position());
        const QVector<QRectF> columns = ColumnRects(doc_->project(), kTableRows);
        for (int i = 0; i < columns.size(); ++i) {
            if (i == done.selection.index || at.x() < columns[i].left() || at.x() > columns[i].right())
                continue;
            Project after = doc_->project();
            after.table.columns.move(done.selection.index, i);
            doc_->edit(after, moveText_, Selection::column(i));
            return;
        }
        update();
        return;
    }
    const bool resized = done.kind == Drag::Handle || done.kind == Drag::ColumnEdge;
    doc_->edit(done.live, resized ? resizeText_ : moveText_, done.selection);
    update();
}

void DesignCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
    drag_ = Drag();
    if (doc_->selection().kind != Selection::None) emit editRequested();
}

void DesignCanvas::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        event->ignore();  // the scroll area scrolls
        return;
    }
    setZoom(zoom_ * (event->angleDelta().y() > 0 ? 1.25 : 0.8));
    event->accept();
}

// The keyboard.

void DesignCanvas::nudge(int dx, int dy, bool resize, double stepMm) {
    Project after = doc_->project();
    const Selection s = doc_->selection();
    if (TableColumn* c = SelectedColumn(after, s)) {
        if (!resize) {
            if (dx) doc_->shiftColumn(dx, moveText_);
            return;
        }
        c->width = std::max(kMinSize, c->width + dx * stepMm);
        doc_->edit(after, resizeText_, s, kMergeResize);
        return;
    }
    ReportObject* o = SelectedObject(after, s);
    if (!o) return;
    if (resize) {
        o->width += dx * stepMm;
        o->height += dy * stepMm;
        if (o->kind != ObjectKind::Line) {
            o->width = std::max(kMinSize, o->width);
            o->height = std::max(kMinSize, o->height);
        }
    } else {
        o->x += dx * stepMm;
        o->y += dy * stepMm;
    }
    // Steps of a tenth keep positions on hundredths, as the file stores them.
    o->x = std::round(o->x * 100) / 100;
    o->y = std::round(o->y * 100) / 100;
    o->width = std::round(o->width * 100) / 100;
    o->height = std::round(o->height * 100) / 100;
    doc_->edit(after, resize ? resizeText_ : moveText_, s, resize ? kMergeResize : kMergeNudge);
}

void DesignCanvas::step(bool next) {
    const QVector<Selection> order = SelectionOrder(doc_->project());
    if (order.isEmpty()) return;
    const int at = order.indexOf(doc_->selection());
    int to = next ? at + 1 : (at < 0 ? order.size() - 1 : at - 1);
    to = (to + order.size()) % order.size();
    doc_->select(order[to]);
}

bool DesignCanvas::focusNextPrevChild(bool next) {
    // Tab walks the sheet's items while the sheet has the focus.
    if (!SelectionOrder(doc_->project()).isEmpty()) {
        step(next);
        return true;
    }
    return QWidget::focusNextPrevChild(next);
}

void DesignCanvas::keyPressEvent(QKeyEvent* event) {
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const double stepMm = ctrl ? 0.1 : 1.0;
    switch (event->key()) {
        case Qt::Key_Left:
            nudge(-1, 0, shift, stepMm);
            break;
        case Qt::Key_Right:
            nudge(1, 0, shift, stepMm);
            break;
        case Qt::Key_Up:
            nudge(0, -1, shift, stepMm);
            break;
        case Qt::Key_Down:
            nudge(0, 1, shift, stepMm);
            break;
        case Qt::Key_Delete:
            doc_->removeSelected(removeText_);
            break;
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            if (!ctrl) return QWidget::keyPressEvent(event);
            setZoom(zoom_ * 1.25);
            break;
        case Qt::Key_Minus:
            if (!ctrl) return QWidget::keyPressEvent(event);
            setZoom(zoom_ * 0.8);
            break;
        case Qt::Key_0:
            if (!ctrl) return QWidget::keyPressEvent(event);
            setZoom(1);
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (doc_->selection().kind == Selection::None) return QWidget::keyPressEvent(event);
            emit editRequested();
            break;
        default:
            QWidget::keyPressEvent(event);
            return;
    }
    event->accept();
}

}  // namespace report::designer
