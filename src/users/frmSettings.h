#pragma once
// The settings window: the five accounts, the automatic login, the CD lookup's server, account,
// local folder and submission offer, the hand-over to the maintenance tool and the import-export
// window.
//
// How the application uses it (the browser's settingsRequested):
//     users::frmSettings settings(browser);
//     QObject::connect(&settings, &users::frmSettings::importExportRequested, ...);  // opens frmImportExport
//     settings.sbInit();   // reads both configuration files again
//     settings.exec();     // modal; OK writes, Cancel/Escape/close write nothing
// btnBackup asks cnfArdel and on OK runs handOver: it starts the `ardel` program of the installation
// folder and ends the catalogue program at once (also when the tool cannot start). Tests replace
// handOver and the folder choice.

#include <functional>

#include "SettingsStore.h"
#include "ui/ImageButton.h"
#include "ui/SkinnedWindow.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace frame {
class cInpVal;
}

namespace users {

class frmSettings : public ui::SkinnedWindow {
    Q_OBJECT
public:
    explicit frmSettings(QWidget* parent = nullptr);

    void sbInit();
    // OK: checks, writes, tells the user to restart and closes; false (window open) when the check
    // failed.
    bool sbOK();
    void sbCancel();
    // The maintenance tool button: confirm, then hand over.
    void sbBackup();

    std::function<void()> handOver;
    std::function<QString(QWidget*, const QString& title)> folderDialog;

    QLineEdit* box(const QString& name) const;
    QCheckBox* check(const QString& name) const;
    QLabel* label(const QString& name) const;

    // Enables btnImportExport: the application has a window for importExportRequested.
    void setImportExportAvailable(bool available);

signals:
    void importExportRequested();

protected:
    bool previewKey(QKeyEvent* event) override;

private:
    // The folder dialog of the local CDDB folder, from its caption or its browse button.
    void chooseCddbFolder();
    void buildLayout();  // frmSettingsLayout.cpp
    void placeToolLabels();
    void fill(const SettingsValues& values);
    SettingsValues values() const;
};

// Starts the maintenance tool of the installation folder and ends this program at once.
void HandOverToArdel();

}  // namespace users
