#pragma once
// The model of a report project: a label project (".lbl", labels in rows and columns on a page) or a
// list project (".lst", a page header, a table of detail rows, a footer). Plain data that the designer
// edits, the project file reads and writes (ProjectFile.h) and the engine renders (ReportEngine.h).
//
// All lengths are millimetres. Positions of label objects are relative to the label's top-left corner;
// those of the list's header and footer objects to the top-left corner of their band (the header band
// starts at the page's top margin, the footer band ends at the bottom margin).

#include <QString>
#include <QVector>

namespace report {

// The object type of a project, as the print calls name it: 1 labels, 2 list.
enum class ProjectKind { Label = 1, List = 2 };

enum class ObjectKind { Text, Picture, Line, Frame };
enum class HAlign { Left, Center, Right };

struct FontSpec {
    QString family = QStringLiteral("DejaVu Sans");
    double size = 10;  // points
    bool bold = false;
    bool italic = false;
    bool operator==(const FontSpec&) const = default;
};

// One object placed on a label or in a band.
//   Text:    content is fixed text with declared names in braces, "{Schede.sMain1} ({Schede.sMain3})";
//            "{{" and "}}" stand for a brace. {Page} is the page number.
//   Picture: content names the picture file the same way, usually "{Schede.sMain2}" (a stored path);
//            the picture keeps its proportions, centred in the box.
//   Line:    from (x, y) to (x + width, y + height).
//   Frame:   the rectangle's outline.
struct ReportObject {
    ObjectKind kind = ObjectKind::Text;
    double x = 0;
    double y = 0;
    double width = 40;
    double height = 6;
    QString content;
    FontSpec font;
    HAlign align = HAlign::Left;
    bool wrap = false;       // text breaks into lines inside its box instead of being cut at the end
    double thickness = 0.3;  // pen of lines and frames, millimetres
    bool operator==(const ReportObject&) const = default;
};

// One column of a list's table: its header text, the content of its cells (names in braces, usually
// "{Elementi.sElementi1}"), its width and alignment.
struct TableColumn {
    QString header;
    QString content;
    double width = 30;
    HAlign align = HAlign::Left;
    bool wrap = false;  // a long text breaks into lines and its row grows to hold them
    bool operator==(const TableColumn&) const = default;
};

// The list's table: it starts `top` millimetres below the page's top margin, runs down to the footer
// band, and repeats its header row at the top of every page.
struct TableSpec {
    double top = 30;
    FontSpec font;           // cells
    bool headerBold = true;  // header row in bold
    double rowPadding = 1;   // space above and below each row's text
    bool rules = true;       // a thin line under the header and between rows
    int elementKind = 0;  // only rows whose Elementi.IDTipo is this kind (1 tracks ... 5 sounds); 0 every row
    QVector<TableColumn> columns;
    bool operator==(const TableSpec&) const = default;
};

struct PageSetup {
    double width = 210;  // A4 portrait by default
    double height = 297;
    double left = 15;  // margins (the list's bands and table lie inside them)
    double top = 15;
    double right = 15;
    double bottom = 15;
    bool operator==(const PageSetup&) const = default;
};

// Labels of one size, `columns` across and `rows` down, the first at (left, top) from the page's
// corner, with gaps between neighbours.
struct LabelLayout {
    double width = 63.5;
    double height = 38.1;
    int columns = 3;
    int rows = 7;
    double left = 7.2;
    double top = 15.1;
    double hgap = 2.5;
    double vgap = 0;
    bool operator==(const LabelLayout&) const = default;
};

struct Project {
    ProjectKind kind = ProjectKind::Label;
    QString title;  // what the project is for, shown by the designer
    PageSetup page;
    LabelLayout label;              // labels only
    QVector<ReportObject> objects;  // labels: the objects of every label; list: the page header band
    double headerHeight = 25;       // list: height of the page header band
    TableSpec table;                // list only
    QVector<ReportObject> footer;   // list: the footer band's objects
    double footerHeight = 10;       // list: height of the footer band
    bool operator==(const Project&) const = default;

    int labelsPerPage() const { return label.columns * label.rows; }

    // An empty project of either kind, with the default page and label sizes.
    static Project empty(ProjectKind kind);
};

// ".lbl" is a label project, anything else a list project.
ProjectKind KindOfFile(const QString& path);

// The declared names used in a content text, in order of first appearance: "{A.b} x {C}" gives A.b, C.
QStringList NamesIn(const QString& content);

// The content with every {name} replaced by lookup(name) and "{{", "}}" by single braces. A brace that
// opens and never closes is kept as it stands.
template <typename Lookup>
QString ExpandContent(const QString& content, Lookup&& lookup);

}  // namespace report

#include "ReportProject.inl"
