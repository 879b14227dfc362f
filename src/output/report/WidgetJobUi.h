#pragma once
// The print job's windows: the options dialog (frmPrintOptions), a progress box with Cancel, the
// preview (frmPreview) and the message boxes. PrintCommands.h gives one to the engine.

#include <QElapsedTimer>
#include <QPointer>
#include <memory>

#include "JobUi.h"

class QProgressDialog;

namespace report {

class WidgetJobUi : public JobUi {
public:
    WidgetJobUi();
    ~WidgetJobUi() override;
    bool askOptions(QWidget* owner, const QString& text, PrintOptions& options) override;
    void openProgress(QWidget* owner, const QString& title) override;
    void setProgress(const QString& text, int percent) override;
    bool cancelRequested() override;
    void closeProgress() override;
    void showPreview(QWidget* owner, const QString& title,
                     std::shared_ptr<PreviewDocument> document) override;
    void showProjectError(QWidget* owner, const QString& detail) override;
    void showOutputError(QWidget* owner, const QString& detail) override;
    void showError(QWidget* owner, const QString& message) override;
    void showNoPrinter(QWidget* owner) override;

private:
    void createProgress();

    QPointer<QWidget> progressOwner_;
    QString progressTitle_;  // null while no job runs
    std::unique_ptr<QProgressDialog> progress_;
    QElapsedTimer sinceEvents_;
    bool cancelled_ = false;
};

// The message boxes, with the critical-stop icon and the application's title.
void ShowNoPrinterMessage(QWidget* owner);
void ShowOutputError(QWidget* owner, const QString& detail);

}  // namespace report
