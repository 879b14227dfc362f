#pragma once
// The maintenance tool's window: backup, restore and compaction of the logged-in user's catalogue.
//
// Wiring (the tool's entry point, after the login):
//     auto* w = new maint::frmArdel;
//     QObject::connect(w, &maint::frmArdel::endRequested, qApp, [] { QCoreApplication::exit(0); });
//     w->sbInit();   // captions of section MANUTENZIONE, chrome, the user's database path, state 0
//     w->show();
// Fine, Escape and a close request from the window manager emit endRequested (not while an
// operation runs). The operations themselves are plain functions (Operations.h); the window runs
// them on the user-interface thread and keeps painting through their progress reports.
// Dialogs and message boxes go through replaceable functions, so tests drive the window without
// modal loops.

#include <QMessageBox>
#include <functional>

#include "ArdelState.h"
#include "Operations.h"
#include "ui/SkinnedWindow.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace maint {

class frmArdel : public ui::SkinnedWindow {
    Q_OBJECT
public:
    explicit frmArdel(QWidget* parent = nullptr);

    int Operation() const { return operation_; }
    void setOperation(int operation);
    void sbInit();
    // Applies the refresh table to the controls for the current Operation.
    void Refresh();

    // The commands, as their buttons and labels run them.
    void cmdInizio();
    void onZipLabel();
    void onPathLabel();

    // Replaceable for tests: the save-file dialog of a backup and the open-file dialog of a restore
    // (filter in "|" form), the folder choice (title), the platform's message box (icon, title, text)
    // and its yes-or-no question (title, text; true for yes).
    std::function<QString(QWidget*, const QString& filter)> saveDialog;
    std::function<QString(QWidget*, const QString& filter)> openDialog;
    std::function<bool(const QString& title, const QString& text)> confirmBox;
    std::function<QString(QWidget*, const QString& title)> folderDialog;
    std::function<void(QMessageBox::Icon, const QString& title, const QString& text)> messageBox;

    QPushButton* button(const char* name) const;
    QLineEdit* txtMDBFile() const { return txtMDBFile_; }
    QLineEdit* txtZIPFile() const { return txtZIPFile_; }
    QLineEdit* txtPath() const { return txtPath_; }
    QLabel* lblAssistente() const { return lblAssistente_; }
    // The backup takes the user's folder too (pictures, sounds, films, labels, reports, settings).
    QCheckBox* chkCompleto() const { return chkCompleto_; }
    bool fullBackup() const;
    QLabel* label(const char* name) const;

signals:
    // Fine, Escape or a close request: the tool ends.
    void endRequested();

protected:
    bool previewKey(QKeyEvent* event) override;

private:
    void buildLayout();  // frmArdelLayout.cpp
    void showProgress(double fraction);
    OperationResult run(int chosen);

    int operation_ = kIdle;
    QLineEdit* txtMDBFile_ = nullptr;
    QLineEdit* txtZIPFile_ = nullptr;
    QLineEdit* txtPath_ = nullptr;
    QLabel* lblAssistente_ = nullptr;
    QCheckBox* chkCompleto_ = nullptr;
};

}  // namespace maint
