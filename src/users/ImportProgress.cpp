#include "ImportProgress.h"

#include <QApplication>
#include <QProgressDialog>

#include "ui/ProgressBox.h"

namespace users {

namespace {
constexpr int kSteps = 1000;  // the bar's resolution, whatever the size of the files
}

ImportProgress::ImportProgress(QWidget* parent, const QString& label, const QString& cancel, int delayMs)
    : dialog_(std::make_unique<QProgressDialog>(label, cancel, 0, kSteps, parent)) {
    dialog_->setObjectName(QStringLiteral("frmImportProgress"));
    dialog_->setWindowTitle(label);
    dialog_->setWindowModality(Qt::WindowModal);
    dialog_->setMinimumDuration(delayMs);
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    ui::StyleProgressBox(dialog_.get());
    dialog_->setValue(0);
}

ImportProgress::~ImportProgress() = default;

bool ImportProgress::report(qint64 done, qint64 total) {
    const int step = total > 0 ? int(qBound(qint64(0), done * kSteps / total, qint64(kSteps))) : 0;
    dialog_->setValue(step);  // shows the window once the delay has passed
    // The windows paint meanwhile; what the user does reaches them only once the progress window (modal
    // to the import window) is up, so nothing else starts while the import runs.
    QApplication::processEvents(dialog_->isVisible() ? QEventLoop::AllEvents
                                                     : QEventLoop::ExcludeUserInputEvents);
    return !dialog_->wasCanceled();
}

void ImportProgress::finish() {
    dialog_->hide();
}

}  // namespace users
