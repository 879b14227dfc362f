// The card window's state: the category applied to the form, the visible section, the operation and
// which commands are enabled.

#include "frmScheda.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTreeWidget>
#include <algorithm>

#include "CardLoader.h"
#include "CardSaver.h"
#include "ElementListView.h"
#include "PictureFit.h"
#include "frame/ColumnWidths.h"
#include "frame/FileUtils.h"
#include "frame/Folders.h"
#include "frame/Language.h"
#include "frame/Paths.h"
#include "media/Playback.h"
#include "store/DbError.h"
#include "ui/Chrome.h"
#include "ui/Icons.h"
#include "ui/SkinHolder.h"

namespace card {

namespace {
// The label file sections read for captions, one sbLoadCaptions pass each, after applyCategory has
// put every design caption back.
const char* const kLabelSections[] = {"MAIN",     "DESCRIZIONE", "PRINCIPALI", "AGGIUNTE",
                                      "ELEMENTI", "GIUDIZI",     "CRITICA",    "TECNICI",
                                      "ALTRO",    "IMMAGINI",    "SUONI",      "FILMATI"};
}  // namespace

frmScheda::frmScheda(QWidget* parent) : ui::SkinnedWindow("frmScheda", QSize(790, 540), parent) {
    setWindowTitle(QStringLiteral("Trovex2"));
    // One caption table for each section number from 0 to kSections, indexed directly by
    // FieldSpec::section.
    fieldCaptions_.assign(kSections + 1, QStringList());
    buildLayout();
    // The thumbnail follows the picture path however it changes, typed or loaded.
    connect(txtMain2_, &QLineEdit::textChanged, this, &frmScheda::updateThumbnail);
    connect(&ui::SkinHolder(), &ui::frmLib::skinChanged, this, [this] {
        paintSkin();
        // Section 9's media panel shows the selected list row, so a repaint leaves it alone; any
        // other section gets the card's main picture back.
        if (section_ != 9) showMainPicture();
    });
}

frmScheda::~frmScheda() {
    media::CloseMedia(media::kCardAlias);
}

void frmScheda::sbInit() {
    // Falls back to the constructor's title when the application has no name set.
    setWindowTitle(QCoreApplication::applicationName().isEmpty() ? QStringLiteral("Trovex2")
                                                                 : QCoreApplication::applicationName());
    paintSkin();
    ui::sbSetIcons(this);
    frame::sbLoadToolTips(this, "BTNSCHEDA", QString());
    // sbMenu runs last so the buttons start in the state that fits the operation and section.
    sbMenu();
}

void frmScheda::paintSkin() {
    // The window background goes first because the panels copy it just after.
    setBackgroundPicture(ui::ReadPicture(ui::SkinFile("card.jpg")));
    for (ui::PictureBox* sep : separators_) ui::sbLoadPicture(sep, ui::SkinFile("separator48.gif"));
    for (ui::PictureBox* panel : panels_) ui::sbCopyBackground(this, panel);
    ui::RefreshButtons(this);
    update();
}

// --- A. Applying a category -------------------------------------------------------------------------

void frmScheda::setIDCategoria(int category) {
    category_ = category;
    catPath_ = frame::CategoryFolder(category);
    applyCategory();
}

void frmScheda::applyCategory() {
    const QString file = labelFile();
    flags_ = ReadCategoryFlags(file);
    // Design captions first, so a category never inherits the previous category's texts.
    for (size_t i = 0; i < FieldTable().size(); ++i) {
        const FieldSpec& spec = FieldTable()[i];
        if (QLabel* label = fieldLabels_[i])
            label->setText(spec.designCaption);
        else if (auto* check = qobject_cast<QCheckBox*>(fieldControls_[i]))
            check->setText(spec.designCaption);
    }
    for (int s = 0; s < kSections; ++s)
        headings_[static_cast<size_t>(s)]->setText(SectionById(s + 1).designCaption);
    // Whatever a section leaves unset keeps the design text set above.
    for (const char* section : kLabelSections) frame::sbLoadCaptions(this, section, file);
    for (QLabel* label : fieldLabels_)
        if (label) label->adjustSize();

    QStringList tabCaptions;
    // Headings take their final texts and sizes before the tabs copy them.
    for (QLabel* heading : headings_) heading->adjustSize();
    for (int s = 0; s < kSections; ++s) {
        const QString caption = headings_[static_cast<size_t>(s)]->text();
        tabs_[static_cast<size_t>(s)]->setText(caption);
        tabCaptions << caption;
    }
    // TabTops gives each tab a top; a negative one hides the tab, any other moves it to that
    // height.
    const std::vector<int> tops = TabTops(tabCaptions);
    for (int s = 0; s < kSections; ++s) {
        QLabel* tab = tabs_[static_cast<size_t>(s)];
        tab->setVisible(tops[static_cast<size_t>(s)] >= 0);
        if (tops[static_cast<size_t>(s)] >= 0) tab->move(tab->x(), tops[static_cast<size_t>(s)]);
    }
    // Visibility comes after every caption is final, since it tests the captions themselves.
    applyFieldVisibility();

    for (int kind = 1; kind <= kKinds; ++kind) {
        const SectionSpec& spec = SectionOfKind(kind);
        QStringList captions = ReadColumnCaptions(file, spec.labelSection, "lbl" + spec.name);
        // Entry 0 of a kind's captions is not a column: the list gets entries 1 to kListColumns,
        // while columnCaptions_ keeps the whole list.
        SetListColumns(list(kind), captions.mid(1, kListColumns));
        columnCaptions_[static_cast<size_t>(kind - 1)] = std::move(captions);
    }
    for (int i = 0; i < kTechnicalIcons; ++i)
        ui::sbLoadPicture(technicalIcons_[static_cast<size_t>(i)],
                          catPath_ + QString("gif_tecnici%1.gif").arg(i + 1, 2, 10, QChar('0')));
    // Stored column widths are applied only after the columns have been named.
    frame::sbLoadColumns(this, frame::folders().userConfig);
}

void frmScheda::applyFieldVisibility() {
    // The tables are rebuilt from scratch, so no caption of the previous category remains.
    for (auto& captions : fieldCaptions_) captions.clear();
    for (size_t i = 0; i < FieldTable().size(); ++i) {
        const FieldSpec& spec = FieldTable()[i];
        QWidget* control = fieldControls_[i];
        // A check box has no label, so its own caption text stands in.
        const QString caption = fieldLabels_[i] ? fieldLabels_[i]->text() : frame::CaptionOf(control);
        QStringList& table = fieldCaptions_[static_cast<size_t>(spec.section)];
        while (table.size() <= spec.position) table << QString();
        table[spec.position] = caption;
        const bool shown = IsShownCaption(caption);
        control->setVisible(shown);
        if (fieldFrames_[i]) fieldFrames_[i]->setVisible(shown);
        if (fieldLabels_[i]) fieldLabels_[i]->setVisible(shown);
        // In section 7 each field has a technical icon at the same position, shown and hidden with
        // it.
        if (spec.section == 7) technicalIcons_[static_cast<size_t>(spec.position)]->setVisible(shown);
    }
}

QString frmScheda::fieldCaption(int section, int position) const {
    const QStringList& table = fieldCaptions_.at(static_cast<size_t>(section));
    // A position past the table's end reads as empty; a section out of range throws from at().
    return position < table.size() ? table[position] : QString();
}

// --- B. Showing a section -----------------------------------------------------------------------------

void frmScheda::setIDSezione(int section) {
    // Out-of-range numbers are clamped: 0 opens section 1, and a number past kSections opens the
    // last one.
    section_ = qBound(1, section, kSections);
    QLabel* tab = tabs_[static_cast<size_t>(section_ - 1)];
    shpSect_->move(shpSect_->x(), tab->y());
    // Marked whether or not the window is on screen yet, so the card opens with its section marked.
    shpSect_->setVisible(!tab->isHidden());
    QWidget* panel = panels_[static_cast<size_t>(section_ - 1)];
    // The new panel shows before the others hide, so the focus check below can move the focus into
    // it first.
    panel->show();
    // A box of a section going out of sight would hand the focus to the next box with its text
    // selected, where the next key press replaces it: the focus goes to the section shown instead.
    QWidget* focus = QApplication::focusWidget();
    const bool focusLeaves =
        focus && focus->window() == this && !panel->isAncestorOf(focus) &&
        std::any_of(panels_.begin(), panels_.end(), [focus](QWidget* p) { return p->isAncestorOf(focus); });
    if (focusLeaves) focusFirstBox(panel);
    // The other panels hide only after the focus has moved, so hiding them passes it nowhere.
    for (int s = 0; s < kSections; ++s)
        if (s != section_ - 1) panels_[static_cast<size_t>(s)]->hide();
    // Whatever played in the section left behind stops on every change.
    media::CloseMedia(media::kCardAlias);
    if (const int kind = MediaKindOfSection(section_)) {
        // Among the media sections, only section 9 shows the big picture panel.
        imgMain_->setVisible(section_ == 9);
        QTreeWidget* lvw = list(kind);
        lvw->setFocus();
        // The first row becomes the selected one (as Page Up would make it), showing or playing it.
        if (lvw->topLevelItemCount() > 0) {
            // setCurrentItem on the item already current changes nothing and emits no selection
            // change, so the row is shown or played directly.
            if (lvw->currentItem() == lvw->topLevelItem(0))
                onListSelection(kind);
            else
                lvw->setCurrentItem(lvw->topLevelItem(0));
        }
    } else {
        imgMain_->show();
        showMainPicture();
    }
    sbMenu();
}

void frmScheda::focusFirstBox(QWidget* panel) {
    // The first bound box found (one with a "column" property) that is not hidden takes the focus,
    // with the cursor at the end and nothing selected, so a key press adds to its text.
    for (QWidget* w : panel->findChildren<QWidget*>()) {
        const bool box = qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w);
        if (!box || w->isHidden() || w->property("column").toString().isEmpty()) continue;
        w->setFocus(Qt::OtherFocusReason);
        if (auto* line = qobject_cast<QLineEdit*>(w)) {
            line->deselect();
            line->end(false);
        } else if (auto* lines = qobject_cast<QPlainTextEdit*>(w)) {
            lines->moveCursor(QTextCursor::End);
        }
        return;
    }
    // Failing a box, the first list found takes the focus; failing that, the window itself.
    for (QTreeWidget* lvw : panel->findChildren<QTreeWidget*>()) return lvw->setFocus(Qt::OtherFocusReason);
    setFocus(Qt::OtherFocusReason);
}

void frmScheda::showMainPicture() {
    const QString stored = txtMain2_->text();
    // An empty path leaves the panel as it was.
    if (!stored.isEmpty()) showPicture(stored);
}

// --- C. Fitting a picture into the media panel -----------------------------------------------------

QSize frmScheda::mediaInnerSize() const {
    return picMedia_->contentsRect().size();
}

bool frmScheda::showPicture(const QString& storedPath) {
    const QPixmap picture = ui::ReadPicture(frame::NativePath(storedPath));
    if (picture.isNull()) return false;  // not a picture: the panel keeps what it showed
    // The preview gets the picture as read, while the main panel is placed at the rectangle
    // FitPicture computes inside the panel's inner size.
    imgPrev_->setPicture(picture);
    imgMain_->clearPicture();
    imgMain_->setGeometry(FitPicture(picture.size(), mediaInnerSize()));
    imgMain_->setPicture(picture);
    return true;
}

void frmScheda::clearMedia() {
    // A card that closes stops what it started, a film still loading included.
    media::CloseMedia(media::kCardAlias);
    imgMain_->clearPicture();
    imgPrev_->clearPicture();
}

void frmScheda::updateThumbnail() {
    const QString stored = txtMain2_->text();
    const QString file = stored.isEmpty() ? QString() : frame::NativePath(stored);
    // An empty or missing picture path shows the category's thumb.jpg instead.
    if (!file.isEmpty() && frame::FileExists(file))
        ui::sbLoadPicture(imgPicture_, file);
    else
        ui::sbLoadPicture(imgPicture_, catPath_ + "thumb.jpg");
    // A tall or wide picture keeps its proportions inside the thumbnail's square.
    imgPicture_->setGeometry(ThumbnailRect(imgPicture_->picture().size(), kThumbnailBox));
}

// --- Load (IDScheda) ------------------------------------------------------------------------------------

void frmScheda::setIDScheda(int card) {
    card_ = card;
    CardValues values;
    // The card row comes from dcMain_ and its element rows from dcSupport_.
    LoadCardRow(dcMain_, card, values);
    binding_.show(values);
    // Called directly as well, since showing the values need not change txtMain2_'s text and fire
    // textChanged.
    updateThumbnail();
    setElementRows(LoadElements(dcSupport_, card));
}

ElementLists frmScheda::elementRows() const {
    ElementLists rows;
    for (int kind = 1; kind <= kKinds; ++kind) rows.of(kind) = ReadListRows(list(kind));
    return rows;
}

void frmScheda::setElementRows(const ElementLists& rows) {
    for (int kind = 1; kind <= kKinds; ++kind) FillList(list(kind), rows.of(kind));
}

void frmScheda::appendElementRow(int kind, const QStringList& row8, bool select) {
    QTreeWidgetItem* item = AppendListRow(list(kind), row8);
    if (select) list(kind)->setCurrentItem(item);
}

// --- D. The operation ------------------------------------------------------------------------------------

void frmScheda::setIDOperazione(int operation) {
    operation_ = operation;
    store::RecordSet* rs = dcMain_.recordset();
    try {
        if (operation == kNew || operation == kChange) {
            // A pending add or edit is dropped first, so the new operation never starts inside the
            // previous one.
            if (rs && rs->editMode() != store::RecordSet::EditMode::None) rs->cancelUpdate();
            if (rs && operation == kNew)
                rs->addNew();
            else if (rs && !rs->eof())
                rs->edit();
            setLocked(false);
        } else {
            if (rs && rs->editMode() != store::RecordSet::EditMode::None) rs->cancelUpdate();
            // Any other operation, view among them, requeries and shows the stored row again, so
            // typed changes leave the form.
            if (rs) {
                rs->requery();
                binding_.show(ReadCardRow(rs));
                updateThumbnail();
            }
            setLocked(true);
        }
    } catch (const store::DbError& e) {
        // A database error is reported, and the command buttons below are still recomputed for the
        // new operation.
        store::ReportError(e);
    }
    sbMenu();
}

void frmScheda::setLocked(bool locked) {
    // Bound boxes turn read-only rather than disabled, so their text can still be selected and
    // copied; check boxes and the picture caption are disabled.
    for (QWidget* control : binding_.controls()) {
        if (auto* line = qobject_cast<QLineEdit*>(control))
            line->setReadOnly(locked);
        else if (auto* lines = qobject_cast<QPlainTextEdit*>(control))
            lines->setReadOnly(locked);
    }
    for (QCheckBox* check : checks_) check->setEnabled(!locked);
    lblMain2_->setEnabled(!locked);
}

// --- E. The commands -------------------------------------------------------------------------------------

QTreeWidget* frmScheda::mediaList() const {
    const int kind = MediaKindOfSection(section_);
    return kind ? list(kind) : nullptr;
}

void frmScheda::sbMenu() {
    MenuInput in;
    // Print counts as available only while something is connected to printRequested.
    in.printAvailable = isSignalConnected(QMetaMethod::fromSignal(&frmScheda::printRequested));
    in.operation = operation_;
    in.card = card_;
    in.section = section_;
    in.flags = flags_;
    for (int kind = 1; kind <= kKinds; ++kind) {
        // ComputeMenu gets, for each kind, how many rows its list has and whether any row is
        // selected.
        in.rows[static_cast<size_t>(kind - 1)] = list(kind)->topLevelItemCount();
        in.selected[static_cast<size_t>(kind - 1)] = !list(kind)->selectedItems().isEmpty();
    }
    const MenuState m = ComputeMenu(in);
    btnHelp_->setEnabled(m.help);
    btnSkin_->setEnabled(m.skin);
    btnEdit_->setEnabled(m.edit);
    btnDelete_->setEnabled(m.remove);
    btnPrint_->setEnabled(m.print);
    btnHtml_->setEnabled(m.html);
    btnSave_->setEnabled(m.save);
    btnCancel_->setEnabled(m.cancel);
    btnCddb_->setEnabled(m.cddb);
    btnGetDir_->setEnabled(m.getDir);
    btnGetFolderEle_->setEnabled(m.getFolder);
    btnClose_->setEnabled(m.close);
    btnBack_->setEnabled(m.back);
    btnForward_->setEnabled(m.forward);
    btnPlay_->setEnabled(m.play);
    // Only add, edit and remove are set from the rules here; up and down are left as they are.
    for (int k = 0; k < kKinds; ++k) {
        const ListButtons& b = listButtons_[static_cast<size_t>(k)];
        b.add->setEnabled(m.lists[static_cast<size_t>(k)].add);
        b.edit->setEnabled(m.lists[static_cast<size_t>(k)].edit);
        b.remove->setEnabled(m.lists[static_cast<size_t>(k)].remove);
    }
    ui::RefreshButtons(this);
}

}  // namespace card
