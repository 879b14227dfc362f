/*
 * Runs the import-export window, which passes the typed folder, with the catalogue database and
 * its password from frame::folders(), to the CSV store functions. sbExport writes the catalogue to
 * that folder, and sbImport reads the folder's files back as new cards after the user confirms.
 * Both first check the folder box through folderGiven. Each shows its outcome both in lblEsito_
 * and in a message box, and a store::DbError becomes an action-error message instead. Captions and
 * messages come from the IMPORTEXPORT section of the language file, with the built-in English used
 * where a key is missing or blank.
 */
#include "frmImportExport.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "CommandButton.h"
#include "ImportProgress.h"
#include "frame/Dialogs.h"
#include "frame/Folders.h"
#include "frame/Ini.h"
#include "frame/Language.h"
#include "store/CatalogueCsv.h"
#include "store/DbError.h"
#include "ui/BrowseButton.h"
#include "ui/Chrome.h"
#include "ui/Icons.h"
#include "ui/MsgDialogs.h"
#include "ui/Theme.h"

namespace users {

namespace {

// "3 cards", "1 element": the two counts of an import or export in the user's language.
std::pair<QString, QString> countsText(qlonglong cards, qlonglong elements) {
    // Each count goes to frame::CountText with its language-file key and its built-in singular and
    // plural forms. The pair fills the two count placeholders of the export and import messages,
    // so a total of 3 cards and 1 element reads "3 cards" and "1 element".
    return {frame::CountText("IMPORTEXPORT", "cntSchede", cards, QStringLiteral("%1 card"),
                             QStringLiteral("%1 cards")),
            frame::CountText("IMPORTEXPORT", "cntElementi", elements, QStringLiteral("%1 element"),
                             QStringLiteral("%1 elements"))};
}
// For example, 25 invalid rows show the first 20 rows, then one line "» … (5)".
constexpr int kShownProblems = 20;  // a report longer than this ends with a count of the rest
}  // namespace

// The controls sit at fixed pixel positions on a 400 by 192 skinned window. The connects below
// find the command buttons again by their object names through button(), so those names must match
// the ones given to MakeCommandButton.
frmImportExport::frmImportExport(QWidget* parent)
    : ui::SkinnedWindow("frmImportExport", QSize(400, 192), parent) {
    setWindowTitle(QStringLiteral("Import-Export"));
    ui::MakeTitleLabel(this, QStringLiteral("Import-Export"), QRect(4, 4, 392, 13));
    QLabel* guide =
        ui::MakeLabel(this, "lblGuida",
                      QStringLiteral("Export writes the cards and elements of your catalogue to the "
                                     "files tblSchede.csv and tblElementi.csv of a folder; import adds "
                                     "the cards of such files as new cards."),
                      {12, 28});
    guide->setWordWrap(true);
    guide->setGeometry(12, 28, 376, 42);
    lblCartella_ = ui::MakeLabel(this, "lblCartella", QStringLiteral("Folder of the CSV files"), {12, 76});
    lblCartella_->setFont(ui::SkinFont(true));
    // The folder caption is drawn bold, underlined and white, like a link, and it is handed to
    // AddBrowseButton together with the box, so both reach chooseFolder.
    QFont link = lblCartella_->font();
    link.setUnderline(true);
    lblCartella_->setFont(link);
    lblCartella_->setStyleSheet("color: white; background: transparent;");
    lblCartella_->adjustSize();
    lblCartella_->setProperty("linkCursor", true);
    txtCartella_ = ui::MakeTextBox(this, "txtCartella", QRect(20, 96, 360, 13), 0, QRect(12, 92, 376, 21));
    // The path is limited to 255 characters.
    txtCartella_->setMaxLength(255);
    ui::AddBrowseButton(
        txtCartella_, [this] { chooseFolder(); }, lblCartella_);
    lblEsito_ = ui::MakeLabel(this, "lblEsito", QString(), {12, 120});
    lblEsito_->setWordWrap(true);
    lblEsito_->setGeometry(12, 120, 376, 30);
    MakeCommandButton(this, "cmdEsporta", QStringLiteral("Esporta"), QRect(12, 158, 88, 25));
    MakeCommandButton(this, "cmdImporta", QStringLiteral("Importa"), QRect(104, 158, 88, 25));
    // Collections of other catalogue programs (Tellico, GCstar) have a window of their own.
    MakeCommandButton(this, "cmdAltriProgrammi", QStringLiteral("Tellico, GCstar..."),
                      QRect(196, 158, 110, 25));
    MakeCommandButton(this, "cmdChiudi", QStringLiteral("Chiudi"), QRect(310, 158, 78, 25));
    connect(button("cmdAltriProgrammi"), &QPushButton::clicked, this,
            [this] { emit otherProgramsRequested(); });
    connect(button("cmdEsporta"), &QPushButton::clicked, this, [this] { sbExport(); });
    connect(button("cmdImporta"), &QPushButton::clicked, this, [this] { sbImport(); });
    connect(button("cmdChiudi"), &QPushButton::clicked, this, [this] { ui::sbCloseForm(this); });
    // The member is public, so a test can replace the real folder dialog with a function that
    // returns a fixed path.
    folderDialog = [](QWidget* w, const QString& title) { return frame::BrowseFolder(w, title); };
}

QPushButton* frmImportExport::button(const char* name) const {
    return findChild<QPushButton*>(QLatin1String(name));
}

// An empty lookup result, whether the key is absent or its value is blank, falls back to the
// built-in text. For example, with no "msgScritte" entry, the English export message is used.
QString frmImportExport::text(const char* key, const QString& builtIn) const {
    const QString t = frame::GetINI("IMPORTEXPORT", key, QString(), frame::folders().languageFile);
    return t.isEmpty() ? builtIn : t;
}

void frmImportExport::sbInit() {
    frame::sbLoadCaptions(this, "IMPORTEXPORT", QString());
    lblCartella_->adjustSize();
    // The window title follows the loaded caption of lblFrmTitle, so it changes with the language
    // file.
    setWindowTitle(findChild<QLabel*>("lblFrmTitle")->text());
    ui::sbPaintSkin(this);
    ui::sbSetIcons(this);
    ui::CenterOnActiveWindow(this);
}

// A box holding only spaces counts as empty. The error report names the field by its shown
// caption, which may come from the language file.
bool frmImportExport::folderGiven() {
    if (!txtCartella_->text().trimmed().isEmpty()) return true;
    frame::ValidationReport report;
    report.Omitted(lblCartella_->text());
    ui::MsgError(frame::errImmissione, report.Text());
    return false;
}

bool frmImportExport::sbExport() {
    if (!folderGiven()) return false;
    // The trimmed path is passed on with '/' separators, while the outcome message shows it with
    // the platform's native separators.
    const QString folder = QDir::fromNativeSeparators(txtCartella_->text().trimmed());
    try {
        // The wait cursor is restored on both the success path and the DbError path, before any
        // message box opens.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const store::CsvCounts n = store::ExportCatalogueCsv(frame::folders().catalogueDatabase,
                                                             frame::folders().databasePassword, folder);
        QApplication::restoreOverrideCursor();
        const QString done =
            text("msgScritte", QStringLiteral("%1 and %2 written to %3."))
                .arg(countsText(n.cards, n.elements).first, countsText(n.cards, n.elements).second,
                     QDir::toNativeSeparators(folder));
        lblEsito_->setText(done);
        // The same text stays in lblEsito_ after the message box is closed.
        ui::MsgInfo(done, QString());
        return true;
    } catch (const store::DbError& e) {
        QApplication::restoreOverrideCursor();
        ui::ShowActionError(this, e.number(), e.description());
        return false;
    }
}

bool frmImportExport::sbImport() {
    if (!folderGiven()) return false;
    const QString confirm =
        text("cnfImporta", QStringLiteral("The cards of the CSV files will be added to your "
                                          "catalogue as new cards. Do you want to continue?"));
    // Any answer other than OK returns before the files or the catalogue are touched.
    if (ui::MsgConfirm(confirm) != ui::cMsgRetValue::kOK) return false;
    const QString folder = QDir::fromNativeSeparators(txtCartella_->text().trimmed());
    try {
        // The rows are read and written a batch at a time; between batches the window paints and the
        // progress window's Cancel is heard (it undoes the whole import).
        ImportProgress progress(this, text("msgImportazione", QStringLiteral("Importing the CSV files...")),
                                text("cmdAnnulla", QStringLiteral("Cancel")), progressDelayMs);
        const store::CsvImport r = store::ImportCatalogueCsv(
            frame::folders().catalogueDatabase, frame::folders().databasePassword, folder,
            [&progress](qint64 done, qint64 total) { return progress.report(done, total); });
        // finish runs before any message box below, whatever the outcome of the import.
        progress.finish();
        // A cancelled import returns false without emitting imported, so the browser does not
        // reload.
        if (r.cancelled) {
            const QString undone = text("msgImportazioneAnnullata",
                                        QStringLiteral("The import was cancelled: nothing was added."));
            lblEsito_->setText(undone);
            ui::MsgInfo(undone, QString());
            return false;
        }
        // problemCount can exceed the number of entries in problems, so the loop is bounded by
        // both. For example, 3 problems give three lines and no count line. Any problem at all
        // means no cards were added, and the lines are joined with CRLF.
        if (r.problemCount > 0) {
            QStringList lines;
            for (int i = 0; i < r.problems.size() && i < kShownProblems; ++i)
                lines << "» " + r.problems[i].text();
            if (r.problemCount > kShownProblems)
                lines << QStringLiteral("» … (%1)").arg(r.problemCount - kShownProblems);
            // The label is cleared so an earlier success message does not remain beside the error.
            lblEsito_->clear();
            ui::MsgError(
                text("errImportazione", QStringLiteral("Nothing was imported: these rows are not valid.")),
                lines.join("\r\n"));
            return false;
        }
        const auto counts = countsText(r.counts.cards, r.counts.elements);
        const QString done =
            text("msgImportate", QStringLiteral("Imported: %1 and %2.")).arg(counts.first, counts.second);
        lblEsito_->setText(done);
        // imported is emitted only on this path, before the information box, so the browser can
        // reload while the message is shown.
        emit imported();
        ui::MsgInfo(done, QString());
        return true;
    } catch (const store::DbError& e) {
        // Unlike export, no cursor needs restoring here. The method returns false and imported is
        // not emitted.
        ui::ShowActionError(this, e.number(), e.description());
        return false;
    }
}

// Escape closes the window and is reported as handled. Every other key returns false so it is
// handled as usual.
bool frmImportExport::previewKey(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        ui::sbCloseForm(this);
        return true;
    }
    return false;
}

void frmImportExport::chooseFolder() {
    const QString folder = folderDialog(this, lblCartella_->text());
    // A cancelled dialog returns an empty string and leaves the box as it was.
    if (!folder.isEmpty()) txtCartella_->setText(QDir::toNativeSeparators(folder));
}

}  // namespace users
