#include "WidgetJobUi.h"

#include <QApplication>
#include <QProgressDialog>

#include "PrintRoutines.h"
#include "frame/Folders.h"
#include "frame/Ini.h"
#include "frmPreview.h"
#include "frmPrintOptions.h"
#include "ui/MsgDialogs.h"
#include "ui/ProgressBox.h"

namespace report {

namespace {

// Pending events are handled this often while a job runs: the windows repaint and Cancel is heard,
// without slowing a long run down.
constexpr int kEventsEveryMs = 50;
// A job shorter than this shows no progress box at all.
constexpr int kProgressDelayMs = 400;

QString LanguageText(const char* section, const char* key, const QString& fallback) {
    return frame::GetINI(QLatin1String(section), QLatin1String(key), fallback, frame::folders().languageFile);
}

// The skinned error dialog: the headline, and the detail under it.
void Critical(QWidget*, const QString& text, const QString& detail = QString()) {
    ui::MsgError(text, detail);
}

}  // namespace

void ShowNoPrinterMessage(QWidget* owner) {
    Critical(owner, NoPrinterMessage());
}

void ShowOutputError(QWidget* owner, const QString& detail) {
    Critical(owner,
             LanguageText("PRINTOPTIONS", "msgOutput", QStringLiteral("The pages could not be written.")),
             detail);
}

WidgetJobUi::WidgetJobUi() = default;
WidgetJobUi::~WidgetJobUi() = default;

bool WidgetJobUi::askOptions(QWidget* owner, const QString& text, PrintOptions& options) {
    frmPrintOptions dialog(owner);
    dialog.sbInit(options, text);
    const bool ok = dialog.exec() == QDialog::Accepted;
    if (ok) options = dialog.options();
    return ok;
}

void WidgetJobUi::openProgress(QWidget* owner, const QString& title) {
    // The box itself appears with the first progress, after the options dialog.
    cancelled_ = false;
    progressOwner_ = owner;
    progressTitle_ = title;
    sinceEvents_.start();
}

void WidgetJobUi::createProgress() {
    QWidget* owner = progressOwner_;
    const QString title = progressTitle_;
    progressOwner_ = nullptr;
    progressTitle_.clear();
    progress_ = std::make_unique<QProgressDialog>(owner);
    progress_->setObjectName("frmPrintProgress");
    progress_->setWindowTitle(LanguageText("PRINTPROGRESS", "lblFrmTitle", title));
    progress_->setWindowModality(Qt::ApplicationModal);
    progress_->setCancelButtonText(LanguageText("PRINTPROGRESS", "cmdAnnulla", QStringLiteral("Cancel")));
    progress_->setRange(0, 100);
    progress_->setMinimumDuration(kProgressDelayMs);
    progress_->setAutoClose(false);
    progress_->setAutoReset(false);
    progress_->setMinimumWidth(360);
    ui::StyleProgressBox(progress_.get());
    // The window manager's close button cancels, like the Cancel button.
    QObject::connect(progress_.get(), &QProgressDialog::canceled, [this] { cancelled_ = true; });
    progress_->setValue(0);
    sinceEvents_.restart();
}

void WidgetJobUi::setProgress(const QString& text, int percent) {
    const bool made = !progress_ && !progressTitle_.isNull();
    if (made) createProgress();
    if (!progress_) return;
    // The box's first text comes with it; later ones only every so often.
    if (!made && sinceEvents_.elapsed() < kEventsEveryMs && percent < 100) return;
    QString shown = text;
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    progress_->setLabelText(shown.trimmed());
    progress_->setValue(percent);  // a modal progress box handles pending events here
    sinceEvents_.restart();
}

bool WidgetJobUi::cancelRequested() {
    if (progress_ && sinceEvents_.elapsed() >= kEventsEveryMs) {
        QCoreApplication::processEvents();
        sinceEvents_.restart();
    }
    return cancelled_ || (progress_ && progress_->wasCanceled());
}

void WidgetJobUi::closeProgress() {
    progressOwner_ = nullptr;
    progressTitle_ = QString();
    if (!progress_) return;
    progress_->hide();
    progress_.reset();
}

void WidgetJobUi::showPreview(QWidget* owner, const QString& title,
                              std::shared_ptr<PreviewDocument> document) {
    frmPreview preview(owner);
    preview.sbInit(std::move(document), title);
    preview.exec();
}

void WidgetJobUi::showProjectError(QWidget* owner, const QString& detail) {
    Critical(owner,
             LanguageText("PRINTOPTIONS", "msgProject", QStringLiteral("The report project cannot be read.")),
             detail);
}

void WidgetJobUi::showOutputError(QWidget* owner, const QString& detail) {
    ShowOutputError(owner, detail);
}

void WidgetJobUi::showError(QWidget* owner, const QString& message) {
    Critical(owner, message);
}

void WidgetJobUi::showNoPrinter(QWidget* owner) {
    ShowNoPrinterMessage(owner);
}

}  // namespace report
