/*
 * Small modal list dialogs that return one picked text. frmMsgPicker builds the list and the Up,
 * Down, OK and Cancel buttons; OK is enabled only when a selected row passes the subclass's
 * pickable, and accepting writes the subclass's pickedText into the shared response before
 * closing. frmMsgList lists the distinct non-empty values of one column; frmMsgFields lists the
 * card sections' fields with a hidden column name. MsgList and MsgFields run the needed order
 * (sbInit, category and field settings, sbFillList), show the dialog modally and return the
 * response's Text.
 */
#include "Pickers.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTreeWidget>

#include "FieldPickerRows.h"
#include "frame/Folders.h"
#include "frame/Language.h"
#include "frame/Paths.h"
#include "store/DbError.h"
#include "ui/Chrome.h"
#include "ui/Icons.h"
#include "ui/Theme.h"

namespace browser {

namespace {
constexpr int kWidth = 300;
constexpr int kHeight = 292;
// The list's place inside the 300 x 292 window, between the title and the button row.
const QRect kListRect(12, 28, 276, 224);
}  // namespace

frmMsgPicker::frmMsgPicker(const QString& name, QWidget* parent)
    : SkinnedWindow(name, QSize(kWidth, kHeight), parent) {
    lblFrmTitle_ = ui::MakeTitleLabel(this, QStringLiteral("List"), QRect(4, 4, kWidth - 8, 13));
    lvwLst_ = new QTreeWidget(this);
    lvwLst_->setObjectName("lvwLst");
    lvwLst_->setGeometry(kListRect);
    lvwLst_->setFont(ui::SkinFont());
    lvwLst_->setRootIsDecorated(false);
    // The list starts with no columns: setFldText adds one per call and frmMsgFields sets two.
    lvwLst_->setColumnCount(0);
    lvwLst_->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwLst_->setAllColumnsShowFocus(true);
    lvwLst_->header()->setStretchLastSection(false);
    lvwLst_->header()->setSectionsMovable(false);
    // No horizontal scroll bar; the subclasses size their visible column to the viewport's width.
    lvwLst_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lvwLst_->setStyleSheet(
        "QTreeWidget { background: black; color: rgb(128, 255, 128); border: 1px solid rgb(160, 160, 160); }"
        "QTreeWidget::item:selected { background: rgb(64, 128, 64); color: white; }"
        "QHeaderView::section { background: rgb(96, 96, 96); color: rgb(224, 224, 224); border: none;"
        " padding: 1px 4px; }");
    btnUp_ = new ui::ImageButton(this, "Up", "spinup", QRect(12, 262, 21, 21));
    btnDown_ = new ui::ImageButton(this, "Down", "spindown", QRect(37, 262, 21, 21));
    btnOK_ = new ui::ImageButton(this, "OK", "ok", QRect(164, 262, 60, 21));
    btnCancel_ = new ui::ImageButton(this, "Cancel", "cancel21", QRect(228, 262, 60, 21));
    connect(btnOK_, &ui::ImageButton::pressed, this, &frmMsgPicker::onOK);
    connect(btnCancel_, &ui::ImageButton::pressed, this, &frmMsgPicker::onCancel);
    connect(btnUp_, &ui::ImageButton::pressed, this, [this] { moveSelection(Qt::Key_Up); });
    connect(btnDown_, &ui::ImageButton::pressed, this, [this] { moveSelection(Qt::Key_Down); });
    // Clicks and arrow keys alike keep OK in step with the selected row.
    connect(lvwLst_, &QTreeWidget::itemSelectionChanged, this, &frmMsgPicker::sbRefreshButtons);
    // A click on a row that is already selected changes no selection, so the buttons are refreshed
    // on clicks too.
    connect(lvwLst_, &QTreeWidget::itemClicked, this, &frmMsgPicker::sbRefreshButtons);
    // A double click goes through onOK's checks, so double-clicking a section header does nothing.
    connect(lvwLst_, &QTreeWidget::itemDoubleClicked, this, &frmMsgPicker::onOK);
}

void frmMsgPicker::sbInitBase() {
    frame::sbLoadCaptions(this, "LISTA", QString());
    ui::sbPaintSkin(this);
    ui::sbSetIcons(this);
}

void frmMsgPicker::sbRefreshButtons() {
    const QTreeWidgetItem* row = lvwLst_->currentItem();
    // The current row may exist without being selected; OK needs both.
    const bool selected = row && row->isSelected();
    btnOK_->setEnabled(lvwLst_->topLevelItemCount() > 0 && selected && pickable(row));
    btnCancel_->setEnabled(true);
    ui::RefreshButtons(this);
}

void frmMsgPicker::onOK() {
    const QTreeWidgetItem* row = lvwLst_->currentItem();
    // The checks are repeated because onOK is also reached by double clicks and by keys, not only
    // by the enabled button. With no response set the dialog closes without writing.
    if (!btnOK_->isEnabled() || !row || !row->isSelected() || !pickable(row)) return;
    if (response_) response_->Text = pickedText(row);
    ui::sbCloseForm(this);
}

void frmMsgPicker::onCancel() {
    ui::sbCloseForm(this);
}

void frmMsgPicker::moveSelection(int key) {
    lvwLst_->setFocus();
    // The buttons send the list an arrow key, so the selection moves exactly as from the keyboard;
    // the list takes focus first so it handles the key.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(lvwLst_, &press);
    sbRefreshButtons();
}

bool frmMsgPicker::previewKey(QKeyEvent* event) {
    return ui::OkCancelKey(
        event, [this] { onOK(); }, [this] { onCancel(); });
}

// The value picker.

QString DistinctValuesQuery(const QString& table, const QString& field, int category) {
    // Table and field are spliced in verbatim. In SQL the <> '' test drops both empty and NULL
    // values; a category of 0 or less leaves every category in. ("tblSchede", "sAltro9", 3) gives
    // SELECT DISTINCT [sAltro9] FROM [tblSchede] WHERE [sAltro9] <> '' AND [IDCategoria] = 3.
    QString statement = "SELECT DISTINCT [" + field + "] FROM [" + table + "] WHERE [" + field + "] <> ''";
    if (category > 0) statement += " AND [IDCategoria] = " + QString::number(category);
    return statement;
}

frmMsgList::frmMsgList(QWidget* parent) : frmMsgPicker("frmMsgList", parent) {}

void frmMsgList::sbInit() {
    sbInitBase();
}

// Each call adds one more column headed by the text; MsgList calls it once, so the list has one
// column and the title matches its header.
void frmMsgList::setFldText(const QString& text) {
    fldText_ = text;
    lblFrmTitle()->setText(text);
    const int column = lvwLst_->columnCount();
    lvwLst_->setColumnCount(column + 1);
    lvwLst_->headerItem()->setText(column, text);
    lvwLst_->setColumnWidth(column, lvwLst_->viewport()->width());
}

void frmMsgList::sbFillList() {
    lvwLst_->clear();
    // Makes sure the values have a column when setFldText was never called.
    if (lvwLst_->columnCount() == 0) lvwLst_->setColumnCount(1);
    if (store::OpenRecordSource(dcMain_, DistinctValuesQuery(tblName_, fldName_, idCategoria_))) {
        try {
            // No ORDER BY is given, so the values come in the engine's order.
            for (store::RecordSet* rs = dcMain_.recordset(); rs && !rs->eof(); rs->moveNext())
                new QTreeWidgetItem(lvwLst_, QStringList{rs->text(fldName_)});
        } catch (const store::DbError& e) {
            store::ReportError(e);
        }
    }
    sbRefreshButtons();
}

bool frmMsgList::pickable(const QTreeWidgetItem*) const {
    return true;
}

QString frmMsgList::pickedText(const QTreeWidgetItem* row) const {
    return row->text(0);
}

// The field picker.

frmMsgFields::frmMsgFields(QWidget* parent) : frmMsgPicker("frmMsgFields", parent) {}

void frmMsgFields::sbInit() {
    sbInitBase();
    // The label, as wide as the list, and the column name, never seen.
    lvwLst_->setColumnCount(2);
    lvwLst_->setHeaderLabels({" ", " "});
    lvwLst_->setColumnWidth(0, lvwLst_->viewport()->width());
    // A zero width hides the column name while keeping it for pickedText.
    lvwLst_->setColumnWidth(1, 0);
}

void frmMsgFields::sbFillList() {
    lvwLst_->clear();
    const QString labelFile = frame::CategoryLabelFile(frame::CategoryFolder(idCategoria_));
    for (const FieldRow& field : FieldPickerRows(labelFile)) {
        auto* row = new QTreeWidgetItem(lvwLst_, QStringList{field.text, field.column});
        row->setData(0, kRowKeyRole, field.key);
        if (field.header) {
            QFont bold = row->font(0);
            bold.setBold(true);
            row->setFont(0, bold);
        }
    }
    sbRefreshButtons();
}

bool frmMsgFields::pickable(const QTreeWidgetItem* row) const {
    // Header rows carry key "n|0" and cannot be picked: "3|0" is refused, while "3|10" does not
    // end in "|0" and is allowed.
    return !row->data(0, kRowKeyRole).toString().endsWith(QLatin1String("|0"));
}

QString frmMsgFields::pickedText(const QTreeWidgetItem* row) const {
    return row->text(1);
}

// The shared openers.

QString MsgFields(int category) {
    // The dialog lives on the stack and is gone on return; the shared response outlives it, so its
    // Text is read afterwards.
    frmMsgFields picker(QApplication::activeWindow());
    picker.sbInit();
    // The category is set before sbFillList, which reads it to find the label file.
    picker.setIDCategoria(category);
    auto response = std::make_shared<ui::cMsgRetValue>();
    picker.setResponse(response);
    picker.sbFillList();
    ui::CenterOnActiveWindow(&picker);
    picker.exec();
    return response->Text;
}

QString MsgList(const QString& table, const QString& field, const QString& text, int category) {
    // The field name is set before sbFillList builds its query from it; setFldText also sets the
    // title and the column header.
    frmMsgList picker(QApplication::activeWindow());
    picker.sbInit();
    picker.setIDCategoria(category);
    picker.setFldName(field);
    picker.setFldText(text);
    auto response = std::make_shared<ui::cMsgRetValue>();
    picker.setResponse(response);
    picker.setTblName(table);
    picker.sbFillList();
    ui::CenterOnActiveWindow(&picker);
    picker.exec();
    return response->Text;
}

}  // namespace browser
