/*
 * Runs the import window: the user picks a Tellico or GCstar file, sees each collection's field
 * mapping and what the import would add or skip, and starts the import. sbOpen reads the file into
 * a CollectionImport kept in import_, and current_ marks the collection on show. Each edit changes
 * that collection's mapping inside import_ and then calls refreshPlan: a category, a field's
 * target, the duplicates box or a single duplicate's tick. refreshPlan asks import_ for a plan
 * against the catalogue database and rebuilds the counts and the skipped list. sbImport writes
 * through import_ under a progress window.
 */
#include "frmImportPreview.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

#include "ColumnCaptions.h"
#include "ImportTexts.h"
#include "frame/Dialogs.h"
#include "frame/Folders.h"
#include "frame/Language.h"
#include "store/DbError.h"
#include "ui/BrowseButton.h"
#include "ui/Chrome.h"
#include "ui/Icons.h"
#include "ui/MsgDialogs.h"
#include "ui/Theme.h"
#include "users/CommandButton.h"
#include "users/ImportProgress.h"

namespace importers {
namespace {

constexpr int kWidth = 600;
constexpr int kHeight = 470;

// Shared by the mapping table and the skipped list; it is spliced into each widget's own style
// sheet through %1.
const char* kListStyle =
    "background: black; color: rgb(128, 255, 128); border: 1px solid rgb(160, 160, 160);"
    "selection-background-color: rgb(64, 128, 64);";

QComboBox* makeChoice(QWidget* parent, const char* name, const QRect& at) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setFont(ui::SkinFont(true));
    c->setGeometry(at);
    return c;
}

QLabel* boldLabel(QWidget* parent, const char* name, const QString& caption, const QPoint& at) {
    QLabel* l = ui::MakeLabel(parent, name, caption, at);
    l->setFont(ui::SkinFont(true));
    l->setStyleSheet("color: white; background: transparent;");
    l->adjustSize();
    return l;
}

// Used as the first category item and as each field's first choice. sbInit sets the category
// item's text again once the captions are loaded.
QString notImported() {
    return Say("optNonImportato", QStringLiteral("not imported"));
}

}  // namespace

frmImportPreview::frmImportPreview(QWidget* parent)
    : ui::SkinnedWindow("frmImportPreview", QSize(kWidth, kHeight), parent) {
    setWindowTitle(QStringLiteral("Import from Tellico or GCstar"));
    ui::MakeTitleLabel(this, QStringLiteral("Import from Tellico or GCstar"), QRect(4, 4, kWidth - 8, 13));
    lblFile_ = boldLabel(this, "lblFile",
                         QStringLiteral("Collection file (Tellico .tc or .xml, GCstar .gcs)"), {12, 28});
    QFont link = lblFile_->font();
    link.setUnderline(true);
    lblFile_->setFont(link);
    lblFile_->adjustSize();
    lblFile_->setProperty("linkCursor", true);
    txtFile_ =
        ui::MakeTextBox(this, "txtFile", QRect(20, 48, kWidth - 40, 13), 0, QRect(12, 44, kWidth - 24, 21));
    // The path is set only by sbOpen, after a file has been read.
    txtFile_->setReadOnly(true);
    ui::AddBrowseButton(
        txtFile_, [this] { chooseFile(); }, lblFile_);

    boldLabel(this, "lblCollezione", QStringLiteral("Collection"), {12, 78});
    cboCollezione_ = makeChoice(this, "cboCollezione", QRect(110, 75, 250, 20));
    boldLabel(this, "lblCategoria", QStringLiteral("Category"), {372, 78});
    cboCategoria_ = makeChoice(this, "cboCategoria", QRect(440, 75, 148, 20));
    // Item data holds the category number, 0 for not imported and 1 to 9 for the named categories.
    // showCollection finds the item to show by that data.
    cboCategoria_->addItem(notImported(), 0);
    for (int n = 1; n <= 9; ++n) cboCategoria_->addItem(CategoryName(n), n);

    boldLabel(this, "lblMappa", QStringLiteral("Fields"), {12, 104});
    tblMappa_ = new QTableWidget(0, 2, this);
    tblMappa_->setObjectName("tblMappa");
    tblMappa_->setGeometry(12, 122, 340, 258);
    tblMappa_->setFont(ui::SkinFont());
    tblMappa_->setStyleSheet(
        QStringLiteral("QTableWidget { %1 gridline-color: rgb(60, 60, 60); }").arg(kListStyle));
    tblMappa_->verticalHeader()->hide();
    tblMappa_->horizontalHeader()->setStretchLastSection(true);
    tblMappa_->setColumnWidth(0, 130);
    tblMappa_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblMappa_->setSelectionMode(QAbstractItemView::NoSelection);

    boldLabel(this, "lblEsito", QStringLiteral("What will be imported"), {364, 104});
    lblConteggi_ = ui::MakeLabel(this, "lblConteggi", QString(), {364, 122});
    lblConteggi_->setWordWrap(true);
    lblConteggi_->setGeometry(364, 122, 224, 30);
    boldLabel(this, "lblSaltati", QStringLiteral("Skipped, and why"), {364, 156});
    lstSaltati_ = new QListWidget(this);
    lstSaltati_->setObjectName("lstSaltati");
    lstSaltati_->setGeometry(364, 174, 224, 206);
    lstSaltati_->setFont(ui::SkinFont());
    lstSaltati_->setWordWrap(true);
    lstSaltati_->setStyleSheet(QStringLiteral("QListWidget { %1 }").arg(kListStyle));

    chkDoppioni_ = new QCheckBox(QStringLiteral("Import likely duplicates too"), this);
    chkDoppioni_->setObjectName("chkDoppioni");
    chkDoppioni_->setFont(ui::SkinFont(true));
    ui::StyleCheckBox(chkDoppioni_);
    chkDoppioni_->setGeometry(12, 390, 576, 20);

    users::MakeCommandButton(this, "cmdImporta", QStringLiteral("Import"), QRect(382, 430, 100, 25));
    users::MakeCommandButton(this, "cmdChiudi", QStringLiteral("Close"), QRect(488, 430, 100, 25));
    // Stays disabled until refreshPlan finds a collection with a category.
    button("cmdImporta")->setEnabled(false);
    connect(button("cmdImporta"), &QPushButton::clicked, this, [this] { sbImport(); });
    connect(button("cmdChiudi"), &QPushButton::clicked, this, [this] { ui::sbCloseForm(this); });
    // Changing collection only shows another one; the mappings of the others stay in import_ as
    // they were.
    connect(cboCollezione_, &QComboBox::currentIndexChanged, this, [this](int i) { showCollection(i); });
    connect(cboCategoria_, &QComboBox::currentIndexChanged, this, [this](int i) {
        // Guards changes made before a file is open, or while sbOpen has reset current_ to -1.
        if (!import_ || current_ < 0) return;
        // A new category changes the captions and the enabled state of the target choices, so the
        // table is rebuilt before the plan.
        import_->mapping(current_).setCategory(cboCategoria_->itemData(i).toInt());
        fillMapping();
        refreshPlan();
    });
    connect(chkDoppioni_, &QCheckBox::toggled, this, [this](bool on) {
        if (!import_ || current_ < 0) return;
        import_->mapping(current_).importDuplicates = on;
        // Toggling the box, either way, forgets every duplicate that was ticked one by one.
        import_->mapping(current_).duplicatesToImport.clear();
        refreshPlan();
    });
    connect(lstSaltati_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        // Only duplicate lines carry an id; plain skipped lines have none and are ignored here.
        const QString id = item->data(Qt::UserRole).toString();
        if (!import_ || current_ < 0 || id.isEmpty()) return;
        QSet<QString>& chosen = import_->mapping(current_).duplicatesToImport;
        if (item->checkState() == Qt::Checked)
            chosen.insert(id);
        else
            chosen.remove(id);
        // The list is rebuilt once the item has finished changing.
        QMetaObject::invokeMethod(
            this, [this] { refreshPlan(); }, Qt::QueuedConnection);
    });
    // chooseFile takes its path from here; an empty path opens nothing.
    fileDialog = [](QWidget* w) {
        return frame::OpenFileDialog(w, QStringLiteral("Tellico, GCstar|*.tc;*.xml;*.gcs|*.*|*.*"));
    };
}

frmImportPreview::~frmImportPreview() = default;

// Buttons are found by object name, so the names must match those given in the constructor; an
// unknown name gives nullptr.
QPushButton* frmImportPreview::button(const char* name) const {
    return findChild<QPushButton*>(QLatin1String(name));
}

void frmImportPreview::sbInit() {
    // Captions come from the same section as the import's texts. Labels are resized afterwards,
    // since a loaded caption can change a label's width.
    frame::sbLoadCaptions(this, kTextSection, QString());
    // The counts label, word-wrapped labels and the title label keep their set geometry.
    for (QLabel* l : findChildren<QLabel*>())
        if (l != lblConteggi_ && l->objectName() != QLatin1String("lblFrmTitle") && !l->wordWrap())
            l->adjustSize();
    tblMappa_->setHorizontalHeaderLabels(
        {Say("colCampo", QStringLiteral("Field")), Say("colDestinazione", QStringLiteral("Goes to"))});
    cboCategoria_->setItemText(0, notImported());
    // The window title follows the title label's loaded caption.
    setWindowTitle(findChild<QLabel*>("lblFrmTitle")->text());
    ui::sbPaintSkin(this);
    ui::sbSetIcons(this);
    ui::CenterOnActiveWindow(this);
}

bool frmImportPreview::sbOpen(const QString& path) {
    try {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The file is read into a new CollectionImport before import_ is replaced, so a file that
        // fails to read leaves the one on show untouched.
        auto next = std::make_unique<CollectionImport>(ReadCollectionFile(path));
        QApplication::restoreOverrideCursor();
        import_ = std::move(next);
    } catch (const ImportError& e) {
        // Restored here too, since the throw skips the restore above.
        QApplication::restoreOverrideCursor();
        ui::MsgError(e.message(), QString());
        return false;
    }
    txtFile_->setText(QDir::toNativeSeparators(path));
    // current_ is reset and the combo's signals are blocked while it is refilled, so no handler
    // reaches a mapping of the new import halfway through.
    current_ = -1;
    {
        const QSignalBlocker block(cboCollezione_);
        cboCollezione_->clear();
        for (int i = 0; i < import_->count(); ++i) {
            const SourceCollection& c = import_->collection(i);
            // Each collection shows as "title (program)", or by its kind when it has no title, as
            // in "4 (Tellico)".
            cboCollezione_->addItem(
                QStringLiteral("%1 (%2)").arg(c.title.isEmpty() ? c.kind : c.title, c.program));
        }
    }
    // A file with no collection still counts as opened: the table and list are emptied, Import is
    // disabled, and true is returned.
    if (import_->count() == 0) {
        tblMappa_->setRowCount(0);
        lstSaltati_->clear();
        lblConteggi_->setText(Say("msgNessunaCollezione", QStringLiteral("The file holds no collection.")));
        button("cmdImporta")->setEnabled(false);
        return true;
    }
    // Called directly, because the combo's signal was blocked while it was filled.
    showCollection(0);
    return true;
}

void frmImportPreview::showCollection(int index) {
    // Ignores indexes out of range, such as the -1 a cleared combo reports.
    if (!import_ || index < 0 || index >= import_->count()) return;
    current_ = index;
    {
        // Signals are blocked while the controls take the mapping's values, so showing them
        // neither writes them back nor refreshes twice.
        const QSignalBlocker block(cboCategoria_);
        // A category missing from the list gives -1 from findData, which leaves no item chosen.
        cboCategoria_->setCurrentIndex(cboCategoria_->findData(import_->mapping(index).category()));
    }
    {
        const QSignalBlocker block(chkDoppioni_);
        chkDoppioni_->setChecked(import_->mapping(index).importDuplicates);
    }
    fillMapping();
    refreshPlan();
}

void frmImportPreview::fillMapping() {
    const SourceCollection& c = import_->collection(current_);
    const ImportMapping& m = import_->mapping(current_);
    // One row per field the mapping offers, in its order. setCellWidget hands each combo to the
    // table, which deletes any widget it replaces in a cell.
    tblMappa_->setRowCount(int(m.fields().size()));
    int row = 0;
    for (const QString& field : m.fields()) {
        // The row shows the field's title; the name as the file gives it is in the tooltip.
        auto* name = new QTableWidgetItem(c.fieldTitle(field));
        name->setToolTip(field);
        tblMappa_->setItem(row, 0, name);
        auto* choice = new QComboBox;
        choice->setFont(ui::SkinFont());
        // The first item's empty data means the field is not imported; every other item's data is
        // the column name.
        choice->addItem(notImported(), QString());
        for (const QString& column : TargetColumns()) {
            // Without a category no captions are looked up and each column shows bare; with one,
            // it shows as "caption (column)".
            const QString caption = m.category() ? ColumnCaption(m.category(), column) : QString();
            choice->addItem(caption.isEmpty() ? column : QStringLiteral("%1 (%2)").arg(caption, column),
                            column);
        }
        // A target that is not among the columns gives -1 from findData, and std::max turns that
        // into "not imported".
        choice->setCurrentIndex(std::max(0, choice->findData(m.target(field))));
        // Targets can be chosen only once the collection has a category.
        choice->setEnabled(m.category() != 0);
        // field is captured by value and current_ is read when the choice changes. The combos are
        // rebuilt whenever another collection is shown, so they write into the collection on show.
        connect(choice, &QComboBox::currentIndexChanged, this, [this, field, choice](int) {
            import_->mapping(current_).setTarget(field, choice->currentData().toString());
            refreshPlan();
        });
        tblMappa_->setCellWidget(row, 1, choice);
        ++row;
    }
}

void frmImportPreview::refreshPlan() {
    // Cleared first, so the list stays empty when the plan fails with a database error.
    lstSaltati_->clear();
    try {
        const CollectionPlan p =
            import_->plan(current_, frame::folders().catalogueDatabase, frame::folders().databasePassword);
        lblConteggi_->setText(
            Say("msgConteggi", QStringLiteral("Cards: %1 \u00b7 elements: %2 \u00b7 pictures: %3"))
                .arg(p.cards)
                .arg(p.elements)
                .arg(p.pictures));
        // Skipped lines come first, then one checkable line per likely duplicate. p.duplicates and
        // p.duplicateIds are read side by side by index.
        for (const QString& line : p.skipped) lstSaltati_->addItem(line);
        // Each likely duplicate has its own box: ticked, it is imported.
        const QSignalBlocker block(lstSaltati_);
        const ImportMapping& m = import_->mapping(current_);
        for (int d = 0; d < p.duplicates.size(); ++d) {
            const bool imported = m.importsDuplicate(p.duplicateIds[d]);
            auto* item = new QListWidgetItem(
                (imported ? Say("msgDoppioneImportato", QStringLiteral("Likely duplicate, imported: %1"))
                          : Say("msgDoppioneSaltato", QStringLiteral("Likely duplicate, skipped: %1")))
                    .arg(p.duplicates[d]),
                lstSaltati_);
            item->setData(Qt::UserRole, p.duplicateIds[d]);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(imported ? Qt::Checked : Qt::Unchecked);
            // While the box imports every duplicate, the single ticks still show but cannot be
            // changed.
            item->setFlags(m.importDuplicates ? item->flags() & ~Qt::ItemIsEnabled : item->flags());
        }
        // The box stays usable while there are duplicates, or while it is ticked, so it can still
        // be unticked.
        chkDoppioni_->setEnabled(!p.duplicates.isEmpty() || chkDoppioni_->isChecked());
    } catch (const store::DbError& e) {
        lblConteggi_->clear();
        ui::ShowActionError(this, e.number(), e.description());
    }
    // Import is enabled when any collection has a category, not only the one on show; this runs
    // after a database error as well.
    bool any = false;
    for (int i = 0; i < import_->count(); ++i) any = any || import_->mapping(i).category() != 0;
    button("cmdImporta")->setEnabled(any);
}

bool frmImportPreview::sbImport() {
    if (!import_) return false;
    try {
        ImportOutcome out;
        {
            // The progress window goes before any message shows.
            users::ImportProgress progress(
                this, Say("msgImportazione", QStringLiteral("Importing the collection...")),
                Say("cmdAnnulla", QStringLiteral("Cancel")), progressDelayMs);
            // Each step hands done and total to the progress window and returns its report.
            // out.cancelled tells afterwards whether the import stopped.
            out = import_->write(frame::folders().catalogueDatabase, frame::folders().databasePassword,
                                 [&progress](int done, int total) { return progress.report(done, total); });
            progress.finish();
        }
        // A cancelled import returns false after its message, without refreshing the plan.
        if (out.cancelled) {
            ui::MsgInfo(Say("msgAnnullata", QStringLiteral("The import was cancelled: nothing was added.")),
                        QString());
            return false;
        }
        // Refreshed so the counts and the skipped list are worked out against the database as it
        // is after the write.
        refreshPlan();
        // imported() is emitted only when at least one card was added, and before the summary
        // shows.
        if (out.cards > 0) emit imported();
        ui::MsgInfo(importers::ImportedText(out.cards, out.elements, out.pictures, txtFile_->text()),
                    QString());
        // True only when cards were added; an import that added none still shows its zero counts
        // first.
        return out.cards > 0;
    } catch (const ImportError& e) {
        // The import's own message goes in as the second text, under the general one.
        ui::MsgError(Say("errNienteImportato", QStringLiteral("Nothing was imported.")), e.message());
    } catch (const store::DbError& e) {
        ui::ShowActionError(this, e.number(), e.description());
    }
    return false;
}

bool frmImportPreview::previewKey(QKeyEvent* event) {
    // Escape closes the window; returning false leaves every other key to the caller.
    if (event->key() == Qt::Key_Escape) {
        ui::sbCloseForm(this);
        return true;
    }
    return false;
}

void frmImportPreview::chooseFile() {
    const QString path = fileDialog(this);
    // An empty path from a cancelled dialog keeps the file on show. sbOpen shows its own error, so
    // its result is not needed here.
    if (!path.isEmpty()) sbOpen(path);
}

}  // namespace importers
