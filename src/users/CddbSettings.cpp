/*
 * Adds the source choice and the layouts note to the settings window and keeps the cddb_source
 * value. AddCddbSettingsControls must run first: it makes room and creates the combo box with
 * three empty items. FillCddbSettings later names those items and sets the current one from the
 * file. The other functions find the controls by object name, and Fill and Write do nothing when
 * the combo box is absent.
 */
#include "CddbSettings.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

#include "frame/Folders.h"
#include "frame/Ini.h"
#include "frame/Language.h"
#include "frmSettings.h"
#include "ui/Theme.h"

namespace users {

int ReadCddbSource(const QString& userConfig) {
    const int source = frame::GetINIInt("CFG", "cddb_source", kDefaultCddbSource, userConfig);
    // A stored value outside 0 to 2, such as 5 or -1, reads as the default 2.
    return source >= 0 && source <= 2 ? source : kDefaultCddbSource;
}

void WriteCddbSource(int source, const QString& userConfig) {
    frame::sbSetINI("CFG", "cddb_source", QString::number(source), userConfig);
}

bool IsSendableCddbAccount(const QString& address) {
    static const QRegularExpression pattern(QStringLiteral("^.*@[A-Za-z0-9,].*\\..*$"),
                                            QRegularExpression::DotMatchesEverythingOption);
    if (!pattern.match(address).hasMatch() || address.count('@') != 1) return false;
    for (QChar c : address)
        if (c.unicode() <= 0x20 || c.unicode() >= 0x7F) return false;
    return true;
}

namespace {

// The room the extra lines take; everything below the folder row moves down by it.
constexpr int kExtraHeight = 54;
// Direct children at this height or lower are the rows that move down.
constexpr int kFirstMovedY = 280;
constexpr int kSourceY = 312;  // the row of the source choice, under the submission offer

// Returns a caption from the language file's SETTINGS section; with no language file or an empty
// value, the built-in text is used.
QString Text(const char* key, const char* fallback) {
    const QString file = frame::folders().languageFile;
    const QString text =
        file.isEmpty() ? QString() : frame::GetINI("SETTINGS", QLatin1String(key), QString(), file);
    return text.isEmpty() ? QString::fromUtf8(fallback) : text;
}

}  // namespace

void AddCddbSettingsControls(frmSettings* window) {
    // The existing rows move before the new controls are created, so the new label at 264 and the
    // combo box at 312 do not move with them.
    for (QWidget* w : window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w->y() >= kFirstMovedY) w->move(w->x(), w->y() + kExtraHeight);
    window->setFixedSize(window->width(), window->height() + kExtraHeight);
    if (QWidget* submit = window->findChild<QWidget*>("chkCDDBSubmit")) submit->move(submit->x(), 292);

    QLabel* layouts = ui::MakeLabel(window, "lblCDDBLayouts",
                                    QStringLiteral("Legge sottocartelle per categoria con file a intervalli "
                                                   "(rock/00to3f) o un file per disco (rock/1b031e03)."),
                                    {14, 264});
    layouts->setWordWrap(true);
    layouts->setFixedSize(402, 26);
    layouts->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    QLabel* source =
        ui::MakeLabel(window, "lblCDDBSource", QStringLiteral("Cerca i dischi in"), {14, kSourceY + 3});
    source->adjustSize();
    auto* choice = new QComboBox(window);
    choice->setObjectName("cboCDDBSource");
    choice->setFont(ui::SkinFont(true));
    choice->setGeometry(130, kSourceY, 196, 20);
    // Three empty items make indexes 0 to 2 exist before FillCddbSettings gives them their texts.
    choice->addItems({QString(), QString(), QString()});
}

void FillCddbSettings(frmSettings* window, const QString& userConfig) {
    auto* choice = window->findChild<QComboBox*>("cboCDDBSource");
    if (!choice) return;
    choice->setItemText(0, Text("optCDDBSource0", "CDDB"));
    choice->setItemText(1, Text("optCDDBSource1", "MusicBrainz"));
    choice->setItemText(2, Text("optCDDBSource2", "CDDB, poi MusicBrainz"));
    choice->setCurrentIndex(ReadCddbSource(userConfig));
    // The caption beside it may have grown with its language: the choice follows it, as wide as its
    // longest text needs.
    if (QLabel* caption = window->findChild<QLabel*>("lblCDDBSource")) {
        caption->adjustSize();
        // For example, a caption at x 14 that is 150 wide puts the box at 172; with a size hint of
        // 180 the box stays 196 wide, within the cap of 416 - 172 = 244.
        const int left = std::max(130, caption->x() + caption->width() + 8);
        choice->setGeometry(left, kSourceY, std::min(416 - left, std::max(196, choice->sizeHint().width())),
                            20);
    }
}

void CheckCddbSettings(const frmSettings* window, frame::ValidationReport& report) {
    const QString account = window->box("txtCDDBAccount")->text().trimmed();
    // Whitespace around the address is ignored, and an empty box passes.
    if (!account.isEmpty() && !IsSendableCddbAccount(account))
        report.WrongForm(window->label("lblCDDBAccount")->text());
}

void WriteCddbSettings(const frmSettings* window, const QString& userConfig) {
    if (auto* choice = window->findChild<QComboBox*>("cboCDDBSource"))
        WriteCddbSource(choice->currentIndex(), userConfig);
}

}  // namespace users
