/*
 * Builds and runs the element editor: field boxes in rounded frames (those below index 5
 * single-line, the rest several-line), a read-only file box, and Save and Cancel buttons.
 * EditElementRow sets the order of calls: skin, then category folder with its id3 setting, then
 * the kind's labels, then an empty or loaded row, then a modal run. The row goes back to the
 * caller only if it was saved. Row() is the snapshot everything compares: startRow_ takes it after
 * loading so Cancel asks only about real changes, and Save checks it through ElementCheckReport.
 * Several-line boxes hold LF line ends while the row holds CR LF.
 */
#include "frmElemento.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "ElementEditor.h"
#include "FileIntake.h"
#include "FolderImportProgress.h"
#include "TypingLimit.h"
#include "frame/Folders.h"
#include "frame/Language.h"
#include "frame/Paths.h"
#include "ui/BrowseButton.h"
#include "ui/Chrome.h"
#include "ui/Icons.h"
#include "ui/MsgDialogs.h"
#include "ui/Theme.h"

namespace card {

namespace {

constexpr int kWidth = 581;
constexpr int kHeight = 326;
// Typing limit of the single-line boxes: typing stops at 255 characters, a paste that would pass
// it is refused whole, and a longer stored text still loads and saves whole.
constexpr int kSingleLineLimit = 255;
// boxInside takes 4 pixels off top and bottom, so a 21-pixel frame holds a 13-pixel box and a
// 129-pixel frame a 121-pixel one.
constexpr int kFrameHeight = 21;
constexpr int kTallFrameHeight = 129;

// Where each field's frame lies: fields 0 to 6, then the file field (index 7).
const QRect kFrames[8] = {
    {24, 40, 253, kFrameHeight},       {304, 40, 253, kFrameHeight}, {24, 80, 253, kFrameHeight},
    {304, 80, 117, kFrameHeight},      {444, 80, 113, kFrameHeight}, {24, 120, 253, kTallFrameHeight},
    {304, 120, 253, kTallFrameHeight}, {24, 268, 533, kFrameHeight},
};

// The body of a style rule without its selector: the constructor puts "QLineEdit" or
// "QPlainTextEdit" in front, so the rule reaches only that widget class; the leading space keeps
// the two apart.
const char* const kBoxStyle =
    " { border: none; padding: 0px; background: black; color: rgb(128, 255, 128);"
    " selection-background-color: rgb(64, 128, 64); selection-color: white; }";

// Insets 8 pixels left and right and 4 top and bottom: field 0's frame at (24, 40), 253 by 21,
// gives a box at (32, 44), 237 by 13.
QRect boxInside(const QRect& frame) {
    return frame.adjusted(8, 4, -8, -4);
}

// Multi-line boxes hold CR LF line ends, as the stored texts do.
QString toStored(QString text) {
    // Every LF becomes CR LF, so a box holding a\nb stores a\r\nb.
    return text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

QString fromStored(QString text) {
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

}  // namespace

// The frames are made first, so the captions and boxes made after them lie above them in the
// stacking order.
frmElemento::frmElemento(QWidget* parent) : ui::SkinnedWindow("frmElemento", QSize(kWidth, kHeight), parent) {
    lblFrmTitle_ = ui::MakeTitleLabel(this, QString(), QRect(4, 4, kWidth - 8, 13));
    lblFrmTitle_->setObjectName("lblFrmTitle");
    for (int i = 0; i < 8; ++i) {
        auto* frame = new ui::RoundedFrame(this);
        frame->setObjectName("shpElementi");
        frame->setProperty("index", i);
        frame->setGeometry(kFrames[i]);
        frames_[i] = frame;
    }
    for (int i = 0; i < kElementFields; ++i) {
        const QRect frame = kFrames[i];
        // Each caption sits 16 pixels over its frame's top, so field 0's caption lands at (24,
        // 24).
        captions_[i] = ui::MakeLabel(this, "lblElementi" + QString::number(i + 1), QString(),
                                     QPoint(frame.x(), frame.y() - 16));
        QWidget* box;
        if (i < 5) {
            auto* line = new QLineEdit(this);
            line->setFrame(false);
            // Typing stops at the limit; a longer stored text is shown and saved whole.
            LimitTyping(line, kSingleLineLimit);
            line->setStyleSheet(QStringLiteral("QLineEdit") + kBoxStyle);
            box = line;
        } else {
            auto* text = new LimitedTextEdit(this);
            // Several-line boxes get the shared ceiling for typing and pasting rather than
            // kSingleLineLimit.
            text->setTypingLimit(kLongestTypedText);
            text->setFrameShape(QFrame::NoFrame);
            text->setStyleSheet(QStringLiteral("QPlainTextEdit") + kBoxStyle);
            box = text;
        }
        box->setObjectName("txtElementi");
        box->setProperty("index", i);
        box->setFont(ui::SkinFont());
        box->setGeometry(boxInside(frame));
        fields_[i] = box;
    }
    lblFile_ = ui::MakeLabel(this, "lblFile", QString(), QPoint(kFrames[7].x(), kFrames[7].y() - 16));
    lblFile_->setProperty("linkCursor", true);
    txtFile_ = new QLineEdit(this);
    txtFile_->setObjectName("txtFile");
    txtFile_->setFrame(false);
    txtFile_->setReadOnly(true);  // filled only by the file choice, so no limit cuts a stored path
    txtFile_->setFont(ui::SkinFont());
    txtFile_->setStyleSheet(QStringLiteral("QLineEdit") + kBoxStyle);
    txtFile_->setGeometry(boxInside(kFrames[7]));
    ui::AddBrowseButton(
        txtFile_, [this] { chooseFile(); }, lblFile_);

    // Tab runs through the field boxes in index order and then into the file box.
    for (int i = 0; i + 1 < kElementFields; ++i) setTabOrder(fields_[i], fields_[i + 1]);
    setTabOrder(fields_[kElementFields - 1], txtFile_);

    btnSave_ = new ui::ImageButton(this, "Save", "save21", QRect(433, 298, 60, 21));
    btnCancel_ = new ui::ImageButton(this, "Cancel", "cancel21", QRect(497, 298, 60, 21));
    // sbSave returns whether it saved, so it is wrapped in a lambda; sbCancel connects directly.
    connect(btnSave_, &ui::ImageButton::pressed, this, [this] { sbSave(); });
    connect(btnCancel_, &ui::ImageButton::pressed, this, &frmElemento::sbCancel);
}

void frmElemento::sbInit() {
    ui::sbPaintSkin(this);
    ui::sbSetIcons(this);
    ui::RefreshButtons(this);
}

void frmElemento::setIDCategoria(long id) {
    idCategoria_ = id;
    setCatPath(frame::CategoryFolder(id));
}

void frmElemento::setCatPath(const QString& catPath) {
    catPath_ = catPath;
    id3_ = CategoryReadsId3(catPath);
}

void frmElemento::setIDTipo(int kind) {
    idTipo_ = kind;
    const QStringList labels = ReadElementLabels(kind, frame::CategoryLabelFile(catPath_));
    // An empty label list leaves the previous labels and captions untouched, so applyLabels only
    // ever runs on a list read for this kind.
    if (labels.isEmpty()) return;
    labels_ = labels;
    applyLabels();
}

void frmElemento::applyLabels() {
    // labels_ holds the window title at 0, the field captions from 1, and the file caption last.
    lblFrmTitle_->setText(labels_[0]);
    setWindowTitle(labels_[0]);
    for (int i = 0; i < kElementFields; ++i) {
        const QString& label = labels_[i + 1];
        captions_[i]->setText(label);
        captions_[i]->adjustSize();
        // Caption and box are tested apart, so a field can show its box without a caption.
        captions_[i]->setVisible(ElementCaptionShown(label));
        fields_[i]->setVisible(ElementFieldShown(label));
        frames_[i]->setVisible(ElementFieldShown(label));
    }
    const QString& fileLabel = labels_[kElementLabels - 1];
    lblFile_->setText(fileLabel);
    lblFile_->adjustSize();
    lblFile_->setVisible(ElementFieldShown(fileLabel));
    frames_[7]->setVisible(ElementFieldShown(fileLabel));
    // The file field itself always shows: a stored path is never hidden.
    txtFile_->setVisible(true);
}

void frmElemento::sbAddNew() {
    mode_ = kNewRow;
    // A fresh editor's boxes are empty, so the empty row becomes what Cancel compares against.
    startRow_ = Row();
    ui::RefreshButtons(this);
}

void frmElemento::sbEdit(const QStringList& row8) {
    for (int i = 0; i < kElementFields; ++i) setFieldText(i, row8.value(i));
    showStoredFile(row8.value(kElementFileColumn));
    mode_ = kChangeRow;
    // Taken from the boxes rather than from row8: a missing text reads as empty and a several-line
    // text comes back through both line-end conversions, so an untouched row equals it and Cancel
    // closes without asking.
    startRow_ = Row();
    ui::RefreshButtons(this);
}

QString frmElemento::fieldText(int index) const {
    if (auto* line = qobject_cast<QLineEdit*>(fields_[index])) return line->text();
    // Only QLineEdit and LimitedTextEdit boxes are built, so a box that is not a line edit is cast
    // straight to QPlainTextEdit.
    return toStored(static_cast<QPlainTextEdit*>(fields_[index])->toPlainText());
}

void frmElemento::setFieldText(int index, const QString& text) {
    if (auto* line = qobject_cast<QLineEdit*>(fields_[index]))
        line->setText(text);
    else
        static_cast<QPlainTextEdit*>(fields_[index])->setPlainText(fromStored(text));
}

// The row keeps the stored path as the catalogue writes it (backslashes); the box shows it with the
// separator of this platform.
void frmElemento::showStoredFile(const QString& stored) {
    // Row() reads the stored path from this property and never from the shown text; before any
    // file is shown it reads as an empty string.
    txtFile_->setProperty("stored", stored);
    txtFile_->setText(frame::ShownPath(stored));
}

QStringList frmElemento::Row() const {
    QStringList row;
    for (int i = 0; i < kElementFields; ++i) row << fieldText(i);
    return row << txtFile_->property("stored").toString();
}

void frmElemento::sbGetMP3Info(const QString& path) {
    const QStringList fields = Mp3Fields(path);
    // Overwrites every field box, typed text included.
    for (int i = 0; i < kElementFields; ++i) setFieldText(i, fields[i]);
}

void frmElemento::sbTakeFile(const QString& chosen) {
    int counter = 0;
    QString failure;
    const QString stored = TakeFileIntoFolder(chosen, catPath_, counter, &failure);
    // A copy that failed stores nothing: the field keeps its file, and the user hears why.
    if (stored.isEmpty()) {
        ReportFailedCopies(this, windowTitle(), catPath_, {chosen}, {failure});
        return;
    }
    showStoredFile(stored);
    // Tags are read from the copy in the category folder, and only when the category reads id3.
    if (id3_) sbGetMP3Info(frame::NativePath(stored));
}

void frmElemento::chooseFile() {
    const QString chosen =
        QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("*.* (*)"));
    // The filter lists every file; a cancelled dialog gives an empty name, and anything that is
    // not a regular file is ignored.
    if (chosen.isEmpty() || !QFileInfo(chosen).isFile()) return;
    sbTakeFile(chosen);
}

bool frmElemento::sbSave() {
    const QString title = labels_.value(0);
    QStringList captions;
    for (const QLabel* caption : captions_) captions << caption->text();
    const QString report = ElementCheckReport(Row(), title, lblFile_->text(), captions);
    // A failed check keeps the window open with the user's text in place.
    if (!report.isEmpty()) {
        ui::MsgError(frame::errImmissione, report);
        return false;
    }
    if (ui::MsgConfirm(frame::cnfSalva) != ui::cMsgRetValue::kOK) return false;
    // Set before closing, because EditElementRow reads Saved() after exec returns.
    saved_ = true;
    ui::sbCloseForm(this);
    return true;
}

void frmElemento::sbCancel() {
    // An unchanged row closes at once; a changed one closes only on OK.
    if (Row() != startRow_ && ui::MsgConfirm(frame::LangText(
                                  QStringLiteral("MSGCONFIRM"), QStringLiteral("cnfAnnullaElemento"),
                                  QStringLiteral("Do you want to discard the changes made to this item?"))) !=
                                  ui::cMsgRetValue::kOK)
        return;
    ui::sbCloseForm(this);
}

bool frmElemento::previewKey(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter saves from any field, the multi-line ones included.
            sbSave();
            return true;
        case Qt::Key_Escape:
            sbCancel();
            return true;
        default:
            return false;
    }
}

bool EditElementRow(QWidget* parent, int kind, const QString& catPath, QStringList& row8) {
    // The editor lives on the stack for one modal run.
    frmElemento editor(parent);
    editor.sbInit();
    // setCatPath comes first because setIDTipo reads the kind's labels from the category's label
    // file.
    editor.setCatPath(catPath);
    editor.setIDTipo(kind);
    // An empty row8 opens a new row.
    if (row8.isEmpty())
        editor.sbAddNew();
    else
        editor.sbEdit(row8);
    ui::CenterOnActiveWindow(&editor);
    editor.exec();
    if (!editor.Saved()) return false;
    // row8 is replaced only when the user saved; otherwise it keeps what the caller passed.
    row8 = editor.Row();
    return true;
}

}  // namespace card
