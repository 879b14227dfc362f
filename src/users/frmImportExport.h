#pragma once
// The import-export window: the logged-in user's catalogue written to a folder of CSV files, and
// such a folder read back as new cards (store/CatalogueCsv.h does the work).
//
// How the application uses it (the settings window's importExportRequested):
//     users::frmImportExport window(parent);
//     QObject::connect(&window, &users::frmImportExport::imported, ...);  // the browser reloads
//     window.sbInit();   // captions of section IMPORTEXPORT
//     window.exec();     // modal; Chiudi, Escape and a close request close it
// The folder choice is replaceable for tests.

#include <functional>

#include "ui/SkinnedWindow.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace users {

class frmImportExport : public ui::SkinnedWindow {
    Q_OBJECT
public:
    explicit frmImportExport(QWidget* parent = nullptr);

    void sbInit();
    // Export: the catalogue into the folder's CSV files. Returns whether it wrote them.
    bool sbExport();
    // Import: after the confirmation, the folder's CSV files as new cards. Returns whether it wrote.
    bool sbImport();

    std::function<QString(QWidget*, const QString& title)> folderDialog;
    // How long an import runs before its progress window shows.
    int progressDelayMs = 400;

    QLineEdit* txtCartella() const { return txtCartella_; }
    QLabel* lblEsito() const { return lblEsito_; }
    QPushButton* button(const char* name) const;

signals:
    // Cards were added: the browser shows its list again.
    void imported();
    // The import of another program's collection was asked for (the application opens its window).
    void otherProgramsRequested();

protected:
    bool previewKey(QKeyEvent* event) override;

private:
    // The folder dialog, from the folder's caption or its browse button.
    void chooseFolder();
    QString text(const char* key, const QString& builtIn) const;
    bool folderGiven();

    QLabel* lblCartella_;
    QLineEdit* txtCartella_;
    QLabel* lblEsito_;
};

}  // namespace users
