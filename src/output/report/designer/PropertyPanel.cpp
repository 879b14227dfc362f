/*
 * Builds the property panel as three groups of form rows, for a selected object, a selected table
 * column and the project itself, plus the list of declared names. Most fields come from the add
 * helpers, which register a loader and route user changes through commit; the object's content box
 * and font combo are wired here by hand. On each document change, refresh shows the group matching
 * the selection, runs every loader, then hides rows whose conditional_ predicate fails. A chosen
 * name goes into the object's or column's content as "{name}" and is committed at once.
 */
#include "PropertyPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFontDatabase>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QVBoxLayout>

#include "DesignerTexts.h"

namespace report::designer {

namespace {

// Short forms of the selection lookups; both const and non-const overloads exist because getters
// read a const project and setters change a copy.
ReportObject* Obj(Project& p, const Selection& s) {
    return SelectedObject(p, s);
}
const ReportObject* Obj(const Project& p, const Selection& s) {
    return SelectedObject(p, s);
}
TableColumn* Col(Project& p, const Selection& s) {
    return SelectedColumn(p, s);
}
const TableColumn* Col(const Project& p, const Selection& s) {
    return SelectedColumn(p, s);
}

// Row predicates for conditional_: content rows for text and picture objects, font rows only for
// text, the pen for lines and frames.
bool IsText(const Project& p, const Selection& s) {
    const ReportObject* o = Obj(p, s);
    return o && o->kind == ObjectKind::Text;
}
bool HasContent(const Project& p, const Selection& s) {
    const ReportObject* o = Obj(p, s);
    return o && (o->kind == ObjectKind::Text || o->kind == ObjectKind::Picture);
}
bool HasPen(const Project& p, const Selection& s) {
    const ReportObject* o = Obj(p, s);
    return o && (o->kind == ObjectKind::Line || o->kind == ObjectKind::Frame);
}
// Project-level predicates ignore the selection, so label rows and list rows switch with the
// project's kind alone.
bool IsLabel(const Project& p, const Selection&) {
    return p.kind == ProjectKind::Label;
}
bool IsList(const Project& p, const Selection&) {
    return p.kind == ProjectKind::List;
}

// Adds a bold white heading to a group's layout; the object group builds its own heading instead,
// so it can change its text per object kind.
QWidget* GroupTitle(QVBoxLayout* layout, QWidget* parent, const QString& name, const QString& caption) {
    auto* title = new QLabel(caption, parent);
    title->setObjectName(name);
    QFont f = title->font();
    f.setBold(true);
    title->setFont(f);
    title->setStyleSheet("color: white;");
    layout->addWidget(title);
    return title;
}

}  // namespace

PropertyPanel::PropertyPanel(DesignerDocument* document, QWidget* parent) : QWidget(parent), doc_(document) {
    setObjectName("pnlProperties");
    // The sheet gives the panel's inputs a black background with green text; it applies to every
    // child widget of the panel.
    setStyleSheet(
        "QLabel, QCheckBox { color: rgb(224, 224, 224); }"
        "QLineEdit, QPlainTextEdit, QDoubleSpinBox, QComboBox, QListWidget {"
        " background: black; color: rgb(128, 255, 128); border: 1px solid rgb(160, 160, 160);"
        " border-radius: 3px; selection-background-color: rgb(64, 128, 64); selection-color: white; }"
        "QComboBox QAbstractItemView { background: black; color: rgb(128, 255, 128); }");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 8, 0);
    layout->setSpacing(4);

    // The selected object.
    objectGroup_ = new QWidget(this);
    auto* objectLayout = new QVBoxLayout(objectGroup_);
    objectLayout->setContentsMargins(0, 0, 0, 0);
    lblKind_ = new QLabel(objectGroup_);
    lblKind_->setObjectName("lblKind");
    QFont bold = lblKind_->font();
    bold.setBold(true);
    lblKind_->setFont(bold);
    lblKind_->setStyleSheet("color: white;");
    objectLayout->addWidget(lblKind_);
    // objectForm_ joins objectLayout, so form->parentWidget() in the add helpers returns
    // objectGroup_ and each field becomes its child, which is what applies() checks.
    objectForm_ = new QFormLayout;
    objectLayout->addLayout(objectForm_);
    QFormLayout* f = objectForm_;
    // These getters and setters dereference Obj without a check; applies() lets the loaders and
    // commit reach them only while an object is selected.
    addNumber(
        f, "ObjX", "X (mm)", -1000, 1000, 2, [](auto& p, auto& s) { return Obj(p, s)->x; },
        [](auto& p, auto& s, double v) { Obj(p, s)->x = v; });
    addNumber(
        f, "ObjY", "Y (mm)", -1000, 1000, 2, [](auto& p, auto& s) { return Obj(p, s)->y; },
        [](auto& p, auto& s, double v) { Obj(p, s)->y = v; });
    addNumber(
        f, "ObjWidth", "Width (mm)", -1000, 1000, 2, [](auto& p, auto& s) { return Obj(p, s)->width; },
        [](auto& p, auto& s, double v) { Obj(p, s)->width = v; });
    addNumber(
        f, "ObjHeight", "Height (mm)", -1000, 1000, 2, [](auto& p, auto& s) { return Obj(p, s)->height; },
        [](auto& p, auto& s, double v) { Obj(p, s)->height = v; });
    // The content is a plain text edit built by hand rather than through addText; it commits when
    // it loses focus, watched by the event filter.
    txtContent_ = new QPlainTextEdit(objectGroup_);
    txtContent_->setObjectName("txtContent");
    txtContent_->setFixedHeight(54);
    // Tab moves focus rather than typing a tab, and leaving this way also commits the content.
    txtContent_->setTabChangesFocus(true);
    txtContent_->installEventFilter(this);
    auto* lblContent = new QLabel(Text("lblContent", "Content"), objectGroup_);
    lblContent->setObjectName("lblContent");
    f->addRow(lblContent, txtContent_);
    conditional_.push_back({f, txtContent_, HasContent});
    // This loader has no applies() check: with no object the box is emptied, and equal text is not
    // set again, so the cursor stays where it was.
    loaders_.push_back([this] {
        const ReportObject* o = Obj(doc_->project(), doc_->selection());
        const QString content = o ? o->content : QString();
        if (txtContent_->toPlainText() != content) txtContent_->setPlainText(content);
    });
    auto* family = new QComboBox(objectGroup_);
    family->setObjectName("cmbFont");
    // Editable, so a family not in the installed list can be typed and confirmed with Enter.
    family->addItems(QFontDatabase::families());
    family->setEditable(true);
    auto* lblFont = new QLabel(Text("lblFont", "Font"), objectGroup_);
    lblFont->setObjectName("lblFont");
    f->addRow(lblFont, family);
    conditional_.push_back({f, family, IsText});
    loaders_.push_back([this, family] {
        const ReportObject* o = Obj(doc_->project(), doc_->selection());
        QSignalBlocker block(family);
        family->setCurrentText(o ? o->font.family : QString());
    });
    // textActivated comes only from a user choice or a confirmed typed text; the step is named
    // from the Font label's text.
    connect(family, &QComboBox::textActivated, this, [this, family](const QString& name) {
        commit(family, Text("lblFont", "Font"), [name](Project& p, const Selection& s) {
            if (ReportObject* o = Obj(p, s)) o->font.family = name;
        });
    });
    // The add helpers return their widget, so a row can be registered in conditional_ the moment
    // it is created.
    conditional_.push_back(
        {f,
         addNumber(
             f, "FontSize", "Size (pt)", 2, 200, 1, [](auto& p, auto& s) { return Obj(p, s)->font.size; },
             [](auto& p, auto& s, double v) { Obj(p, s)->font.size = v; }),
         IsText});
    conditional_.push_back({f,
                            addFlag(
                                f, "Bold", "Bold", [](auto& p, auto& s) { return Obj(p, s)->font.bold; },
                                [](auto& p, auto& s, bool v) { Obj(p, s)->font.bold = v; }),
                            IsText});
    conditional_.push_back(
        {f,
         addFlag(
             f, "Italic", "Italic", [](auto& p, auto& s) { return Obj(p, s)->font.italic; },
             [](auto& p, auto& s, bool v) { Obj(p, s)->font.italic = v; }),
         IsText});
    // The choice index is the HAlign value itself, so these keys must stay in the order of
    // HAlign's numbering; the column group shares the list.
    const QStringList alignKeys{"alnLeft=Left", "alnCenter=Centre", "alnRight=Right"};
    conditional_.push_back(
        {f,
         addChoice(
             f, "Align", "Alignment", alignKeys, [](auto& p, auto& s) { return int(Obj(p, s)->align); },
             [](auto& p, auto& s, int v) { Obj(p, s)->align = HAlign(v); }),
         IsText});
    conditional_.push_back({f,
                            addFlag(
                                f, "Wrap", "Wrap lines", [](auto& p, auto& s) { return Obj(p, s)->wrap; },
                                [](auto& p, auto& s, bool v) { Obj(p, s)->wrap = v; }),
                            IsText});
    conditional_.push_back(
        {f,
         addNumber(
             f, "Thickness", "Pen (mm)", 0.05, 10, 2, [](auto& p, auto& s) { return Obj(p, s)->thickness; },
             [](auto& p, auto& s, double v) { Obj(p, s)->thickness = v; }),
         HasPen});
    layout->addWidget(objectGroup_);

    // The selected table column.
    columnGroup_ = new QWidget(this);
    auto* columnLayout = new QVBoxLayout(columnGroup_);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    GroupTitle(columnLayout, columnGroup_, "lblColumn", Text("lblColumn", "Table column"));
    auto* cf = new QFormLayout;
    columnLayout->addLayout(cf);
    // Column fields live under columnGroup_, so applies() lets their unchecked Col getters run
    // only while a column is selected.
    addText(
        cf, "ColHeader", "Header", [](auto& p, auto& s) { return Col(p, s)->header; },
        [](auto& p, auto& s, const QString& v) { Col(p, s)->header = v; });
    // The column content field is kept so insertName and focusFirstField can reach it.
    txtColContent_ = addText(
        cf, "ColContent", "Content", [](auto& p, auto& s) { return Col(p, s)->content; },
        [](auto& p, auto& s, const QString& v) { Col(p, s)->content = v; });
    addNumber(
        cf, "ColWidth", "Width (mm)", 1, 1000, 2, [](auto& p, auto& s) { return Col(p, s)->width; },
        [](auto& p, auto& s, double v) { Col(p, s)->width = v; });
    addChoice(
        cf, "ColAlign", "Alignment", alignKeys, [](auto& p, auto& s) { return int(Col(p, s)->align); },
        [](auto& p, auto& s, int v) { Col(p, s)->align = HAlign(v); });
    addFlag(
        cf, "ColWrap", "Wrap lines", [](auto& p, auto& s) { return Col(p, s)->wrap; },
        [](auto& p, auto& s, bool v) { Col(p, s)->wrap = v; });
    layout->addWidget(columnGroup_);

    // The project itself, with nothing selected.
    projectGroup_ = new QWidget(this);
    auto* projectLayout = new QVBoxLayout(projectGroup_);
    projectLayout->setContentsMargins(0, 0, 0, 0);
    GroupTitle(projectLayout, projectGroup_, "lblProject", Text("lblProject", "Project"));
    projectForm_ = new QFormLayout;
    projectLayout->addLayout(projectForm_);
    QFormLayout* pf = projectForm_;
    // Project fields are outside both groups, so applies() always passes them and their getters
    // read only the project.
    addText(
        pf, "Title", "Title", [](auto& p, auto&) { return p.title; },
        [](auto& p, auto&, const QString& v) { p.title = v; });
    // Each row names a PageSetup member by a pointer to member, so one loop builds all six page
    // rows.
    struct PageField {
        const char* name;
        const char* caption;
        double PageSetup::*member;
    };
    for (const PageField& field : {PageField{"PageWidth", "Paper width (mm)", &PageSetup::width},
                                   PageField{"PageHeight", "Paper height (mm)", &PageSetup::height},
                                   PageField{"PageLeft", "Left margin (mm)", &PageSetup::left},
                                   PageField{"PageTop", "Top margin (mm)", &PageSetup::top},
                                   PageField{"PageRight", "Right margin (mm)", &PageSetup::right},
                                   PageField{"PageBottom", "Bottom margin (mm)", &PageSetup::bottom}}) {
        // The member pointer is copied out because field belongs to the initializer list and the
        // lambdas outlive the loop.
        const auto member = field.member;
        addNumber(
            pf, field.name, field.caption, 0, 2000, 2, [member](auto& p, auto&) { return p.page.*member; },
            [member](auto& p, auto&, double v) { p.page.*member = v; });
    }
    struct LabelField {
        const char* name;
        const char* caption;
        double LabelLayout::*member;
    };
    for (const LabelField& field : {LabelField{"LabelWidth", "Label width (mm)", &LabelLayout::width},
                                    LabelField{"LabelHeight", "Label height (mm)", &LabelLayout::height},
                                    LabelField{"LabelLeft", "First label left (mm)", &LabelLayout::left},
                                    LabelField{"LabelTop", "First label top (mm)", &LabelLayout::top},
                                    LabelField{"LabelHGap", "Gap across (mm)", &LabelLayout::hgap},
                                    LabelField{"LabelVGap", "Gap down (mm)", &LabelLayout::vgap}}) {
        const auto member = field.member;
        // Label sizes show only for label projects; the setter also keeps them from going below
        // zero.
        conditional_.push_back(
            {pf,
             addNumber(
                 pf, field.name, field.caption, 0, 2000, 2,
                 [member](auto& p, auto&) { return p.label.*member; },
                 [member](auto& p, auto&, double v) { p.label.*member = std::max(v, 0.0); }),
             IsLabel});
    }
    // Counts use no decimals and a step of 1; the double from the box is cut to an int, so 3.0
    // stores 3 labels across.
    conditional_.push_back({pf,
                            addNumber(
                                pf, "LabelColumns", "Labels across", 1, 50, 0,
                                [](auto& p, auto&) { return double(p.label.columns); },
                                [](auto& p, auto&, double v) { p.label.columns = int(v); }),
                            IsLabel});
    conditional_.push_back(
        {pf,
         addNumber(
             pf, "LabelRows", "Labels down", 1, 100, 0, [](auto& p, auto&) { return double(p.label.rows); },
             [](auto& p, auto&, double v) { p.label.rows = int(v); }),
         IsLabel});
    // The rows from here to the footer height concern list projects only.
    conditional_.push_back({pf,
                            addNumber(
                                pf, "HeaderHeight", "Header height (mm)", 0, 1000, 2,
                                [](auto& p, auto&) { return p.headerHeight; },
                                [](auto& p, auto&, double v) { p.headerHeight = v; }),
                            IsList});
    conditional_.push_back(
        {pf,
         addNumber(
             pf, "TableTop", "Table top (mm)", 0, 1000, 2, [](auto& p, auto&) { return p.table.top; },
             [](auto& p, auto&, double v) { p.table.top = v; }),
         IsList});
    conditional_.push_back({pf,
                            addNumber(
                                pf, "TableSize", "Table font size (pt)", 2, 200, 1,
                                [](auto& p, auto&) { return p.table.font.size; },
                                [](auto& p, auto&, double v) { p.table.font.size = v; }),
                            IsList});
    conditional_.push_back({pf,
                            addNumber(
                                pf, "TablePadding", "Row padding (mm)", 0, 50, 2,
                                [](auto& p, auto&) { return p.table.rowPadding; },
                                [](auto& p, auto&, double v) { p.table.rowPadding = v; }),
                            IsList});
    conditional_.push_back(
        {pf,
         addFlag(
             pf, "HeaderBold", "Bold header row", [](auto& p, auto&) { return p.table.headerBold; },
             [](auto& p, auto&, bool v) { p.table.headerBold = v; }),
         IsList});
    conditional_.push_back(
        {pf,
         addFlag(
             pf, "Rules", "Lines between rows", [](auto& p, auto&) { return p.table.rules; },
             [](auto& p, auto&, bool v) { p.table.rules = v; }),
         IsList});
    // The index of the chosen text is stored as elementKind, so knd0 to knd5 map to 0 to 5 and
    // their order fixes the stored values.
    conditional_.push_back({pf,
                            addChoice(
                                pf, "ElementKind", "Rows printed",
                                {"knd0=Every element", "knd1=Tracks or contents", "knd2=Reviews",
                                 "knd3=Images", "knd4=Films", "knd5=Sounds"},
                                [](auto& p, auto&) { return p.table.elementKind; },
                                [](auto& p, auto&, int v) { p.table.elementKind = v; }),
                            IsList});
    conditional_.push_back({pf,
                            addNumber(
                                pf, "FooterHeight", "Footer height (mm)", 0, 1000, 2,
                                [](auto& p, auto&) { return p.footerHeight; },
                                [](auto& p, auto&, double v) { p.footerHeight = v; }),
                            IsList});
    layout->addWidget(projectGroup_);

    // The declared names.
    auto* lblNames = new QLabel(Text("lblNames", "Names (double click to insert)"), this);
    lblNames->setObjectName("lblNames");
    layout->addWidget(lblNames);
    lstNames_ = new QListWidget(this);
    lstNames_->setObjectName("lstNames");
    layout->addWidget(lstNames_, 1);
    // itemActivated fires on a double click or Enter; the item's UserRole holds the bare name, so
    // the caption shown beside it never enters the token.
    connect(lstNames_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { insertName(item->data(Qt::UserRole).toString()); });

    // Every document change, undo and redo included, reloads the panel; the first refresh fills it
    // from the document's current state.
    connect(doc_, &DesignerDocument::changed, this, &PropertyPanel::refresh);
    refresh();
}

// Reads the whole box, not a difference; an unchanged text makes no step since edit() ignores an
// equal project.
void PropertyPanel::commitContent() {
    const QString v = txtContent_->toPlainText();
    commit(txtContent_, Text("lblContent", "Content"), [v](Project& p, const Selection& s) {
        if (ReportObject* o = Obj(p, s)) o->content = v;
    });
}

// Only the content box is watched; FocusOut commits and the event still goes on to the base
// filter, so the box receives it too.
bool PropertyPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtContent_ && event->type() == QEvent::FocusOut) commitContent();
    return QWidget::eventFilter(watched, event);
}

// Each item shows "name – caption" when a caption is known, for example "Schede.sMain1 – Title",
// and keeps the bare name under Qt::UserRole.
void PropertyPanel::setNames(const QStringList& names, const QHash<QString, QString>& captions) {
    lstNames_->clear();
    for (const QString& name : names) {
        const QString caption = captions.value(name);
        auto* item =
            new QListWidgetItem(caption.isEmpty() ? name : name + QStringLiteral(" \u2013 ") + caption);
        item->setData(Qt::UserRole, name);
        lstNames_->addItem(item);
    }
}

// An object with content gets the token at the box's cursor and is committed at once rather than
// on focus out; a selected column gets it in its content line; lines, frames and the project take
// nothing.
void PropertyPanel::insertName(const QString& name) {
    const QString token = '{' + name + '}';
    if (HasContent(doc_->project(), doc_->selection())) {
        txtContent_->textCursor().insertText(token);
        commitContent();
        txtContent_->setFocus();
    } else if (Col(doc_->project(), doc_->selection())) {
        // QLineEdit::insert replaces any selected text and puts the token at the cursor.
        txtColContent_->insert(token);
        const QString v = txtColContent_->text();
        commit(txtColContent_, Text("lblColContent", "Content"), [v](Project& p, const Selection& s) {
            if (TableColumn* c = Col(p, s)) c->content = v;
        });
        txtColContent_->setFocus();
    }
}

// Picks the content box first, then the column's content, then an object's X field, then the
// project title, the last two found by the object names the add helpers give.
void PropertyPanel::focusFirstField() {
    const Project& p = doc_->project();
    const Selection& s = doc_->selection();
    if (HasContent(p, s))
        txtContent_->setFocus();
    else if (Col(p, s))
        txtColContent_->setFocus();
    else if (Obj(p, s))
        objectGroup_->findChild<QWidget*>("txtObjX")->setFocus();
    else
        projectGroup_->findChild<QWidget*>("txtTitle")->setFocus();
}

// setRowVisible hides a row's label together with its field, so a hidden row leaves no gap in the
// form.
void PropertyPanel::showRows() {
    const Project& p = doc_->project();
    const Selection& s = doc_->selection();
    for (const Conditional& c : conditional_) c.form->setRowVisible(c.field, c.shows(p, s));
}

// Group visibility comes first, then the loaders and the row predicates, all read from the same
// project and selection.
void PropertyPanel::refresh() {
    const Project& p = doc_->project();
    const Selection& s = doc_->selection();
    const ReportObject* o = Obj(p, s);
    objectGroup_->setVisible(o != nullptr);
    columnGroup_->setVisible(Col(p, s) != nullptr);
    // A selection that names nothing, such as an index past the end, falls back to the project
    // group like an empty selection.
    projectGroup_->setVisible(s.kind == Selection::None || (!o && !Col(p, s)));
    if (o) {
        static const char* const keys[] = {"kindText=Text", "kindPicture=Picture", "kindLine=Line",
                                           "kindFrame=Frame"};
        // keys is indexed by int(o->kind), so its entries must follow ObjectKind's numbering; each
        // entry splits into a text key and its English fallback.
        const QString key = QString::fromLatin1(keys[int(o->kind)]);
        lblKind_->setText(Text(key.section('=', 0, 0), key.section('=', 1)));
    }
    // Every loader runs on every refresh; each guards itself with applies() except the content box
    // and the font combo, which check the object themselves.
    for (const auto& load : loaders_) load();
    showRows();
    // Names go into a content: an object that shows one, or a column.
    lstNames_->setEnabled(HasContent(p, s) || Col(p, s));
}

}  // namespace report::designer
