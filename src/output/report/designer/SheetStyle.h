#pragma once
// What the sheet's painting and its mouse handling share: sizes in pixels, colours, conversions.

#include <QColor>
#include <Qt>

#include "../ReportProject.h"

namespace report::designer::sheet {

inline constexpr int kMargin = 24;        // pixels around the sheet
inline constexpr double kHandlePx = 3.5;  // half the side of a handle
inline constexpr double kPickPx = 4;      // how near the pointer must be to a line or an edge
inline constexpr int kTableRows = 3;      // the header row and two sample rows
inline const QColor kSelection(30, 110, 220);
inline const QColor kBandTint(240, 244, 250);
inline const QColor kGuide(170, 170, 170);

inline double PointsToMm(double points) {
    return points * 0.3528;
}

inline Qt::Alignment AlignmentOf(HAlign a) {
    switch (a) {
        case HAlign::Center:
            return Qt::AlignHCenter;
        case HAlign::Right:
            return Qt::AlignRight;
        default:
            return Qt::AlignLeft;
    }
}

}  // namespace report::designer::sheet
