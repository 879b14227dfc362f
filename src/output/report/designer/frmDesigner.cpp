/*
 * Builds the report designer window around one DesignerDocument shared by the canvas, the property
 * panel and the window's commands. The constructor places the command captions, the scroll areas
 * and the Save and Close buttons. sbInit then loads the captions, lays the command row out again,
 * opens the project file and fits the canvas, and the first showEvent after it fits the canvas
 * again. The document's changed signal and its undo stack's index and clean-state signals run
 * sbMenu, which enables the commands and rewrites the file line. OpenDesigner runs this sequence
 * and blocks in exec until the window closes.
 */
#include "frmDesigner.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>

#include "DesignCanvas.h"
#include "DesignerTexts.h"
#include "NameCaptions.h"
#include "PropertyPanel.h"
#include "frame/Language.h"
#include "output/report/LayoutCheck.h"
#include "ui/Chrome.h"
#include "ui/Icons.h"
#include "ui/ImageButton.h"
#include "ui/MsgDialogs.h"
#include "ui/Theme.h"

namespace report::designer {

namespace {

constexpr int kWidth = 1000;
constexpr int kHeight = 700;
// The canvas and the property panel share the band from y 52 to 632; the canvas ends at x 702,
// leaving a 12-pixel gap before the panel at 714.
const QRect kCanvasArea(12, 52, 690, 580);
const QRect kPanelArea(714, 52, 274, 580);

// Ctrl+Z in a text field undoes the typing, not a step of the project.
bool FocusIsTextField() {
    QWidget* focus = QApplication::focusWidget();
    return qobject_cast<QLineEdit*>(focus) || qobject_cast<QPlainTextEdit*>(focus) ||
           qobject_cast<QAbstractSpinBox*>(focus);
}

// Frameless and transparent, so the window's own painted background shows behind the sheet and the
// panel; AlignCenter keeps a widget smaller than the area in its middle.
QScrollArea* MakeScrollArea(QWidget* parent, const QString& name, const QRect& geometry) {
    auto* area = new QScrollArea(parent);
    area->setObjectName(name);
    area->setGeometry(geometry);
    area->setFrameShape(QFrame::NoFrame);
    area->setAlignment(Qt::AlignCenter);
    area->setStyleSheet("QScrollArea { background: transparent; }");
    area->viewport()->setAutoFillBackground(false);
    return area;
}

}  // namespace

// Command captions.

CommandLabel::CommandLabel(QWidget* parent, const QString& name, const QString& caption)
    : QWidget(parent), caption_(caption) {
    setObjectName(name);
    setFont(ui::SkinFont(true));
    setCursor(Qt::PointingHandCursor);
    setProperty("linkCursor", true);
}

void CommandLabel::setCaption(const QString& caption) {
    caption_ = caption;
    updateGeometry();
    update();
}

QSize CommandLabel::sizeHint() const {
    // Caption width plus 8 pixels on each side, always 22 high: a caption 40 pixels wide gives 56
    // × 22. The designer places its labels by this width itself.
    return QSize(fontMetrics().horizontalAdvance(caption_) + 16, 22);
}

void CommandLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Enabled labels get a lighter border and a darker translucent fill; the half-pixel inset puts
    // the 1-pixel antialiased border on whole pixels.
    painter.setPen(QPen(isEnabled() ? QColor(160, 160, 160) : QColor(110, 110, 110), 1));
    painter.setBrush(QColor(0, 0, 0, isEnabled() ? 90 : 40));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    painter.setPen(isEnabled() ? ui::kLabelGrey : QColor(128, 128, 128).darker(130));
    painter.drawText(rect(), Qt::AlignCenter, caption_);
}

void CommandLabel::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::LeftButton && isEnabled()) emit triggered();
}

// The window.

frmDesigner::frmDesigner(QWidget* owner) : SkinnedWindow("frmDesigner", QSize(kWidth, kHeight), owner) {
    ui::MakeTitleLabel(this, QStringLiteral("Designer"), QRect(4, 4, kWidth - 8, 16));
    // The canvas and the panel start without a parent; setWidget gives each to its scroll area,
    // which owns it from then on. Both point at doc_, a member of this window.
    canvas_ = new DesignCanvas(&doc_);
    canvasArea_ = MakeScrollArea(this, "scrSheet", kCanvasArea);
    canvasArea_->setWidget(canvas_);
    panel_ = new PropertyPanel(&doc_);
    auto* panelArea = MakeScrollArea(this, "scrProperties", kPanelArea);
    // The panel takes the area's width and scrolls only vertically; the canvas area is not
    // resizable, so the canvas keeps the size fitTo gives it and scrolls when larger.
    panelArea->setWidgetResizable(true);
    panelArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    panelArea->setWidget(panel_);
    panel_->setAutoFillBackground(false);
    buildCommands();

    lblFile_ = ui::MakeLabel(this, "lblFile", QString(), QPoint(12, 650));
    lblFile_->setFixedWidth(860);
    btnSave_ = new ui::ImageButton(this, "Save", "save48", QRect(884, 640, 48, 48));
    btnClose_ = new ui::ImageButton(this, "Close", "close48", QRect(940, 640, 48, 48));
    connect(btnSave_, &ui::ImageButton::pressed, this, [this] { save(); });
    connect(btnClose_, &ui::ImageButton::pressed, this, [this] { ui::sbCloseForm(this); });

    canvas_->setBandCaptions(
        {Text("bndHeader", "Page header"), Text("bndTable", "Table"), Text("bndFooter", "Footer")});
    canvas_->setStepTexts(Text("stpMove", "Move"), Text("stpResize", "Resize"), Text("stpDelete", "Delete"));
    connect(canvas_, &DesignCanvas::editRequested, panel_, &PropertyPanel::focusFirstField);
    // These three signals keep the enabled commands and the "*" after the file name in step with
    // each edit, undo, redo and save.
    connect(&doc_, &DesignerDocument::changed, this, &frmDesigner::sbMenu);
    connect(doc_.undoStack(), &QUndoStack::cleanChanged, this, &frmDesigner::sbMenu);
    connect(doc_.undoStack(), &QUndoStack::indexChanged, this, &frmDesigner::sbMenu);
}

void frmDesigner::buildCommands() {
    struct Command {
        const char* name;
        const char* caption;
        void (frmDesigner::*run)();
    };
    // Each entry pairs an object name and English caption with the member connect runs. Labels sit
    // 6 pixels apart, 18 after Column and Redo to split the row into groups: a Text label 56 wide
    // at x 12 puts Picture at 74.
    const Command commands[] = {
        {"lblAddText", "Text", &frmDesigner::addText},
        {"lblAddPicture", "Picture", &frmDesigner::addPicture},
        {"lblAddLine", "Line", &frmDesigner::addLine},
        {"lblAddFrame", "Frame", &frmDesigner::addFrame},
        {"lblAddColumn", "Column", &frmDesigner::addColumn},
        {"lblDelete", "Delete", &frmDesigner::removeSelected},
        {"lblUndo", "Undo", &frmDesigner::undo},
        {"lblRedo", "Redo", &frmDesigner::redo},
        {"lblPreview", "Preview", &frmDesigner::preview},
    };
    int x = 12;
    for (const Command& c : commands) {
        auto* label = new CommandLabel(this, c.name, Text(c.name, c.caption));
        label->setGeometry(x, 24, label->sizeHint().width(), 22);
        connect(label, &CommandLabel::triggered, this, c.run);
        x += label->width() +
             (QByteArray(c.name) == "lblAddColumn" || QByteArray(c.name) == "lblRedo" ? 18 : 6);
    }
}

CommandLabel* frmDesigner::command(const QString& name) const {
    return findChild<CommandLabel*>(name);
}

void frmDesigner::setNames(const QStringList& names, const QHash<QString, QString>& captions) {
    panel_->setNames(names, captions);
}

void frmDesigner::setPreviewAction(PreviewAction action) {
    previewAction_ = std::move(action);
    sbMenu();
}

bool frmDesigner::sbInit(const QString& projectFile) {
    frame::sbLoadCaptions(this, QStringLiteral("DESIGNER"), QString());
    frame::sbLoadToolTips(this, QStringLiteral("BTNDESIGNER"), QString());
    // Command captions may have grown or shrunk with the language: lay the row out again.
    int x = 12;
    for (const char* name : {"lblAddText", "lblAddPicture", "lblAddLine", "lblAddFrame", "lblAddColumn",
                             "lblDelete", "lblUndo", "lblRedo", "lblPreview"}) {
        CommandLabel* label = command(name);
        label->setGeometry(x, 24, label->sizeHint().width(), 22);
        x += label->width() + (QByteArray(name) == "lblAddColumn" || QByteArray(name) == "lblRedo" ? 18 : 6);
    }
    ui::sbPaintSkin(this);
    ui::sbSetIcons(this);
    QString error;
    if (!doc_.open(projectFile, &error)) {
        ui::MsgError(Text("errLettura", "The report project cannot be read."), error);
        return false;
    }
    // Cleared so the first showEvent after this open fits again, to the viewport, which leaves out
    // scroll bars, rather than to the whole area used just below.
    fitted_ = false;
    canvas_->fitTo(canvasArea_->size());
    sbMenu();
    return true;
}

void frmDesigner::showEvent(QShowEvent* event) {
    SkinnedWindow::showEvent(event);
    if (!fitted_) {
        fitted_ = true;
        canvas_->fitTo(canvasArea_->viewport()->size());
    }
    canvas_->setFocus();
}

// Column only for list projects, Delete only with a selection, Undo and Redo as the stack allows,
// Preview only with an action. The file line reads the path, " – " and the title if any, then "
// *" while modified.
void frmDesigner::sbMenu() {
    const Project& p = doc_.project();
    const bool list = p.kind == ProjectKind::List;
    command("lblAddColumn")->setEnabled(list);
    command("lblDelete")->setEnabled(doc_.selection().kind != Selection::None);
    command("lblUndo")->setEnabled(doc_.undoStack()->canUndo());
    command("lblRedo")->setEnabled(doc_.undoStack()->canRedo());
    command("lblPreview")->setEnabled(bool(previewAction_));
    btnSave_->setEnabled(true);
    btnClose_->setEnabled(true);
    ui::RefreshButtons(this);
    const QString title = p.title.isEmpty() ? QString() : QStringLiteral(" \u2013 ") + p.title;
    lblFile_->setText(QDir::toNativeSeparators(doc_.path()) + title +
                      (doc_.isModified() ? QStringLiteral("  *") : QString()));
}

Band frmDesigner::targetBand() const {
    const Selection& s = doc_.selection();
    return s.kind == Selection::Object ? s.band : Band::Body;
}

void frmDesigner::addObject(ReportObject object, const QString& text) {
    const Project& p = doc_.project();
    const Band band = targetBand();
    // Each new object a little below and right of the last, so none hides another.
    const int count = int(BandObjects(p, band).size());
    const QRectF area = BandRect(p, band);
    // Offsets run 2, 4 … 16 with the count of objects already in the band, wrapping after eight,
    // but stop where the object would cross the band's right or bottom edge: count 3 and an object
    // 95 wide in a band 100 wide give x = min(8, 5) = 5. std::abs counts a negative height by its
    // size.
    object.x = std::min(2.0 + 2 * (count % 8), std::max(0.0, area.width() - object.width));
    object.y = std::min(2.0 + 2 * (count % 8), std::max(0.0, area.height() - std::abs(object.height)));
    // Then the width is cut to the room right of x, though not below kMinSize: an object 120 wide
    // in a band 100 wide gets x 0 and width 100.
    object.width = std::min(object.width, std::max(kMinSize, area.width() - object.x));
    doc_.addObject(band, object, text);
    // Focus goes back to the canvas so Escape, which drops a selection only while the canvas has
    // focus, acts on the sheet at once.
    canvas_->setFocus();
}

void frmDesigner::addText() {
    ReportObject o;
    o.kind = ObjectKind::Text;
    o.content = Text("newText", "Text");
    addObject(o, Text("lblAddText", "Text"));
}

void frmDesigner::addPicture() {
    ReportObject o;
    o.kind = ObjectKind::Picture;
    o.width = 20;
    o.height = 20;
    o.content = QStringLiteral("{Schede.sMain2}");
    addObject(o, Text("lblAddPicture", "Picture"));
}

void frmDesigner::addLine() {
    ReportObject o;
    o.kind = ObjectKind::Line;
    o.height = 0;
    addObject(o, Text("lblAddLine", "Line"));
}

void frmDesigner::addFrame() {
    ReportObject o;
    o.kind = ObjectKind::Frame;
    o.height = 20;
    addObject(o, Text("lblAddFrame", "Frame"));
}

void frmDesigner::addColumn() {
    TableColumn c;
    c.header = Text("newColumn", "Column");
    c.content = QStringLiteral("{Elementi.sElementi1}");
    c.wrap = true;  // a title column: long titles take more lines rather than being cut
    doc_.addColumn(c, Text("lblAddColumn", "Column"));
    canvas_->setFocus();
}

void frmDesigner::removeSelected() {
    doc_.removeSelected(Text("lblDelete", "Delete"));
}

void frmDesigner::undo() {
    doc_.undoStack()->undo();
}

void frmDesigner::redo() {
    doc_.undoStack()->redo();
}

void frmDesigner::preview() {
    // An empty string from LayoutProblem means the layout fits; any other text is shown and no
    // preview is made.
    if (const QString problem = LayoutProblem(doc_.project()); !problem.isEmpty()) {
        ui::MsgError(Text("errNonStaAnteprima", "The layout does not fit its paper."), problem);
        return;
    }
    if (previewAction_) previewAction_(doc_.project(), this);
}

bool frmDesigner::save() {
    // A field still being typed in counts.
    if (QWidget* focus = focusWidget()) focus->clearFocus();
    // A layout that runs off its paper is not kept: it would print without some of its labels or
    // columns.
    if (const QString problem = LayoutProblem(doc_.project()); !problem.isEmpty()) {
        ui::MsgError(Text("errNonSta", "The layout does not fit its paper, so it was not saved."), problem);
        return false;
    }
    QString error;
    if (!doc_.save(&error)) {
        ui::MsgError(Text("errScrittura", "The report project cannot be saved."), error);
        return false;
    }
    sbMenu();
    canvas_->setFocus();
    return true;
}

// True consumes the key, false lets it reach the focused widget. Ctrl+Shift+Z redoes like Ctrl+Y;
// Ctrl+S saves even from a text field, since save first takes the focus off it.
bool frmDesigner::previewKey(QKeyEvent* event) {
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    switch (event->key()) {
        case Qt::Key_Z:
            if (!ctrl) return false;
            // A field being typed in keeps its own undo.
            if (FocusIsTextField()) return false;
            shift ? redo() : undo();
            return true;
        case Qt::Key_Y:
            if (!ctrl || FocusIsTextField()) return false;
            redo();
            return true;
        case Qt::Key_S:
            if (!ctrl) return false;
            save();
            return true;
        case Qt::Key_Escape:
            // Escape first lets go of the selection, then closes like the Close button.
            if (canvas_->hasFocus() && canvas_->clearSelection()) return true;
            ui::sbCloseForm(this);
            return true;
        default:
            return false;
    }
}

// Declining ignores the event, so the window stays open with its changes; an unmodified project
// closes without asking.
void frmDesigner::closeEvent(QCloseEvent* event) {
    if (doc_.isModified() &&
        ui::MsgConfirm(Text("cnfChiudi",
                            "The report project has changes that are not saved. Close without "
                            "saving them?")) != ui::cMsgRetValue::kOK) {
        event->ignore();
        return;
    }
    // The Close button, Escape and the window manager all come here; the window hides and a modal run
    // ends.
    event->accept();
}

// The window lives on the stack for this call and exec blocks until it closes. With no label file
// the name picker gets an empty caption table.
void OpenDesigner(QWidget* owner, const QString& projectFile, const QStringList& names, PreviewAction preview,
                  const QString& labelFile) {
    frmDesigner designer(owner);
    designer.setNames(names,
                      labelFile.isEmpty() ? QHash<QString, QString>() : NameCaptions(names, labelFile));
    designer.setPreviewAction(std::move(preview));
    if (!designer.sbInit(projectFile)) return;
    ui::CenterOnActiveWindow(&designer);
    designer.exec();
}

}  // namespace report::designer
