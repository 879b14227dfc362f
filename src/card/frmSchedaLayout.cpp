// The controls of the card window at their positions: title area, media panel, section tabs, the eleven
// section panels with their fields and lists, and the command bar.

#include <QCheckBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include "CardFields.h"
#include "TypingLimit.h"
#include "frmScheda.h"
#include "ui/BrowseButton.h"
#include "ui/CheckBox.h"
#include "ui/Theme.h"

namespace card {
namespace {

// All the section panels share one rectangle that ends at y 476 (116+360). The side column at x
// 548 holds the media panel and the tabs, and the command bar starts 8 pixels below the panels.
constexpr int kPanelLeft = 12, kPanelTop = 116, kPanelWidth = 524, kPanelHeight = 360;
constexpr int kSideLeft = 548, kSideWidth = 232;
constexpr int kBarTop = 484;

// Green on black with no border, so the rounded frame drawn around each box is its visible edge.
const char* const kBoxStyle =
    "border: none; padding: 0px; background: black; color: rgb(128, 255, 128);"
    " selection-background-color: rgb(64, 128, 64); selection-color: white;";

const char* const kListStyle =
    "QTreeWidget { background: black; color: rgb(128, 255, 128); border: 1px solid rgb(160, 160, 160);"
    " selection-background-color: rgb(64, 128, 64); selection-color: white; }"
    "QHeaderView::section { background: rgb(64, 64, 64); color: rgb(224, 224, 224); border: 0px;"
    " border-right: 1px solid rgb(128, 128, 128); padding: 1px 3px; }";

// Field k of a grid section: two columns, rows 40 pixels apart from 48 below the panel top.
QRect gridBox(int position, int indent = 0) {
    // Even positions go in the left column at x 20 and odd ones in the right column at x 272. For
    // example, position 5 is column 1, row 2, giving (272, 128, 224, 15). indent moves x right and
    // cuts the width by the same amount, so the right edge stays fixed.
    const int column = position % 2, row = position / 2;
    return {(column == 0 ? 20 : 272) + indent, 48 + row * 40, 224 - indent, 15};
}

void setIndexed(QWidget* w, const QString& name, int index) {
    w->setObjectName(name);
    // A negative index sets no "index" property, so the widget is known by its name alone.
    if (index >= 0) w->setProperty("index", index);
}

}  // namespace

ui::ImageButton* frmScheda::addButton(QWidget* parent, const QString& suffix, const QString& picture,
                                      const QRect& at, bool anyMouseButton) {
    auto* button = new ui::ImageButton(parent, suffix, picture, at);
    // Edit and Delete act on a press of any mouse button.
    if (anyMouseButton) button->setProperty("anyMouseButton", true), button->installEventFilter(this);
    return button;
}

QWidget* frmScheda::addField(QWidget* panel, int fieldIndex, const QRect& box) {
    // fieldIndex indexes both FieldTable and the three parallel vectors, which buildLayout sizes
    // to the table before any call.
    const FieldSpec& spec = FieldTable()[static_cast<size_t>(fieldIndex)];
    QWidget* control = nullptr;
    QWidget* frame = nullptr;
    QLabel* caption = nullptr;
    // Section 0 is the title area and is named Main. Frames are named shp followed by the section
    // name.
    const QString section = spec.section == 0 ? QString("Main") : SectionById(spec.section).name;
    // A checkbox gets no frame and no caption label, so its slots in fieldLabels_ and fieldFrames_
    // stay null.
    if (spec.kind == FieldKind::Check) {
        auto* check = new ui::CheckBox(spec.designCaption, panel);
        check->setObjectName(spec.control);
        check->setGeometry(box);
        checks_.push_back(check);
        control = check;
    } else {
        frame = new ui::RoundedFrame(panel);
        setIndexed(frame, "shp" + section, spec.section == 0 ? spec.position : spec.position);
        // The frame reaches 8 pixels past the box on each side and 4 above and below, and the
        // caption sits 8 to the left and 19 above. For example, box (20,48,224,15) gives frame
        // (12,44,240,23) and caption at (12,29).
        frame->setGeometry(box.adjusted(-8, -4, 8, 4));
        caption = ui::MakeLabel(panel, spec.captionLabel, spec.designCaption,
                                QPoint(box.left() - 8, box.top() - 19));
        if (spec.kind == FieldKind::Lines) {
            auto* lines = new LimitedTextEdit(panel);
            lines->setFrameShape(QFrame::NoFrame);
            lines->setStyleSheet(QString("QPlainTextEdit { %1 }").arg(kBoxStyle));
            lines->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            // Tab moves focus to the next field instead of typing a tab into the box.
            lines->setTabChangesFocus(true);
            control = lines;
            multiLines_.push_back(lines);
        } else {
            auto* line = new QLineEdit(panel);
            line->setFrame(false);
            line->setStyleSheet(QString("QLineEdit { %1 }").arg(kBoxStyle));
            control = line;
        }
        // Only the title box gets the skin's other font, the one chosen by true.
        control->setFont(ui::SkinFont(spec.control == "txtMain1"));
        control->setGeometry(box);
        // A limit of zero or less falls back to kLongestTypedText.
        LimitTyping(control, spec.limit > 0 ? spec.limit : kLongestTypedText);
        // Fields with a picker get this filter so a double click opens the picker.
        if (spec.picker) control->installEventFilter(this);
    }
    setIndexed(control, spec.control, spec.index);
    // binding_ ties the control to its column. sbSave collects values through it, and sbClose
    // empties the controls through it.
    binding_.bind(control, spec.column);
    fieldControls_[static_cast<size_t>(fieldIndex)] = control;
    fieldLabels_[static_cast<size_t>(fieldIndex)] = caption;
    fieldFrames_[static_cast<size_t>(fieldIndex)] = frame;
    return control;
}

void frmScheda::buildLayout() {
    const size_t fields = FieldTable().size();
    // The parallel vectors are sized before any addField call writes into them by index.
    fieldControls_.assign(fields, nullptr);
    fieldLabels_.assign(fields, nullptr);
    fieldFrames_.assign(fields, nullptr);

    ui::MakeTitleLabel(this, QStringLiteral("Trovex2"), QRect(4, 2, 782, 16));
    buildTitleArea();
    // Sections run from 1 to kSections and are stored at s-1. Only section 1's panel starts
    // visible.
    for (int s = 1; s <= kSections; ++s) {
        auto* panel = new ui::PictureBox(this, ui::PictureBox::Fit::Clip);
        setIndexed(panel, "picSect", s - 1);
        panel->setGeometry(kPanelLeft, kPanelTop, kPanelWidth, kPanelHeight);
        panel->setVisible(s == 1);
        panels_[static_cast<size_t>(s - 1)] = panel;
        const SectionSpec& spec = SectionById(s);
        auto* heading = ui::MakeLabel(panel, "lbl" + spec.name + "0", spec.designCaption, QPoint(8, 6));
        heading->setFont(ui::SkinFont(true));
        heading->setStyleSheet("color: white; background: transparent;");
        headings_[static_cast<size_t>(s - 1)] = heading;
        // A nonzero list kind builds a list section; zero builds a field section.
        if (spec.kind)
            buildListSection(s);
        else
            buildFieldSection(s);
    }
    // The tabs, stacked beside the panels; shpSect marks the visible section's tab.
    shpSect_ = new ui::RoundedFrame(this);
    shpSect_->setObjectName("shpSect");
    // The marker starts on the first tab's row. Each tab is 16 high, and tab i sits at y 284+16*i.
    shpSect_->setGeometry(kSideLeft, 284, kSideWidth, 16);
    for (int i = 0; i < kSections; ++i) {
        auto* tab = ui::MakeLabel(this, "lblSect", SectionById(i + 1).designCaption,
                                  QPoint(kSideLeft + 10, 284 + i * 16));
        // eventFilter reads this index to choose the section to show.
        tab->setProperty("index", i);
        tab->setFixedSize(kSideWidth - 20, 16);
        tab->setProperty("linkCursor", true);
        tab->installEventFilter(this);
        tabs_[static_cast<size_t>(i)] = tab;
    }
    buildCommandBar();
}

void frmScheda::buildTitleArea() {
    for (size_t i = 0; i < FieldTable().size(); ++i) {
        const FieldSpec& spec = FieldTable()[i];
        if (spec.section != 0) continue;
        // The title box is 17 high at y 48. Every other title field is 15 high at y 90.
        const QRect box = spec.control == "txtMain1" ? QRect(20, 48, 424, 17) : QRect(20, 90, 424, 15);
        addField(this, int(i), box);
    }
    // These are found by object name after addField runs, so the field table must define txtMain1,
    // txtMain2 and the lblMain2 caption.
    txtMain1_ = findChild<QLineEdit*>("txtMain1");
    txtMain2_ = findChild<QLineEdit*>("txtMain2");
    lblMain2_ = findChild<QLabel*>("lblMain2");
    lblMain2_->setProperty("linkCursor", true);
    // The picture path is read-only. It changes only through the browse button, and that works
    // only while its label is enabled.
    txtMain2_->setReadOnly(true);
    ui::AddBrowseButton(
        txtMain2_,
        [this] {
            if (lblMain2_->isEnabled()) chooseMainPicture();
        },
        lblMain2_);

    // A 72 by 72 thumbnail to the right of the title area.
    imgPicture_ = new ui::PictureBox(this, ui::PictureBox::Fit::Stretch);
    imgPicture_->setObjectName("imgPicture");
    imgPicture_->setGeometry(464, 30, 72, 72);

    picMedia_ = new ui::PictureBox(this, ui::PictureBox::Fit::Clip);
    picMedia_->setObjectName("picMedia");
    // The media panel is a square with sides 232 wide, on a black background that fills it.
    picMedia_->setGeometry(kSideLeft, 32, kSideWidth, kSideWidth);
    QPalette black = picMedia_->palette();
    black.setColor(QPalette::Window, Qt::black);
    picMedia_->setPalette(black);
    picMedia_->setAutoFillBackground(true);
    // imgMain is a child of the media panel and starts with zero size, so it shows nothing until
    // it is given a geometry.
    imgMain_ = new ui::PictureBox(picMedia_, ui::PictureBox::Fit::Stretch);
    imgMain_->setObjectName("imgMain");
    imgMain_->setGeometry(0, 0, 0, 0);
    // imgPrev starts hidden and sizes itself to its picture.
    imgPrev_ = new ui::PictureBox(this, ui::PictureBox::Fit::AutoSize);
    imgPrev_->setObjectName("imgPrev");
    imgPrev_->hide();
}

void frmScheda::buildFieldSection(int section) {
    QWidget* panel = panels_[static_cast<size_t>(section - 1)];
    const auto& table = FieldTable();
    // Each pair of spin buttons sits at x 492, 24 pixels apart, beside a several-line box.
    auto spin = [&](const QString& name, int top) {
        addButton(panel, name + "Up", "spinup", QRect(492, top, 21, 21));
        addButton(panel, name + "Down", "spindown", QRect(492, top + 24, 21, 21));
    };
    for (size_t i = 0; i < table.size(); ++i) {
        const FieldSpec& spec = table[i];
        if (spec.section != section) continue;
        QRect box;
        switch (section) {
            case 1:
                // Section 1's several-line box spans both columns at y 172, below the grid.
                box = spec.kind == FieldKind::Lines ? QRect(20, 172, 456, 168) : gridBox(spec.position);
                break;
            case 3:
                // Section 3 has one box that fills the panel.
                box = QRect(20, 48, 456, 292);
                break;
            case 7:
                // Section 7 indents its fields by 20 pixels to leave room for the icons.
                box = gridBox(spec.position, 20);
                break;
            case 8: {
                // In section 8, positions 0 to 3 use the grid and position 4 is a wide box at y
                // 128. Positions 5 and 6 map to grid slots 8 and 9, which is row 4 at y 208. From
                // 7 on, the fields form rows of three: 7 to 9 at y 268 and 10 and up at y 308. For
                // example, p 11 gives slot 1, the box at (132,308).
                const int p = spec.position;
                if (p < 4)
                    box = gridBox(p);
                else if (p == 4)
                    box = QRect(20, 128, 456, 56);
                else if (p < 7)
                    box = gridBox(p - 5 + 8);  // the row below the several-line field and its frame
                else {
                    const int top = p < 10 ? 268 : 308;
                    const int slot = (p - 7) % 3;
                    box = slot == 0   ? QRect(12, top, 100, 17)
                          : slot == 1 ? QRect(132, top, 170, 15)
                                      : QRect(324, top, 152, 15);
                }
                break;
            }
            default:
                box = gridBox(spec.position);
        }
        addField(panel, int(i), box);
        if (section == 7) {
            auto* icon = new ui::PictureBox(panel, ui::PictureBox::Fit::Stretch);
            setIndexed(icon, "imgTecnici", spec.position);
            // Each icon sits 28 pixels left of its box and 1 pixel higher, and spec.position
            // indexes technicalIcons_.
            icon->setGeometry(box.left() - 28, box.top() - 1, 16, 16);  // clear of the field's frame
            technicalIcons_[static_cast<size_t>(spec.position)] = icon;
        }
    }
    // The spin tops match their boxes: y 172 in section 1, 48 in section 3 and 128 in section 8.
    if (section == 1) spin("btnDescrizione", 172);
    if (section == 3) spin("btnAggiunte", 48);
    if (section == 8) spin("btnAltro", 128);
}

void frmScheda::buildListSection(int section) {
    const SectionSpec& spec = SectionById(section);
    QWidget* panel = panels_[static_cast<size_t>(section - 1)];
    auto* list = new QTreeWidget(panel);
    list->setObjectName(spec.listName);
    list->setGeometry(12, 32, 500, 290);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setColumnCount(kListColumns);
    list->header()->setStretchLastSection(false);
    list->header()->setSectionsMovable(false);
    list->setFont(ui::SkinFont());
    list->setStyleSheet(kListStyle);
    // Each list section builds one list, stored at kind-1 like its buttons.
    lists_[static_cast<size_t>(spec.kind - 1)] = list;
    const int kind = spec.kind;
    // A change of current row drives the picture or film and the button states.
    connect(list, &QTreeWidget::currentItemChanged, this, [this, kind] { onListSelection(kind); });
    // A click selects the row after it became the current one: Edit and Delete follow at once.
    connect(list, &QTreeWidget::itemSelectionChanged, this, &frmScheda::sbMenu);
    connect(list, &QTreeWidget::itemDoubleClicked, this, [this, kind] { onListDoubleClick(kind); });

    ListButtons& b = listButtons_[static_cast<size_t>(kind - 1)];
    const QString s = spec.listSuffix;
    // The five list buttons sit 25 pixels apart at y 330, each named with the list's suffix.
    b.add = addButton(panel, "New" + s, "new21", QRect(12, 330, 21, 21));
    b.edit = addButton(panel, "Edit" + s, "edit21", QRect(37, 330, 21, 21));
    b.remove = addButton(panel, "Del" + s, "delete21", QRect(62, 330, 21, 21));
    b.up = addButton(panel, "Up" + s, "spinup", QRect(96, 330, 21, 21));
    b.down = addButton(panel, "Down" + s, "spindown", QRect(121, 330, 21, 21));
    // Each button calls listCommand with its number, from 0 for add to 4 for down.
    connect(b.add, &ui::ImageButton::pressed, this, [this, kind] { listCommand(kind, 0); });
    connect(b.edit, &ui::ImageButton::pressed, this, [this, kind] { listCommand(kind, 1); });
    connect(b.remove, &ui::ImageButton::pressed, this, [this, kind] { listCommand(kind, 2); });
    connect(b.up, &ui::ImageButton::pressed, this, [this, kind] { listCommand(kind, 3); });
    connect(b.down, &ui::ImageButton::pressed, this, [this, kind] { listCommand(kind, 4); });
    // Only the list of kind 1 gets the folder import button, and its press is forwarded as the
    // folderImportRequested signal.
    if (kind == 1) {
        btnGetFolderEle_ = addButton(panel, "GetFolderEle", "getfolder21", QRect(155, 330, 21, 21));
        connect(btnGetFolderEle_, &ui::ImageButton::pressed, this, &frmScheda::folderImportRequested);
    }
}

void frmScheda::buildCommandBar() {
    // Bar buttons are 48 pixels square at kBarTop. Tool buttons are 32 square and 8 pixels lower,
    // which centres them within the 48-pixel bar.
    auto bar = [&](const QString& suffix, const QString& picture, int left, bool any = false) {
        return addButton(this, suffix, picture, QRect(left, kBarTop, 48, 48), any);
    };
    auto tool = [&](const QString& suffix, const QString& picture, int left) {
        return addButton(this, suffix, picture, QRect(left, kBarTop + 8, 32, 32));
    };
    // Separators are 6 pixels wide and as tall as the bar.
    auto separator = [&](int index, int left) {
        auto* sep = new ui::PictureBox(this, ui::PictureBox::Fit::Stretch);
        setIndexed(sep, "imgSep", index);
        sep->setGeometry(left, kBarTop, 6, 48);
        separators_.push_back(sep);
    };
    // Edit and Delete also respond to non-left mouse buttons.
    btnEdit_ = bar("Edit", "edit48", 12, true);
    btnSave_ = bar("Save", "save48", 62);
    btnCancel_ = bar("Cancel", "cancel48", 112);
    btnDelete_ = bar("Delete", "delete48", 162, true);
    separator(0, 214);
    btnPrint_ = bar("Print", "print48", 224);
    btnHtml_ = bar("Html", "html48", 274);
    separator(1, 326);
    btnClose_ = bar("Close", "close48", 336);
    separator(2, 388);
    btnCddb_ = bar("Cddb", "cddb48", 398);
    btnGetDir_ = bar("GetDir", "getdir48", 448);
    separator(3, 500);
    // Back, Forward and Play sit in the side column under the media panel.
    btnBack_ = tool("Back", "back32", 548);
    btnForward_ = tool("Forward", "forward32", 584);
    btnPlay_ = tool("Play", "play32", 620);
    separator(4, 662);
    btnSkin_ = tool("Skin", "skincard32", 706);
    btnHelp_ = tool("Help", "helpcard32", 744);

    // Edit only switches the mode; nothing is written until Save.
    connect(btnEdit_, &ui::ImageButton::pressed, this, [this] { setIDOperazione(kChange); });
    // The lambda drops sbSave's result.
    connect(btnSave_, &ui::ImageButton::pressed, this, [this] { sbSave(); });
    connect(btnCancel_, &ui::ImageButton::pressed, this, &frmScheda::sbCancel);
    connect(btnDelete_, &ui::ImageButton::pressed, this, &frmScheda::sbDelete);
    connect(btnClose_, &ui::ImageButton::pressed, this, &frmScheda::sbClose);
    connect(btnHtml_, &ui::ImageButton::pressed, this, &frmScheda::htmlRequested);
    // The Shift state of the press that printed (the press event's modifiers).
    connect(btnPrint_, &ui::ImageButton::pressed, this,
            [this] { sbPrint(QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier)); });
    connect(btnCddb_, &ui::ImageButton::pressed, this, &frmScheda::cddbRequested);
    connect(btnGetDir_, &ui::ImageButton::pressed, this, &frmScheda::listCdFolders);
    connect(btnBack_, &ui::ImageButton::pressed, this, [this] { mediaStep(Qt::Key_Up); });
    connect(btnForward_, &ui::ImageButton::pressed, this, [this] { mediaStep(Qt::Key_Down); });
    connect(btnPlay_, &ui::ImageButton::pressed, this, &frmScheda::playSelected);
    connect(btnSkin_, &ui::ImageButton::pressed, this, &frmScheda::openSkinChooser);
    connect(btnHelp_, &ui::ImageButton::pressed, this, &frmScheda::openHelp);
    // Each spin target is resolved once, here, after every panel and field exists, and is captured
    // in the lambdas.
    for (const char* name : {"btnDescrizione", "btnAggiunte", "btnAltro"}) {
        QWidget* target = name == QLatin1String("btnDescrizione") ? binding_.control("sDescrizione7")
                          : name == QLatin1String("btnAggiunte")  ? binding_.control("sAggiunte1")
                                                                  : binding_.control("sAltro5");
        // findChildren searches the whole tree, so the spin buttons inside the panels are found by
        // name. Each press sends an arrow key to the target box.
        for (auto* b : findChildren<ui::ImageButton*>(QString(name) + "Up"))
            connect(b, &ui::ImageButton::pressed, this, [this, target] { sendKey(target, Qt::Key_Up); });
        for (auto* b : findChildren<ui::ImageButton*>(QString(name) + "Down"))
            connect(b, &ui::ImageButton::pressed, this, [this, target] { sendKey(target, Qt::Key_Down); });
    }
}

}  // namespace card
