/*
 * Builds the HTML export window: a template list, a preview picture, a read-only destination box
 * with a browse button, and OK and Cancel. sbInit fills the list from the templates folder and
 * selects a template. Every change of the list's current row or selection runs showPreview, which
 * loads that template's preview.jpg and enables OK only while a template is selected. The
 * destination comes from chooseDestination, which asks the replaceable folderChoice_. onOK checks
 * the destination, hides the window, runs exporter_, closes the window and hands the result to
 * ShowExportFailure with the caption it read before closing.
 */
#include "frmHtml.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "ExportFailure.h"
#include "frame/Dialogs.h"
#include "frame/Folders.h"
#include "frame/Language.h"
#include "frame/Paths.h"
#include "ui/BrowseButton.h"
#include "ui/Chrome.h"
#include "ui/Hover.h"
#include "ui/Icons.h"
#include "ui/MsgDialogs.h"
#include "ui/Theme.h"

namespace output::html {

namespace {

// The same folder, however the two texts spell it.
bool SameFolder(const QString& a, const QString& b) {
    // Equal texts need no disk access; otherwise both paths are resolved, so "C:/T/" and "C:/T"
    // count as the same folder when it exists.
    if (a == b) return true;
    const QString ca = QFileInfo(a).canonicalFilePath(), cb = QFileInfo(b).canonicalFilePath();
    // canonicalFilePath is empty for a path that does not exist, so two missing folders never
    // match unless their texts are equal.
    return !ca.isEmpty() && ca == cb;
}

}  // namespace

frmHtml::frmHtml(QWidget* parent) : ui::SkinnedWindow("frmHtml", QSize(428, 290), parent) {
    lblFrmTitle_ = ui::MakeTitleLabel(this, QStringLiteral("HTML"), QRect(4, 4, 420, 13));
    lvwLst_ = new QListWidget(this);
    lvwLst_->setObjectName("lvwLst");
    lvwLst_->setGeometry(12, 32, 170, 165);
    lvwLst_->setFont(ui::SkinFont());
    lvwLst_->setFrameShape(QFrame::NoFrame);
    lvwLst_->setStyleSheet(
        "QListWidget { background: black; color: rgb(128, 255, 128); border: 1px solid rgb(160, 160, 160); }"
        "QListWidget::item:selected { background: rgb(64, 128, 64); color: white; }");
    imgPreview_ = new ui::PictureBox(this, ui::PictureBox::Fit::Stretch);
    imgPreview_->setObjectName("imgPreview");
    imgPreview_->setGeometry(194, 32, 220, 165);

    lblDestinazione_ =
        ui::MakeLabel(this, "lblDestinazione", QStringLiteral("Destination folder"), QPoint(12, 207));
    // The label works as a link: eventFilter catches its presses and opens the folder choice.
    lblDestinazione_->setProperty("linkCursor", true);
    lblDestinazione_->installEventFilter(this);
    txtDestinazione_ =
        ui::MakeTextBox(this, "txtDestinazione", QRect(20, 229, 388, 15), 0, QRect(12, 225, 404, 23));
    // The destination is filled from the folder choice, not typed.
    txtDestinazione_->setReadOnly(true);
    ui::AddBrowseButton(txtDestinazione_, [this] { chooseDestination(); });

    btnOK_ = new ui::ImageButton(this, "OK", "ok", QRect(150, 260, 60, 21));
    btnCancel_ = new ui::ImageButton(this, "Cancel", "cancel21", QRect(218, 260, 60, 21));
    connect(btnOK_, &ui::ImageButton::pressed, this, &frmHtml::onOK);
    connect(btnCancel_, &ui::ImageButton::pressed, this, &frmHtml::onCancel);
    // Both signals are connected: the current row can change without the selection changing, and
    // the reverse, and selectedTemplatePath needs the current item to be selected.
    connect(lvwLst_, &QListWidget::currentRowChanged, this, [this] { showPreview(); });
    connect(lvwLst_, &QListWidget::itemSelectionChanged, this, [this] { showPreview(); });
    // The platform's folder dialog by default; setFolderChoice replaces it.
    folderChoice_ = [](QWidget* owner, const QString& title) { return frame::BrowseFolder(owner, title); };
    // OK stays off until showPreview finds a selected template.
    btnOK_->setEnabled(false);
}

void frmHtml::sbInit() {
    frame::sbLoadCaptions(this, "HTML", QString());
    frame::sbLoadToolTips(this, "BTNHTML", QString());
    lblDestinazione_->adjustSize();
    ui::sbPaintSkin(this);
    ui::sbSetIcons(this);
    lvwLst_->clear();
    lvwLst_->addItems(TemplateNames(frame::folders().templates));
    // Page Up on the focused list selects its first template, which shows that template's preview.
    lvwLst_->setFocus();
    QKeyEvent pageUp(QEvent::KeyPress, Qt::Key_PageUp, Qt::NoModifier);
    QApplication::sendEvent(lvwLst_, &pageUp);
    // If the Page Up left no current row, row 0 is set directly; an empty list keeps no row.
    if (lvwLst_->count() > 0 && lvwLst_->currentRow() < 0) lvwLst_->setCurrentRow(0);
    // Called directly as well, because an empty list sends no signal: the picture is cleared and
    // OK stays disabled.
    showPreview();
}

QString frmHtml::caption() const {
    return lblFrmTitle_->text();
}

QString frmHtml::selectedTemplatePath() const {
    const QListWidgetItem* item = lvwLst_->currentItem();
    // A current item that is not selected counts as none.
    if (!item || !item->isSelected()) return {};
    // The trailing "/" lets showPreview append "preview.jpg" directly; SameFolder compares this
    // path with the destination.
    return frame::JoinPath(frame::folders().templates, item->text()) + QLatin1Char('/');
}

void frmHtml::showPreview() {
    const QString folder = selectedTemplatePath();
    if (folder.isEmpty())
        imgPreview_->clearPicture();
    else
        ui::sbLoadPicture(imgPreview_, folder + QStringLiteral("preview.jpg"));
    btnOK_->setEnabled(!folder.isEmpty());
    ui::RefreshButtons(this);
}

void frmHtml::chooseDestination() {
    // The label's text titles the dialog. A cancelled dialog or an empty folderChoice_ gives an
    // empty text, which leaves the destination as it was.
    const QString folder = folderChoice_ ? folderChoice_(this, lblDestinazione_->text()) : QString();
    if (!folder.isEmpty()) txtDestinazione_->setText(frame::WithTrailingSlash(folder));
}

void frmHtml::onOK() {
    const QString templatePath = selectedTemplatePath();
    // Keys reach onOK through previewKey even while OK is disabled, so a missing template is
    // checked here as well.
    if (templatePath.isEmpty()) return;
    const QString destination = txtDestinazione_->text();
    if (destination.isEmpty()) {
        frame::ValidationReport report;
        // The report names the destination label as the field that was left out.
        report.Add(lblDestinazione_, frame::errOmesso);
        ui::MsgError(frame::ValidationReport::Headline(), report.Text());
        return;
    }
    // Exporting into the template's own folder is refused, however the two paths are spelled.
    if (SameFolder(destination, templatePath)) {
        ui::MsgError(frame::errOrigDest, caption());
        return;
    }
    // The caption is read now: with WA_DeleteOnClose, as the header's usage sets it, sbCloseForm
    // can destroy the window before the failure is shown.
    const QString windowCaption = caption();
    hide();
    // Without an exporter, a default ExportResult is passed on.
    const ExportResult result = exporter_ ? exporter_(templatePath, destination) : ExportResult{};
    ui::sbCloseForm(this);
    ShowExportFailure(result, windowCaption);
}

void frmHtml::onCancel() {
    ui::sbCloseForm(this);
}

bool frmHtml::previewKey(QKeyEvent* event) {
    return ui::OkCancelKey(
        event, [this] { onOK(); }, [this] { onCancel(); });
}

bool frmHtml::eventFilter(QObject* watched, QEvent* event) {
    // The destination label opens the folder choice at a press of any mouse button.
    if (watched == lblDestinazione_ && event->type() == QEvent::MouseButtonPress) {
        chooseDestination();
        return true;
    }
    return ui::SkinnedWindow::eventFilter(watched, event);
}

void frmHtml::closeEvent(QCloseEvent* event) {
    // A close request from the window manager is Cancel: the window goes and nothing is exported.
    ui::ForgetHovered(this);
    reject();
    event->accept();
}

}  // namespace output::html
