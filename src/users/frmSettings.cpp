/*
 * Runs the settings window, which edits five account rows, the automatic login and the CD lookup
 * values. sbInit loads the captions, sizes the labels, attaches input validators and fills the
 * boxes from ReadSettings and FillCddbSettings. sbOK reads the boxes back into a SettingsValues,
 * checks them with CheckSettings and CheckCddbSettings, and writes both configuration files only
 * when the report is empty. fill and values are mirror images over the same object names, so the
 * names used in buildLayout must match both. handOver and folderDialog are public std::function
 * members with real defaults set in the constructor.
 */
#include "frmSettings.h"

#include <QCheckBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <cstdlib>

#include "CddbSettings.h"
#include "frame/Dialogs.h"
#include "frame/Folders.h"
#include "frame/Ini.h"
#include "frame/InputValidation.h"
#include "frame/Language.h"
#include "ui/Chrome.h"
#include "ui/Icons.h"
#include "ui/MsgDialogs.h"

namespace users {

frmSettings::frmSettings(QWidget* parent) : ui::SkinnedWindow("frmSettings", QSize(429, 370), parent) {
    setWindowTitle(QStringLiteral("Options"));
    // A password box takes its character from the style it is created with: "*" for every character.
    setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    buildLayout();
    AddCddbSettingsControls(this);
    // By default the backup button hands over through HandOverToArdel.
    handOver = HandOverToArdel;
    folderDialog = [](QWidget* w, const QString& title) { return frame::BrowseFolder(w, title); };
}

// All three lookups go by object name and return null for an unknown name. The callers below use
// the result at once, so every name must exist in buildLayout.
QLineEdit* frmSettings::box(const QString& name) const {
    return findChild<QLineEdit*>(name);
}

QCheckBox* frmSettings::check(const QString& name) const {
    return findChild<QCheckBox*>(name);
}

QLabel* frmSettings::label(const QString& name) const {
    return findChild<QLabel*>(name);
}

void frmSettings::sbInit() {
    frame::sbLoadCaptions(this, "SETTINGS", QString());
    // The title keeps its fixed rectangle. Word-wrapped labels, which are the tool labels after
    // placeToolLabels has run once in buildLayout, are sized by placeToolLabels instead of
    // adjustSize.
    for (QLabel* l : findChildren<QLabel*>())
        if (l->objectName() != "lblFrmTitle" && !l->wordWrap()) l->adjustSize();
    // Runs again after the captions change, so headings of a new length wrap and the grey lines
    // below them move.
    placeToolLabels();
    for (QCheckBox* c : findChildren<QCheckBox*>()) c->adjustSize();
    setWindowTitle(label("lblFrmTitle")->text());
    ui::sbPaintSkin(this);
    ui::sbSetIcons(this);
    // Validators in the order of the boxes: accounts 1 to 5, the automatic login, the CD lookup.
    auto attach = [this](const QString& name, int length, int mode, const QString& mask) {
        auto* v = new frame::cInpVal(this);
        v->Init(box(name), length, mode, mask);
    };
    // Each pass attaches three validators, for example txtUsr3, txtPwd3 and txtCnf3 for n = 3:
    // fifteen in all for the account grid.
    for (int n = 1; n <= 5; ++n)
        for (const char* kind : {"txtUsr", "txtPwd", "txtCnf"})
            attach(kind + QString::number(n), 10, frame::kInputMask, "ALNU2");
    attach("txtAccUsername", 10, frame::kInputMask, "ALNU2");
    attach("txtAccPassword", 10, frame::kInputMask, "ALNU2");
    attach("txtCDDBServer", 50, frame::kInputServer, QString());
    attach("txtCDDBAccount", 50, frame::kInputEmail, QString());
    box("txtCDDBFolder")->setMaxLength(255);
    // The boxes are filled only after their validators are attached.
    fill(ReadSettings(frame::folders().userFile(), frame::folders().userConfig));
    FillCddbSettings(this, frame::folders().userConfig);
    ui::RefreshButtons(this);
    ui::CenterOnActiveWindow(this);
}

void frmSettings::fill(const SettingsValues& v) {
    for (int n = 1; n <= 5; ++n) {
        // Row n maps to array index n - 1, so box 1 reads element 0.
        box(QStringLiteral("txtUsr%1").arg(n))->setText(v.usr[n - 1]);
        box(QStringLiteral("txtPwd%1").arg(n))->setText(v.pwd[n - 1]);
        box(QStringLiteral("txtCnf%1").arg(n))->setText(v.cnf[n - 1]);
    }
    check("chkAutoStart")->setChecked(v.autoStart);
    box("txtAccUsername")->setText(v.accUsername);
    box("txtAccPassword")->setText(v.accPassword);
    box("txtCDDBServer")->setText(v.cddbServer);
    box("txtCDDBAccount")->setText(v.cddbAccount);
    box("txtCDDBFolder")->setText(QDir::toNativeSeparators(v.cddbFolder));
    check("chkCDDBSubmit")->setChecked(v.cddbSubmit);
}

SettingsValues frmSettings::values() const {
    SettingsValues v;
    for (int n = 1; n <= 5; ++n) {
        v.usr[n - 1] = box(QStringLiteral("txtUsr%1").arg(n))->text();
        v.pwd[n - 1] = box(QStringLiteral("txtPwd%1").arg(n))->text();
        v.cnf[n - 1] = box(QStringLiteral("txtCnf%1").arg(n))->text();
    }
    v.autoStart = check("chkAutoStart")->isChecked();
    v.accUsername = box("txtAccUsername")->text();
    v.accPassword = box("txtAccPassword")->text();
    v.cddbServer = box("txtCDDBServer")->text();
    v.cddbAccount = box("txtCDDBAccount")->text();
    // Only the folder is trimmed. fill showed it with native separators, and it is read back as
    // typed.
    v.cddbFolder = box("txtCDDBFolder")->text().trimmed();
    v.cddbSubmit = check("chkCDDBSubmit")->isChecked();
    return v;
}

bool frmSettings::sbOK() {
    SettingsValues v = values();
    SettingsCaptions captions{label("lblUsername")->text(), label("lblPassword")->text(),
                              label("lblConferma")->text(), label("lblAccUsername")->text(),
                              label("lblAccPassword")->text()};
    // Each pair holds a MSGERROR key and a pointer to the captions member it may replace. A
    // non-empty language-file text overrides the default "differ" or "duplicate" reason.
    for (auto [key, reason] :
         {std::pair{"errDiverse", &captions.differ}, std::pair{"errDuplicato", &captions.duplicate}})
        if (const QString text = frame::GetINI("MSGERROR", key, QString(), frame::folders().languageFile);
            !text.isEmpty())
            *reason = text;
    frame::ValidationReport report = CheckSettings(v, captions);
    CheckCddbSettings(this, report);
    // An unticked automatic login empties its boxes at once, also when the check fails.
    box("txtAccUsername")->setText(v.accUsername);
    box("txtAccPassword")->setText(v.accPassword);
    if (!report.IsEmpty()) {
        ui::MsgError(frame::errImmissione, report.Text());
        return false;
    }
    // Writing happens only when both checks left the report empty. The restart notice and the
    // close follow the write.
    WriteSettings(v, frame::folders().userFile(), frame::folders().userConfig);
    WriteCddbSettings(this, frame::folders().userConfig);
    ui::MsgInfo(frame::msgRiavviare, QString());
    ui::sbCloseForm(this);
    return true;
}

void frmSettings::setImportExportAvailable(bool available) {
    // Without a button of that name, nothing happens. refreshPicture redraws the button's image to
    // match its new enabled state.
    if (auto* b = findChild<ui::ImageButton*>("btnImportExport")) {
        b->setEnabled(available);
        b->refreshPicture();
    }
}

void frmSettings::sbCancel() {
    ui::sbCloseForm(this);
}

void frmSettings::sbBackup() {
    // Any answer other than OK returns without handing over.
    if (ui::MsgConfirm(frame::cnfArdel) != ui::cMsgRetValue::kOK) return;
    handOver();
}

bool frmSettings::previewKey(QKeyEvent* event) {
    return ui::OkCancelKey(
        event, [this] { sbOK(); }, [this] { sbCancel(); });
}

void frmSettings::chooseCddbFolder() {
    const QString folder = folderDialog(this, label("lblCDDBFolder")->text());
    if (!folder.isEmpty()) box("txtCDDBFolder")->setText(QDir::toNativeSeparators(folder));
}

void HandOverToArdel() {
    // The tool stands beside the catalogue program and finds the same data; the catalogue ends whether
    // or not it started, so that the database file is free.
    QProcess::startDetached(frame::folders().programs + QStringLiteral("/ardel"), {},
                            frame::folders().installation);
    // std::quick_exit ends the process with code 0 without running static destructors or atexit
    // handlers; only at_quick_exit handlers run.
    std::quick_exit(0);
}

}  // namespace users
