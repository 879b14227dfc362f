// The settings window's controls: the account grid, the automatic login, the CD lookup values, the
// two tool buttons and OK and Cancel.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <tuple>

#include "frmSettings.h"
#include "ui/BrowseButton.h"
#include "ui/Theme.h"

namespace users {
namespace {

QLineEdit* framedBox(QWidget* parent, const QString& name, int frameIndex, QRect frame,
                     bool password = false) {
    QLineEdit* box = ui::MakeTextBox(parent, name, frame.adjusted(8, 4, -8, -4), frameIndex, frame);
    box->setFont(ui::SkinFont(true));
    if (password) {
        // Every character shows as "*" (the window's style sheet gives the character).
        box->setEchoMode(QLineEdit::Password);
    }
    return box;
}

QCheckBox* checkBox(QWidget* parent, const QString& name, const QString& caption, QPoint at) {
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(name);
    c->setFont(ui::SkinFont(true));
    // The tick box drawn like the text boxes: black in a grey frame, light green when ticked.
    c->setStyleSheet(
        "QCheckBox { color: white; background: transparent; spacing: 6px; }"
        " QCheckBox::indicator { width: 11px; height: 11px; border: 1px solid rgb(160, 160, 160);"
        " border-radius: 2px; background: black; }"
        " QCheckBox::indicator:checked { background: rgb(128, 255, 128); border-color: white; }");
    c->move(at);
    c->adjustSize();
    return c;
}

QLabel* whiteLabel(QWidget* parent, const QString& name, const QString& caption, QPoint at, bool bold) {
    QLabel* l = ui::MakeLabel(parent, name, caption, at);
    l->setFont(ui::SkinFont(bold));
    l->setStyleSheet("color: white; background: transparent;");
    l->adjustSize();
    return l;
}

}  // namespace

void frmSettings::buildLayout() {
    ui::MakeTitleLabel(this, QStringLiteral("Options"), QRect(4, 4, 421, 13));
    // Accounts: one row each, user name, password and confirmation.
    const int columns[3] = {32, 162, 292};
    ui::MakeLabel(this, "lblUsername", QStringLiteral("User name"), {columns[0] + 4, 26});
    ui::MakeLabel(this, "lblPassword", QStringLiteral("Password"), {columns[1] + 4, 26});
    ui::MakeLabel(this, "lblConferma", QStringLiteral("Confirm"), {columns[2] + 4, 26});
    for (int n = 1; n <= 5; ++n) {
        const int y = 40 + (n - 1) * 22;
        whiteLabel(this, QStringLiteral("lbl%1").arg(n), QStringLiteral("%1.").arg(n), {14, y + 4}, true);
        const int frame = (n - 1) * 3;
        framedBox(this, QStringLiteral("txtUsr%1").arg(n), frame, QRect(columns[0], y, 124, 21));
        framedBox(this, QStringLiteral("txtPwd%1").arg(n), frame + 1, QRect(columns[1], y, 124, 21), true);
        framedBox(this, QStringLiteral("txtCnf%1").arg(n), frame + 2, QRect(columns[2], y, 124, 21), true);
    }
    // Automatic login.
    checkBox(this, "chkAutoStart", QStringLiteral("Log in automatically as:"), {14, 154});
    ui::MakeLabel(this, "lblAccUsername", QStringLiteral("User name"), {32, 180});
    framedBox(this, "txtAccUsername", 15, QRect(100, 176, 110, 21));
    ui::MakeLabel(this, "lblAccPassword", QStringLiteral("Password"), {224, 180});
    framedBox(this, "txtAccPassword", 16, QRect(292, 176, 124, 21), true);
    // The CD lookup.
    ui::MakeLabel(this, "lblCDDBServer", QStringLiteral("CDDB server"), {14, 202});
    framedBox(this, "txtCDDBServer", 17, QRect(14, 216, 196, 21));
    ui::MakeLabel(this, "lblCDDBAccount", QStringLiteral("E-Mail da utilizzare per CDDB"), {220, 202});
    framedBox(this, "txtCDDBAccount", 18, QRect(220, 216, 196, 21));
    QLabel* folder = ui::MakeLabel(this, "lblCDDBFolder", QStringLiteral("Local CDDB folder"), {14, 246});
    QFont link = folder->font();
    link.setUnderline(true);
    folder->setFont(link);
    folder->adjustSize();
    folder->setProperty("linkCursor", true);
    ui::AddBrowseButton(
        framedBox(this, "txtCDDBFolder", 19, QRect(130, 242, 286, 21)), [this] { chooseCddbFolder(); },
        folder);
    checkBox(this, "chkCDDBSubmit", QStringLiteral("Offer to submit unknown discs"), {14, 266});
    // The two tools, each a button with a white heading and a grey line beside it.
    auto* backup = new ui::ImageButton(this, "Backup", "backup48", QRect(14, 288, 48, 48));
    connect(backup, &ui::ImageButton::pressed, this, &frmSettings::sbBackup);
    whiteLabel(this, "lblArdel1", QStringLiteral("Database maintenance utility"), {66, 288}, true);
    ui::MakeLabel(this, "lblArdel2", QStringLiteral("Backup, restore and repair"), {66, 314});
    auto* importExport = new ui::ImageButton(this, "ImportExport", "importexport48", QRect(222, 288, 48, 48));
    connect(importExport, &ui::ImageButton::pressed, this, &frmSettings::importExportRequested);
    // Enabled once the application connects importExportRequested to its window.
    importExport->setEnabled(false);
    whiteLabel(this, "lblImport1", QStringLiteral("Import-Export utility"), {274, 288}, true);
    ui::MakeLabel(this, "lblImport2", QStringLiteral("Cards and elements as CSV files"), {274, 314});
    placeToolLabels();
    // Commands.
    auto* ok = new ui::ImageButton(this, "OK", "ok", QRect(290, 343, 60, 21));
    auto* cancel = new ui::ImageButton(this, "Cancel", "cancel21", QRect(356, 343, 60, 21));
    connect(ok, &ui::ImageButton::pressed, this, [this] { sbOK(); });
    connect(cancel, &ui::ImageButton::pressed, this, &frmSettings::sbCancel);
}

void frmSettings::placeToolLabels() {
    // Captions of any length wrap within their group, the heading above the grey line.
    for (const auto& [heading, line, width] :
         {std::tuple{"lblArdel1", "lblArdel2", 150}, std::tuple{"lblImport1", "lblImport2", 142}}) {
        QLabel* h = label(heading);
        QLabel* l = label(line);
        for (QLabel* x : {h, l}) {
            x->setWordWrap(true);
            x->setFixedWidth(width);
            x->setFixedHeight(x->heightForWidth(width));
        }
        l->move(l->x(), h->y() + h->height() + 1);
    }
}

}  // namespace users
