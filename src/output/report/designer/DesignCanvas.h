#pragma once
// The designer's sheet: the label (or the list's page with its bands and table) drawn to scale, the
// objects on it, the selection with its handles. The mouse selects, moves and resizes objects and
// table columns; the keyboard does the same in steps:
//   arrows            move the selected object by 1 mm (with Ctrl by 0.1 mm);
//   Shift + arrows    make it wider, narrower, taller or shorter;
//   Left, Right       move the selected column one place; Shift: narrower, wider;
//   Tab, Shift + Tab  select the next or previous item; Delete removes it;
//   Ctrl + plus, minus, 0   zoom in, out, back to the whole sheet.
// A drag becomes one undoable step when the button is released.

#include <QPointF>
#include <QWidget>

#include "DesignGeometry.h"

namespace report::designer {

class DesignCanvas : public QWidget {
    Q_OBJECT
public:
    explicit DesignCanvas(DesignerDocument* document, QWidget* parent = nullptr);

    // Fits the sheet into an area of this size at zoom 1.
    void fitTo(QSize area);
    double zoom() const { return zoom_; }
    void setZoom(double zoom);
    // Pixels per millimetre.
    double scale() const { return fitScale_ * zoom_; }

    QPointF toSheet(QPointF widgetPos) const;
    QPointF toWidget(QPointF sheetMm) const;

    // Captions drawn on the list's bands: header, table, footer.
    void setBandCaptions(const QStringList& captions) { bandCaptions_ = captions; }

    // Texts of the undo steps the mouse and the keys make: move, resize, delete.
    void setStepTexts(const QString& move, const QString& resize, const QString& remove);

    // Deselects; false when nothing was selected.
    bool clearSelection();

signals:
    // A double click on an object or column: the property panel takes the focus.
    void editRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    struct Drag {
        enum Kind { None, Body, Handle, ColumnEdge, ColumnMove } kind = None;
        Selection selection;
        designer::Handle handle = Handle::None;
        QPointF start;  // sheet millimetres
        Project before;
        Project live;
        bool moved = false;
    };
    const Project& shown() const { return drag_.kind == Drag::None ? doc_->project() : drag_.live; }
    void updateSize();
    void nudge(int dx, int dy, bool resize, double step);
    void step(bool next);
    void paintSheet(class QPainter& painter, const Project& p) const;
    void paintObject(QPainter& painter, const Project& p, Band band, const ReportObject& o) const;
    void paintTable(QPainter& painter, const Project& p) const;
    void paintSelection(QPainter& painter, const Project& p) const;

    DesignerDocument* doc_;
    double fitScale_ = 4;
    double zoom_ = 1;
    Drag drag_;
    QStringList bandCaptions_;
    QString moveText_, resizeText_, removeText_;
};

}  // namespace report::designer
