// What the card window's commands do: save, cancel, delete and close; the element list commands; the
// value pickers, the main picture, the media panel, the CD folder listing, skin and help.

#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include "CardLoader.h"
#include "CardSaver.h"
#include "CdFolders.h"
#include "ElementEditor.h"
#include "ElementListView.h"
#include "FileIntake.h"
#include "FolderImportProgress.h"
#include "SaveCheck.h"
#include "frame/ColumnWidths.h"
#include "frame/Dialogs.h"
#include "frame/FileUtils.h"
#include "frame/Folders.h"
#include "frame/Language.h"
#include "frame/Paths.h"
#include "frmScheda.h"
#include "media/Playback.h"
#include "ui/MsgDialogs.h"
#include "ui/Questions.h"
#include "ui/frmSkin.h"

namespace card {
namespace {}  // namespace

// Only formats the program can show: a Windows Metafile cannot be drawn here, PNG can.
const char* const kPictureFilter =
    "*.* (*.bmp;*.dib;*.jpg;*.jpeg;*.jpe;*.gif;*.png)|*.bmp;*.dib;*.jpg;*.jpeg;*.jpe;*.gif;*.png|"
    "Bitmap (*.bmp;*.dib)|*.bmp;*.dib|JPEG (*.jpg;*.jpeg;*.jpe)|*.jpg;*.jpeg;*.jpe|"
    "Compuserve GIF (*.gif)|*.gif|PNG (*.png)|*.png|";

namespace {

// Returns the text of a single-line or several-line box. Any other widget, or a null pointer,
// gives an empty string, so a loan control that is not a text box reads as blank.
QString textOf(QWidget* box) {
    if (auto* line = qobject_cast<QLineEdit*>(box)) return line->text();
    if (auto* lines = qobject_cast<QPlainTextEdit*>(box)) return lines->toPlainText();
    return QString();
}

}  // namespace

// --- Save, cancel, delete, close ----------------------------------------------------------------------

bool frmScheda::sbSave() {
    // Reads a caption label by object name, so the error report can name each field as the user
    // sees it. A label that is not found gives an empty caption.
    auto caption = [this](const QString& name) {
        auto* label = findChild<QLabel*>(name);
        return label ? label->text() : QString();
    };
    // Each of the two loans reads a checkbox, a person and a date from the bound controls, which
    // are looked up by column name.
    QWidget* person1 = binding_.control("sAltro9");
    QWidget* date1 = binding_.control("dtAltro10");
    QWidget* person2 = binding_.control("sAltro12");
    QWidget* date2 = binding_.control("dtAltro13");
    CardCheck check;
    check.title = txtMain1_->text();
    check.mainPicture = txtMain2_->text();
    // Each loan is packed in this order: the checkbox state, the person text, then the date text.
    check.loan1 = {qobject_cast<QCheckBox*>(binding_.control("bAltro8"))->isChecked(), textOf(person1),
                   textOf(date1)};
    check.loan2 = {qobject_cast<QCheckBox*>(binding_.control("bAltro11"))->isChecked(), textOf(person2),
                   textOf(date2)};
    check.titleCaption = caption("lblMain1");
    check.date1Caption = caption("lblAltro10");
    check.date2Caption = caption("lblAltro13");
    check.pictureCaption = caption("lblMain2");
    // The picture counts as existing only when a path is set and the file is found at its native
    // path. With an empty path the file check is skipped, so CheckCard gets false.
    const bool pictureExists =
        !check.mainPicture.isEmpty() && frame::FileExists(frame::NativePath(check.mainPicture));
    // The date is read before any dialog appears, and the save later receives it as request.today.
    const QDate today = QDate::currentDate();
    // Validation runs before the confirmation. A non-empty report shows every problem in one error
    // box and stops the save, and the card stays in its current mode.
    const frame::ValidationReport report = CheckCard(check, pictureExists);
    if (!report.IsEmpty()) {
        ui::MsgError(frame::errImmissione, report.Text());
        return false;
    }
    // Only OK goes on. Any other answer returns false, and nothing has been written.
    if (ui::MsgConfirm(frame::cnfSalva) != ui::cMsgRetValue::kOK) return false;

    // The element rows live in this local variable, and the request keeps only a pointer to them,
    // so they must outlive the SaveCard call below.
    const ElementLists rows = elementRows();
    SaveRequest request;
    // When operation_ is kNew the card is saved as a new one; otherwise card_ is the card being
    // saved.
    request.isNew = operation_ == kNew;
    request.category = category_;
    request.card = card_;
    request.values = binding_.collect();
    request.elements = &rows;
    request.today = today;
    // The save works on both data controls, the main one and the support one.
    const StoreOutcome outcome = SaveCard(dcMain_, dcSupport_, request);
    if (!outcome.ok) {
        // Nothing of the save was kept; the card stays open with everything the user typed.
        ui::ShowDatabaseError(outcome.errorNumber, outcome.errorDescription);
        return false;
    }
    // The card returned by the save replaces card_. After that, listeners hear that the category
    // changed, the mode goes back to view, and the window closes.
    card_ = outcome.card;
    emit categoryChanged(category_);
    // The mode is set to view before sbClose, so a later closeRequested takes the plain close path
    // instead of asking as Cancel does.
    setIDOperazione(kView);
    sbClose();
    return true;
}

void frmScheda::sbCancel() {
    // Only an explicit Cancel answer keeps the user editing. Any other answer throws the edits
    // away.
    if (ui::MsgConfirm(frame::cnfAnnulla) == ui::cMsgRetValue::kCancel) return;
    // A pending edit on the main record set is undone and its source is closed. If there is no
    // record set, or it is not in edit mode, nothing is touched.
    if (store::RecordSet* rs = dcMain_.recordset();
        rs && rs->editMode() != store::RecordSet::EditMode::None) {
        rs->cancelUpdate();
        dcMain_.close();
    }
    setIDOperazione(kView);
    sbClose();
}

void frmScheda::sbDelete() {
    // The question names the card by the title currently in the title box.
    if (ui::MsgConfirm(ui::DeleteCardQuestion(txtMain1_->text())) != ui::cMsgRetValue::kOK) return;
    const StoreOutcome outcome = DeleteCard(dcMain_, card_);
    if (!outcome.ok) {
        // On failure the card stays open in the same mode.
        ui::ShowActionError(this, outcome.errorNumber, outcome.errorDescription);
        return;
    }
    // Column widths are written to the user configuration folder before the category listeners
    // reload.
    frame::sbSaveColumns(this, frame::folders().userConfig);
    emit categoryChanged(category_);
    setIDOperazione(kView);
    sbClose();
}

// In order: announce the window position, store the column widths, reopen the main source on
// CardStatement(-1), empty the bound controls, go back to section 1, drop the media, then hide.
void frmScheda::sbClose() {
    emit closed(pos());
    frame::sbSaveColumns(this, frame::folders().userConfig);
    store::OpenRecordSource(dcMain_, CardStatement(-1));
    binding_.show({});
    setIDSezione(1);
    clearMedia();
    hide();
}

// Escape lands here. While viewing, the window closes directly; in any other mode the user is
// asked, as with Cancel.
void frmScheda::closeRequested() {
    if (operation_ == kView)
        sbClose();
    else
        sbCancel();
}

// --- Keys and mouse on controls ---------------------------------------------------------------------------

bool frmScheda::previewKey(QKeyEvent* event) {
    // Escape does what the button bar's Cancel (while editing) or Close (while viewing) does.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Returning true keeps the key from reaching the focused control.
        closeRequested();
        return true;
    }
    // F4 opens a picker only when the focused widget's "column" property names a field that has
    // one, and it works with any modifier. Every other key returns false and passes through.
    if (event->key() == Qt::Key_F4) {
        QWidget* focus = focusWidget();
        const FieldSpec* spec = focus ? FieldByColumn(focus->property("column").toString()) : nullptr;
        if (spec && spec->picker) {
            openPicker(focus);
            return true;
        }
    }
    return false;
}

// This filter handles three gestures: a left click on a section tab, a non-left press on a button
// marked anyMouseButton, and a double click on a field that has a picker.
bool frmScheda::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (widget->objectName() == QLatin1String("lblSect") && mouse->button() == Qt::LeftButton) {
            // Tab indexes start at zero and sections at one, so tab 0 shows section 1.
            setIDSezione(widget->property("index").toInt() + 1);
            return true;
        }
        // Left presses are left to the button itself. Other buttons emit pressed here, only while
        // the widget is enabled, and the event is consumed either way.
        if (widget->property("anyMouseButton").toBool() && mouse->button() != Qt::LeftButton) {
            // The cast relies on anyMouseButton being set only on ImageButtons, which is what
            // addButton does.
            if (widget->isEnabled()) emit static_cast<ui::ImageButton*>(widget)->pressed();
            return true;
        }
    }
    if (widget && event->type() == QEvent::MouseButtonDblClick) {
        const FieldSpec* spec = FieldByColumn(widget->property("column").toString());
        if (spec && spec->picker) {
            openPicker(widget);
            return true;
        }
    }
    // Every other event goes to the skinned window's filter.
    return ui::SkinnedWindow::eventFilter(watched, event);
}

void frmScheda::openPicker(QWidget* field) {
    const QString column = field->property("column").toString();
    const FieldSpec* spec = FieldByColumn(column);
    // If there is no picker callback, or no field spec for the column, nothing opens.
    if (!spec || !picker_) return;
    // The picker gets the field's caption and its column. An empty result means nothing was
    // chosen.
    const QString chosen = picker_(fieldCaption(spec->section, spec->position), column);
    if (chosen.isEmpty()) return;
    // In view mode the fields are locked: the picker shows the values and changes nothing.
    auto* line = qobject_cast<QLineEdit*>(field);
    // A several-line box never receives the chosen value.
    if (line && !line->isReadOnly()) line->setText(chosen);
}

// --- Main picture and thumbnail ------------------------------------------------------------------------

void frmScheda::chooseMainPicture() {
    // The filter string is made of alternating description|pattern pairs.
    const QString file = frame::OpenFileDialog(this, kPictureFilter);
    if (file.isEmpty()) return;
    // The counter is passed by reference to TakeFileIntoFolder and starts at zero for this single
    // file.
    int counter = 0;
    QString failure;
    // The chosen file is copied into the category folder. An empty result means the copy failed,
    // and failure then holds the reason.
    const QString stored = TakeFileIntoFolder(file, catPath_, counter, &failure);
    // The failure goes through the batch report helper, here as a list of one file.
    if (stored.isEmpty())
        ReportFailedCopies(this, windowTitle(), catPath_, {file}, {failure});
    else
        txtMain2_->setText(frame::ShownPath(stored));
}

// --- Element lists -------------------------------------------------------------------------------------

void frmScheda::listCommand(int kind, int command) {
    // kind counts from 1 and listButtons_ is indexed by kind-1, so kind must stay within the
    // number of lists.
    const ListButtons& b = listButtons_[static_cast<size_t>(kind - 1)];
    // The commands are 0 add, 1 edit, 2 delete, 3 up and 4 down; any other number is ignored. Add
    // and edit check whether their button is enabled, so a double click does nothing while Edit is
    // disabled.
    switch (command) {
        case 0:
            if (b.add->isEnabled()) editElement(kind, true);
            break;
        case 1:
            if (b.edit->isEnabled()) editElement(kind, false);
            break;
        case 2:
            deleteElement(kind);
            break;
        case 3:
            // Moving sends real arrow keys to the list, so the list's own navigation and selection
            // signals run.
            sendKey(list(kind), Qt::Key_Up);
            break;
        case 4:
            sendKey(list(kind), Qt::Key_Down);
            break;
        default:
            break;
    }
}

void frmScheda::editElement(int kind, bool addNew) {
    QTreeWidget* lvw = list(kind);
    // Editing needs a current row that is also selected. A current row that is not selected is
    // ignored.
    QTreeWidgetItem* item = addNew ? nullptr : lvw->currentItem();
    if (!addNew && (!item || !item->isSelected())) return;
    // A new row starts with no values. The editor fills row in place.
    QStringList row = addNew ? QStringList() : ListRow(item);
    // An editor_ callback, if one is set, is used instead of EditElementRow. Both return whether
    // the user saved.
    const bool saved =
        editor_ ? editor_(this, kind, catPath_, row) : EditElementRow(this, kind, catPath_, row);
    if (!saved) return;
    if (addNew)
        AppendListRow(lvw, row);
    else
        SetListRow(item, row);
}

void frmScheda::deleteElement(int kind) {
    QTreeWidget* lvw = list(kind);
    QTreeWidgetItem* item = lvw->currentItem();
    // As with editing, the current row must also be selected.
    if (!item || !item->isSelected()) return;
    if (ui::MsgConfirm(frame::cnfElimina) != ui::cMsgRetValue::kOK) return;
    {
        // Removing the row must not select a neighbour: no other picture shows, no other film starts.
        const QSignalBlocker quiet(lvw);
        // Deleting the item also takes it out of its tree.
        delete item;
        lvw->setCurrentItem(nullptr);
        lvw->clearSelection();
    }
    // The film of the removed row stops.
    if (kind == 4) media::CloseMedia(media::kCardAlias);
    // sbMenu runs after the blocker is gone, so the buttons update to the now empty selection.
    sbMenu();
}

void frmScheda::onListDoubleClick(int kind) {
    // A double click acts like the Edit button, including its enabled check.
    listCommand(kind, 1);
}

void frmScheda::onListSelection(int kind) {
    QTreeWidget* lvw = list(kind);
    QTreeWidgetItem* item = lvw->currentItem();
    // The list buttons follow the selection, so a selected row can be edited at once.
    sbMenu();
    if (!item) return;
    // The file path is read from the row's last column.
    const QString file = ListRow(item).value(kListColumns - 1);
    // A picture shows only while section 9 is visible, and a film plays only while section 11 is
    // visible.
    if (kind == 3 && !file.isEmpty() && section_ == 9) showPicture(file);
    if (kind == 4 && section_ == 11) media::PlayCardFilm(file, picMedia_);
}

void frmScheda::sendKey(QWidget* target, int key) {
    // A hidden target is skipped, so these keys reach only a list or box in the shown section.
    if (!target || !target->isVisible()) return;
    // Focus is set first so the target handles the key as if it were typed. Both the press and the
    // release are sent.
    target->setFocus();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &release);
}

void frmScheda::mediaStep(int key) {
    // Back and Forward move the media list's current row, which through onListSelection plays the
    // new row while its section is shown.
    if (QTreeWidget* lvw = mediaList()) sendKey(lvw, key);
}

void frmScheda::playSelected() {
    QTreeWidget* lvw = mediaList();
    QTreeWidgetItem* item = lvw ? lvw->currentItem() : nullptr;
    if (!item) return;
    const QString file = ListRow(item).value(kListColumns - 1);
    // A row with no file does nothing. Otherwise the file is opened at its native path.
    if (!file.isEmpty()) ui::OpenOrTell(this, frame::NativePath(file));
}

// --- CD folders, skin, help -----------------------------------------------------------------------------

void frmScheda::listCdFolders() {
    const QString root = FirstCdRoot();
    // With no root, the description is left as it was.
    if (root.isEmpty()) return;
    // The whole description is replaced by a listing of the root's top folders. If that control is
    // not a several-line box, nothing changes.
    if (auto* description = qobject_cast<QPlainTextEdit*>(binding_.control("sDescrizione7")))
        description->setPlainText(FolderListing(TopFolders(root)));
}

void frmScheda::openSkinChooser() {
    // The chooser is a modal dialog on the stack and is destroyed when exec returns.
    ui::frmSkin chooser(this);
    chooser.sbInit();
    chooser.exec();
}

void frmScheda::openHelp() {
    // The help path is relative and written with a backslash; NativePath converts it.
    ui::OpenOrTell(this, frame::NativePath("hlp\\index.htm"));
}

}  // namespace card
