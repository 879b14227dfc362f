/*
 * Checks a report project's geometry against its paper, in millimetres, allowing 0.01 mm for the
 * designer's rounding. Labels and lists are checked by different rules, and only the first problem
 * found is returned. Each reason is text from the language file's DESIGNER section, with an
 * English fallback, and its measures are formatted by Mm.
 */
#include "LayoutCheck.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

#include "frame/Language.h"

namespace report {

namespace {

// A rounding error of the designer's two decimals is not a fault.
constexpr double kToleranceMm = 0.01;

QString Mm(double value) {
    // Whole values have no decimals, others get one, in the system locale: 210 gives "210", and
    // 12.5 gives "12.5" or "12,5".
    return QLocale::system().toString(value, 'f', value == std::floor(value) ? 0 : 1);
}

QString Text(const char* key, const char* fallback) {
    return frame::LangText(QStringLiteral("DESIGNER"), QString::fromLatin1(key), QString::fromUtf8(fallback));
}

// The right and bottom edges of the objects, from the corner they are placed at (lines may run
// backwards: a negative width or height).
double RightEdge(const QVector<ReportObject>& objects) {
    double right = 0;
    // Both x and x + width count, so a line at x 30 with width -10 has its right edge at 30. With
    // no objects the edge is 0.
    for (const ReportObject& o : objects) right = std::max({right, o.x, o.x + o.width});
    return right;
}
double BottomEdge(const QVector<ReportObject>& objects) {
    double bottom = 0;
    for (const ReportObject& o : objects) bottom = std::max({bottom, o.y, o.y + o.height});
    return bottom;
}
bool StartsBeforeCorner(const QVector<ReportObject>& objects) {
    for (const ReportObject& o : objects)
        if (std::min(o.x, o.x + o.width) < -kToleranceMm || std::min(o.y, o.y + o.height) < -kToleranceMm)
            return true;
    return false;
}

QString LabelProblem(const Project& p) {
    const LabelLayout& l = p.label;
    const PageSetup& page = p.page;
    // Checked first, so the measures below always have at least one label of real size.
    if (l.columns < 1 || l.rows < 1 || l.width <= 0 || l.height <= 0)
        return Text("errEtichettaVuota",
                    "The labels have no size: give them a width, a height, and at least one "
                    "label across and down.");
    // Example: left 5, 3 columns of 60 mm and gaps of 2 reach 5 + 180 + 4 = 189 mm, which fits an
    // A4 width of 210.
    const double across = l.left + l.columns * l.width + (l.columns - 1) * l.hgap;
    if (across > page.width + kToleranceMm)
        return Text("errEtichetteLarghe",
                    "The labels do not fit across the paper: %1 labels of %2 mm with their gaps reach %3 mm, "
                    "and the paper is %4 mm wide. Make the labels narrower, or print fewer across.")
            .arg(l.columns)
            .arg(Mm(l.width), Mm(across), Mm(page.width));
    const double down = l.top + l.rows * l.height + (l.rows - 1) * l.vgap;
    if (down > page.height + kToleranceMm)
        return Text("errEtichetteAlte",
                    "The labels do not fit down the paper: %1 labels of %2 mm with their gaps reach %3 mm, "
                    "and the paper is %4 mm high. Make the labels lower, or print fewer down.")
            .arg(l.rows)
            .arg(Mm(l.height), Mm(down), Mm(page.height));
    // The objects of the last label across and down must stay on the paper too.
    const double lastLeft = l.left + (l.columns - 1) * (l.width + l.hgap);
    const double lastTop = l.top + (l.rows - 1) * (l.height + l.vgap);
    if (StartsBeforeCorner(p.objects) || lastLeft + RightEdge(p.objects) > page.width + kToleranceMm ||
        lastTop + BottomEdge(p.objects) > page.height + kToleranceMm)
        return Text(
            "errOggettiFuori",
            "Some objects of the label reach past the edge of the paper on the last labels. Move them "
            "inside the label, or make them smaller.");
    return QString();
}

QString ListProblem(const Project& p) {
    const PageSetup& page = p.page;
    const double inner = page.width - page.left - page.right;
    const double innerHeight = page.height - page.top - page.bottom;
    // Margins that meet or cross leave no room.
    if (inner <= 0 || innerHeight <= 0) return Text("errMargini", "The margins leave no room on the paper.");
    double columns = 0;
    for (const TableColumn& c : p.table.columns) columns += c.width;
    if (columns > inner + kToleranceMm)
        return Text("errColonneLarghe",
                    "The table's columns are %1 mm wide together, and the room between the margins is %2 mm. "
                    "Make some columns narrower.")
            .arg(Mm(columns), Mm(inner));
    // The bands' objects are placed from the margins; they must stay on the paper.
    const double footerTop = page.height - page.bottom - p.footerHeight;
    if (StartsBeforeCorner(p.objects) || StartsBeforeCorner(p.footer) ||
        page.left + RightEdge(p.objects) > page.width + kToleranceMm ||
        page.left + RightEdge(p.footer) > page.width + kToleranceMm ||
        page.top + BottomEdge(p.objects) > page.height + kToleranceMm ||
        footerTop + BottomEdge(p.footer) > page.height + kToleranceMm)
        return Text("errOggettiPagina",
                    "Some objects of the page header or footer reach past the margins. Move them inside, or "
                    "make them smaller.");
    // The table starts below the header or at table.top, whichever is lower. Example: room 277,
    // header 20, top 25, footer 15 leaves 277 - 25 - 15 = 237.
    const double tableRoom = innerHeight - std::max(p.headerHeight, p.table.top) - p.footerHeight;
    if (tableRoom <= 0)
        return Text("errTabellaSpazio",
                    "The page header and the footer leave no room for the table. Make them lower.");
    return QString();
}

}  // namespace

QString LayoutProblem(const Project& project) {
    // Any kind other than Label is checked as a list.
    return project.kind == ProjectKind::Label ? LabelProblem(project) : ListProblem(project);
}

}  // namespace report
