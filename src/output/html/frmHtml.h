#pragma once
// The HTML export window frmHtml: the user picks a template (its preview shows beside the list) and
// a destination folder; OK exports the card shown in the card window.
//
// How the application uses it (the card window's htmlRequested signal):
//     auto* w = new output::html::frmHtml(cardWindow);
//     w->setAttribute(Qt::WA_DeleteOnClose);
//     w->setExporter([cardWindow](const QString& templatePath, const QString& destination) {
//         return output::html::sbHTMLExport(templatePath, destination, <the card's page data>);
//     });
//     w->sbInit();
//     w->exec();
// The window is made afresh for every export and remembers nothing. OK checks the destination
// (required, not the template's own folder), hides the window, runs the exporter, closes the window
// and, when the export failed, shows why. Cancel, Escape and a close request from the window manager
// close it without exporting. With no template to choose, OK stays disabled.

#include <QString>
#include <functional>

#include "HtmlExport.h"
#include "ui/ImageButton.h"
#include "ui/SkinnedWindow.h"

class QLabel;
class QLineEdit;
class QListWidget;

namespace output::html {

class frmHtml : public ui::SkinnedWindow {
    Q_OBJECT
public:
    using Exporter = std::function<ExportResult(const QString& templatePath, const QString& destination)>;
    // Shows the folder choice with a title; returns the chosen folder ending in "/", or empty.
    using FolderChoice = std::function<QString(QWidget* owner, const QString& title)>;

    explicit frmHtml(QWidget* parent = nullptr);

    void sbInit();
    void setExporter(Exporter exporter) { exporter_ = std::move(exporter); }
    // Replaces the platform's folder choice (tests).
    void setFolderChoice(FolderChoice choice) { folderChoice_ = std::move(choice); }

    // The selected template's folder ending in "/", or empty when none is selected.
    QString selectedTemplatePath() const;

    // The commands, as their buttons and keys run them.
    void onOK();
    void onCancel();
    void chooseDestination();

    QListWidget* lvwLst() const { return lvwLst_; }
    ui::PictureBox* imgPreview() const { return imgPreview_; }
    QLabel* lblDestinazione() const { return lblDestinazione_; }
    QLineEdit* txtDestinazione() const { return txtDestinazione_; }
    ui::ImageButton* btnOK() const { return btnOK_; }
    ui::ImageButton* btnCancel() const { return btnCancel_; }

protected:
    bool previewKey(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void showPreview();
    QString caption() const;

    QLabel* lblFrmTitle_;
    QListWidget* lvwLst_;
    ui::PictureBox* imgPreview_;
    QLabel* lblDestinazione_;
    QLineEdit* txtDestinazione_;
    ui::ImageButton* btnOK_;
    ui::ImageButton* btnCancel_;
    Exporter exporter_;
    FolderChoice folderChoice_;
};

}  // namespace output::html
