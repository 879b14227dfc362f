#pragma once
// The designer's arithmetic, in millimetres and without widgets: where the bands and the table lie on
// the sheet the designer shows, the box of an object, the handles of a selected box, what a drag of a
// handle or a body does to an object, and the table's column edges.
//
// The sheet: for labels, one label at (0, 0); for lists, the page inside its margins, the header band
// at the top, the table `table.top` below it, the footer band at the bottom.

#include <QPointF>
#include <QRectF>
#include <QVector>

#include "DesignerDocument.h"

namespace report::designer {

// The grid positions snap to, and the smallest size a box can be given with the mouse.
inline constexpr double kGrid = 0.5;
inline constexpr double kMinSize = 1.0;

double Snap(double mm, double step = kGrid);

// The sheet's size and where a band's objects are measured from.
QSizeF SheetSize(const Project& project);
QPointF BandOrigin(const Project& project, Band band);
// The band's area on the sheet (the whole label for labels).
QRectF BandRect(const Project& project, Band band);

// An object's box on the sheet; a line's box runs between its two ends, whichever way it points.
QRectF ObjectRect(const Project& project, Band band, const ReportObject& object);

// The handles of a selected box. A line has only its two ends, Start (x, y) and End.
enum class Handle { None, TopLeft, Top, TopRight, Right, BottomRight, Bottom, BottomLeft, Left, Start, End };
struct HandleSpot {
    Handle handle;
    QPointF at;  // sheet millimetres
};
QVector<HandleSpot> Handles(const Project& project, Band band, const ReportObject& object);

// The object after its handle was dragged by `delta` millimetres (snapped to the grid); boxes keep
// at least kMinSize on each side, lines may point any way.
ReportObject DragHandle(const ReportObject& object, Handle handle, QPointF delta);
// The object after its body was dragged by `delta`; the new corner snaps to the grid.
ReportObject DragBody(const ReportObject& object, QPointF delta);

// The height of one table row: the cells' font and the padding above and below.
double RowHeight(const TableSpec& table);
// The columns' boxes on the sheet: the header row from table.top, `rows` rows high.
QVector<QRectF> ColumnRects(const Project& project, int rows);

// Which object of the sheet lies at a point: the topmost (last drawn) whose box, widened by
// `tolerance`, holds it. Footer objects lie above the body's.
Selection ObjectAt(const Project& project, QPointF at, double tolerance);

}  // namespace report::designer
