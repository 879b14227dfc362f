/*
 * Draws a project's sheet in the designer and turns mouse and keyboard input into edits of a
 * DesignerDocument. A press picks a handle of the selected object, an object, or a table column's
 * edge or body, and keeps a copy of the project from before the drag. Each move rebuilds a live
 * copy from that copy, and the release hands the live copy to doc_->edit with a move or resize
 * text. Arrow keys nudge or resize the selection, Tab walks the items, and Ctrl with the wheel or
 * +, - and 0 zooms. Every change signal from the document resizes and repaints the widget.
 */
#include "DesignCanvas.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "SheetStyle.h"

namespace report::designer {

using namespace sheet;

DesignCanvas::DesignCanvas(DesignerDocument* document, QWidget* parent) : QWidget(parent), doc_(document) {
    setObjectName("cnvSheet");
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // An edit can change the sheet's size as well as its contents, so both the widget's size and
    // its picture are refreshed.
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
    // A new fit starts again from zoom 1, so the fit scale becomes the baseline.
    zoom_ = 1;
    updateSize();
    update();
}

void DesignCanvas::setZoom(double zoom) {
    // Repeated 1.25 steps stop at 8 and repeated 0.8 steps stop at 0.25.
    zoom_ = std::clamp(zoom, 0.25, 8.0);
    updateSize();
    update();
}

void DesignCanvas::updateSize() {
    const QSizeF sheet = SheetSize(shown());
    // The margin is added on both sides, so the scroll area can show the sheet's edges.
    resize(int(std::ceil(sheet.width() * scale())) + 2 * kMargin,
           int(std::ceil(sheet.height() * scale())) + 2 * kMargin);
}

QPointF DesignCanvas::toSheet(QPointF widgetPos) const {
    // The inverse of toWidget: it removes the margin, then divides by the scale.
    return (widgetPos - QPointF(kMargin, kMargin)) / scale();
}

QPointF DesignCanvas::toWidget(QPointF mm) const {
    return mm * scale() + QPointF(kMargin, kMargin);
}

bool DesignCanvas::clearSelection() {
    // The result tells the caller whether anything was deselected.
    if (doc_->selection().kind == Selection::None) return false;
    doc_->select(Selection());
    return true;
}

// The mouse.

void DesignCanvas::mousePressEvent(QMouseEvent* event) {
    event->accept();
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton) return;
    const Project& p = doc_->project();
    const QPointF at = toSheet(event->position());
    // The pick distance is set in pixels and turned into millimetres, so it feels the same at
    // every zoom.
    const double pick = kPickPx / scale();
    drag_ = Drag();
    drag_.start = at;
    // before and live both start as the current project; moves always rebuild live from before.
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
        // Only presses inside a column's height count for that column.
        if (at.y() < c.top() || at.y() > c.bottom()) continue;
        // The edge test comes before the body test, so a press near the right border resizes the
        // column rather than moving it.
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
    // A press on an empty spot clears the selection and starts no drag.
    doc_->select(Selection());
}

void DesignCanvas::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = toSheet(event->position());
    // With no drag running, or the button already up, only the cursor changes.
    if (drag_.kind == Drag::None || !(event->buttons() & Qt::LeftButton)) {
        // The pointer tells what a press would do.
        const Project& p = doc_->project();
        Qt::CursorShape shape = Qt::ArrowCursor;
        if (const ReportObject* o = SelectedObject(p, doc_->selection()))
            for (const HandleSpot& h : Handles(p, doc_->selection().band, *o))
                if (QLineF(at, h.at).length() <= (kHandlePx + 1) / scale()) shape = Qt::CrossCursor;
        if (shape == Qt::ArrowCursor && ObjectAt(p, at, kPickPx / scale()).kind == Selection::Object)
            shape = Qt::SizeAllCursor;
        // Column edges are tested last, so the split cursor wins over the others.
        for (const QRectF& c : ColumnRects(p, kTableRows))
            if (at.y() >= c.top() && at.y() <= c.bottom() &&
                std::abs(at.x() - c.right()) <= kPickPx / scale())
                shape = Qt::SplitHCursor;
        setCursor(shape);
        return;
    }
    const QPointF delta = at - drag_.start;
    // Until the pointer has moved 2 pixels, the press is treated as a click and nothing moves.
    if (!drag_.moved && QLineF(QPointF(), delta * scale()).length() < 2) return;
    drag_.moved = true;
    // The delta is measured from the press, so live is reset to before each time; otherwise the
    // moves would add up.
    drag_.live = drag_.before;
    if (drag_.kind == Drag::Body || drag_.kind == Drag::Handle) {
        ReportObject* o = SelectedObject(drag_.live, drag_.selection);
        if (!o) return;
        *o = drag_.kind == Drag::Body ? DragBody(*o, delta) : DragHandle(*o, drag_.handle, delta);
    } else if (drag_.kind == Drag::ColumnEdge) {
        TableColumn* c = SelectedColumn(drag_.live, drag_.selection);
        // A column move changes nothing while dragging; the drop position on release decides it.
        if (c) c->width = std::max(kMinSize, Snap(c->width + delta.x()));
    }
    update();
}

void DesignCanvas::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || drag_.kind == Drag::None) return;
    // drag_ is copied and then cleared, so every return path below leaves no drag behind.
    Drag done = drag_;
    drag_ = Drag();
    // A click without movement commits nothing; the press has already made the selection.
    if (!done.moved) {
        update();
        return;
    }
    if (done.kind == Drag::ColumnMove) {
        // Dropped over another column: it takes that place.
        const QPointF at = toSheet(event->position());
        const QVector<QRectF> columns = ColumnRects(doc_->project(), kTableRows);
        for (int i = 0; i < columns.size(); ++i) {
            // Only the x position matters for a drop, and dropping on the column's own place is
            // skipped.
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
    // Handle and column-edge drags are resizes; a body drag is a move.
    const bool resized = done.kind == Drag::Handle || done.kind == Drag::ColumnEdge;
    doc_->edit(done.live, resized ? resizeText_ : moveText_, done.selection);
    update();
}

void DesignCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
    // The press started a drag; clearing it keeps the double click's release from committing
    // anything.
    drag_ = Drag();
    if (doc_->selection().kind != Selection::None) emit editRequested();
}

void DesignCanvas::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        event->ignore();  // the scroll area scrolls
        return;
    }
    // 0.8 is 1 / 1.25, so one step in and one step out return to the same zoom.
    setZoom(zoom_ * (event->angleDelta().y() > 0 ? 1.25 : 0.8));
    event->accept();
}

// The keyboard.

void DesignCanvas::nudge(int dx, int dy, bool resize, double stepMm) {
    Project after = doc_->project();
    const Selection s = doc_->selection();
    if (TableColumn* c = SelectedColumn(after, s)) {
        if (!resize) {
            // Moving a column by keyboard only uses left and right; up and down do nothing.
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
        // A line runs from (x, y) to (x + width, y + height), so its size may be negative; the
        // other kinds keep at least kMinSize.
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
    // With nothing selected (at is -1), next picks the first item and previous the last; the
    // modulo wraps past either end.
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
    // Ctrl makes the step 0.1 mm instead of 1 mm; Shift resizes instead of moving.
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
            // Without Ctrl, the zoom keys go to the base class unhandled.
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
    // Only keys that were handled get here; the others returned through the base class.
    event->accept();
}

}  // namespace report::designer
