/*
 * Runs the maintenance window. The operation buttons only set operation_, and each change of state
 * or typed path goes through Refresh, which passes the current facts to RefreshFor and applies the
 * resulting view to buttons, labels, check box and guide text. The browse labels fill the archive
 * and folder boxes through the replaceable dialog members. cmdInizio asks before a restore
 * replaces catalogues, switches to kRunning and runs Backup, Restore or RepairAndCompact on the
 * user-interface thread, with showProgress keeping the window painted. It then reports the result
 * and returns to idle on success or to the chosen operation on failure. sbInit must run once after
 * construction to load the captions and the database path.
 */
#include "frmArdel.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "ArdelMessages.h"
#include "ArdelTexts.h"
#include "Restore.h"
#include "frame/Dialogs.h"
#include "frame/Folders.h"
#include "frame/Language.h"
#include "ui/Chrome.h"
#include "ui/Icons.h"

namespace maint {

namespace {
// The name of the file type in the file dialogs.
QString zipFilter() {
    // The label comes from the tool's texts, falling back to "Backup", and is joined in the "|"
    // form the dialog functions take, giving "Backup (*.zip)|*.zip".
    return ArdelText("msgFiltroZip", QStringLiteral("Backup")) + QStringLiteral(" (*.zip)|*.zip");
}
}  // namespace

// buildLayout runs first, because the connections below look up its buttons and boxes by name.
frmArdel::frmArdel(QWidget* parent) : ui::SkinnedWindow("frmArdel", QSize(525, 325), parent) {
    setWindowTitle(WindowCaption());
    buildLayout();
    // Every dialog and box goes through a std::function member, so tests can replace these
    // defaults after construction.
    saveDialog = [](QWidget* w, const QString& filter) { return frame::SaveFileDialog(w, filter); };
    openDialog = [](QWidget* w, const QString& filter) { return frame::OpenFileDialog(w, filter); };
    folderDialog = [](QWidget* w, const QString& title) { return frame::BrowseFolder(w, title); };
    // No is the default button, so only an explicit Yes returns true.
    confirmBox = [this](const QString& title, const QString& text) {
        return QMessageBox::question(this, title, text, QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::No) == QMessageBox::Yes;
    };
    // The box offers only OK, and the call returns once it is closed.
    messageBox = [this](QMessageBox::Icon icon, const QString& title, const QString& text) {
        QMessageBox box(icon, title, text, QMessageBox::Ok, this);
        box.exec();
    };
    // An operation button only changes the state and refreshes; nothing runs until Start. Annulla
    // goes back to idle.
    connect(button("cmdBackup"), &QPushButton::clicked, this, [this] { setOperation(kBackup); });
    connect(button("cmdRipristina"), &QPushButton::clicked, this, [this] { setOperation(kRestore); });
    connect(button("cmdCompatta"), &QPushButton::clicked, this, [this] { setOperation(kCompact); });
    connect(button("cmdAnnulla"), &QPushButton::clicked, this, [this] { setOperation(kIdle); });
    // Fine does not close anything itself; ending is left to whatever is connected to
    // endRequested.
    connect(button("cmdFine"), &QPushButton::clicked, this, &frmArdel::endRequested);
    connect(button("cmdInizio"), &QPushButton::clicked, this, &frmArdel::cmdInizio);
    // A typed path counts as a chosen one: Start follows the boxes as they are edited.
    connect(txtZIPFile_, &QLineEdit::textEdited, this, [this] { Refresh(); });
    // textEdited fires only on the user's typing, not on setText, so the browse handlers call
    // Refresh themselves.
    connect(txtPath_, &QLineEdit::textEdited, this, [this] { Refresh(); });
}

// Looks the button up by object name among all children, returning null for an unknown name, so
// every name used must be one that buildLayout creates.
QPushButton* frmArdel::button(const char* name) const {
    return findChild<QPushButton*>(QLatin1String(name));
}

bool frmArdel::fullBackup() const {
    return chkCompleto_->isChecked();
}

QLabel* frmArdel::label(const char* name) const {
    return findChild<QLabel*>(QLatin1String(name));
}

// Every state change goes through Refresh, so the controls always match operation_.
void frmArdel::setOperation(int operation) {
    operation_ = operation;
    Refresh();
}

// The loaded captions replace the design texts, so the three path labels are re-sized to their new
// captions and the title is taken from lblFrmTitle.
void frmArdel::sbInit() {
    frame::sbLoadCaptions(this, "MANUTENZIONE", QString());
    for (const char* name : {"lblMDBFile", "lblZIPFile", "lblPath"}) label(name)->adjustSize();
    setWindowTitle(label("lblFrmTitle")->text());
    ui::sbPaintSkin(this);
    ui::sbSetIcons(this);
    // The database is the logged-in user's; the tool cannot change it.
    txtMDBFile_->setText(QDir::toNativeSeparators(frame::folders().catalogueDatabase));
    // Centres the window in the primary screen's available area; with no screen, the window stays
    // where it is.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.x() + ui::CenteredOffset(area.width(), width()),
             area.y() + ui::CenteredOffset(area.height(), height()));
    }
    // Setting idle also performs the first Refresh.
    setOperation(kIdle);
}

void frmArdel::Refresh() {
    // A command about to be disabled would hand the focus on to a text box, selecting its text for the
    // next key to replace; the window keeps it instead (Enter and Escape still reach it).
    if (qobject_cast<QPushButton*>(focusWidget())) setFocus(Qt::OtherFocusReason);
    // The table receives four facts: the operation, whether the database box has text, whether the
    // archive box is valid for this operation given the database path, and whether the folder box
    // holds anything besides spaces.
    const ArdelView v = RefreshFor(
        operation_, !txtMDBFile_->text().isEmpty(),
        ZipBoxValid(operation_, txtZIPFile_->text(), QDir::fromNativeSeparators(txtMDBFile_->text())),
        !txtPath_->text().trimmed().isEmpty());
    // The three operation buttons share one flag, so they are either all on or all off.
    for (const char* name : {"cmdBackup", "cmdRipristina", "cmdCompatta"})
        button(name)->setEnabled(v.operations);
    button("cmdInizio")->setEnabled(v.start);
    button("cmdAnnulla")->setEnabled(v.cancel);
    button("cmdFine")->setEnabled(v.end);
    label("lblMDBFile")->setEnabled(v.mdbLabel);
    label("lblZIPFile")->setEnabled(v.zipLabel);
    label("lblPath")->setEnabled(v.pathLabel);
    // The full-backup choice belongs to the backup; the restore and the compaction do not show it.
    chkCompleto_->setEnabled(operation_ == kBackup);
    chkCompleto_->setVisible(operation_ == kIdle || operation_ == kBackup || operation_ == kRunning);
    // During a run the boxes become read-only rather than disabled, so their paths stay readable.
    txtZIPFile_->setReadOnly(operation_ == kRunning);
    txtPath_->setReadOnly(operation_ == kRunning);
    lblAssistente_->setText(v.guide);
}

// Only a backup or a restore takes an archive. A backup asks for a file to save, a restore for one
// to open, and an empty result from the choice functions leaves the box as it was.
void frmArdel::onZipLabel() {
    if (operation_ != kBackup && operation_ != kRestore) return;
    const QString chosen =
        operation_ == kBackup ? saveDialog(this, zipFilter()) : openDialog(this, zipFilter());
    const QString zip = operation_ == kBackup ? BackupZipChoice(chosen) : RestoreZipChoice(chosen);
    if (zip.isEmpty()) return;
    txtZIPFile_->setText(QDir::toNativeSeparators(zip));
    Refresh();
}

// Only a restore takes a destination folder; the folder dialog is titled with the label's caption.
void frmArdel::onPathLabel() {
    if (operation_ != kRestore) return;
    // A cancelled choice empties the box.
    txtPath_->setText(QDir::toNativeSeparators(folderDialog(this, label("lblPath")->text())));
    Refresh();
}

// A negative fraction shows only the running guide; 0.437 appends " 44 %". The label is rewritten
// only when its text changes.
void frmArdel::showProgress(double fraction) {
    QString text = GuideRunning();
    if (fraction >= 0) text += QStringLiteral(" %1 %").arg(qRound(fraction * 100));
    if (lblAssistente_->text() != text) lblAssistente_->setText(text);
    // The window keeps painting; its controls are disabled, and input waits for the end.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Paths are read back from the boxes with '/' separators; the archive and folder boxes are
// trimmed. Any value other than kBackup or kRestore runs the compaction.
OperationResult frmArdel::run(int chosen) {
    const QString database = QDir::fromNativeSeparators(txtMDBFile_->text());
    const QString password = frame::folders().databasePassword;
    auto progress = [this](double f) { showProgress(f); };
    switch (chosen) {
        case kBackup:
            return Backup(database,
                          BackupZipChoice(QDir::fromNativeSeparators(txtZIPFile_->text().trimmed())),
                          password, fullBackup() ? frame::folders().userData : QString(), progress);
        case kRestore:
            return Restore(QDir::fromNativeSeparators(txtZIPFile_->text().trimmed()),
                           QDir::fromNativeSeparators(txtPath_->text().trimmed()), password,
                           RestoreUserFolder(QDir::fromNativeSeparators(txtPath_->text().trimmed()), database,
                                             frame::folders().userData),
                           progress);
        default:
            return RepairAndCompact(database, password, progress);
    }
}

// The guard matters because Enter reaches this method through previewKey even when the button is
// disabled.
void frmArdel::cmdInizio() {
    if (!button("cmdInizio")->isEnabled()) return;
    if (operation_ == kRestore) {
        // Replacing a catalogue is asked first, naming it.
        const QStringList replaced =
            CataloguesReplacedBy(QDir::fromNativeSeparators(txtZIPFile_->text().trimmed()),
                                 QDir::fromNativeSeparators(txtPath_->text().trimmed()));
        // One question is asked per replaced catalogue, and a No to any of them stops before
        // anything runs; an empty list asks nothing.
        for (const QString& catalogue : replaced)
            if (!confirmBox(
                    kToolTitle,
                    ArdelText("cnfRipristina",
                              QStringLiteral("The catalogue %1 will be replaced by the one in the archive; "
                                             "the one you have now is kept beside it under a dated name. "
                                             "Do you want to continue?"))
                        .arg(QDir::toNativeSeparators(catalogue))))
                return;
    }
    // The operation is saved before the switch to kRunning, which overwrites operation_, disables
    // the controls and makes previewKey swallow keys.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int chosen = operation_;
    setOperation(kRunning);
    showProgress(-1);
    const OperationResult result = run(chosen);
    QApplication::restoreOverrideCursor();
    // On success the notes follow the success text, separated by blank lines.
    if (result.ok) {
        QStringList text{Succeeded()};
        text << result.notes;
        messageBox(QMessageBox::Information, kToolTitle, text.join(QStringLiteral("\n\n")));
        operation_ = kIdle;
    } else {
        // A file held by another program gets its own plain message, and any other error shows its
        // number and description; the failure box follows in both cases.
        if (result.openElsewhere())
            messageBox(QMessageBox::NoIcon, kToolTitle, OpenElsewhere());
        else
            messageBox(QMessageBox::Critical, ErrorTitle(),
                       ErrorNumber(result.number) + QLatin1Char('\n') + result.description);
        messageBox(QMessageBox::Critical, FailedTitle(), Failed());
        operation_ = chosen;  // the user may correct the paths and start again
    }
    Refresh();
}

// While an operation runs, every key is reported as handled, so Escape cannot end the tool
// mid-run. Enter goes to Start, whose own guard decides, and any other key returns false.
bool frmArdel::previewKey(QKeyEvent* event) {
    if (operation_ == kRunning) return true;
    switch (event->key()) {
        case Qt::Key_Escape:
            emit endRequested();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            cmdInizio();
            return true;
        default:
            return false;
    }
}

}  // namespace maint
