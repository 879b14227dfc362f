/*
 * Shows the match lines as a list and turns the user's pick into a number. ChooseMatch builds the
 * window, sbInit sets the texts, fills the list and places the buttons, exec runs it modally, and
 * choice() is read after it returns. Select, a double click or Return give the current row plus
 * one, No Match gives 0, and Escape gives 1 through the skin's close.
 */
#include "frmFuzzyMatch.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "CddbProtocol.h"
#include "CddbWindows.h"
#include "frame/Language.h"
#include "uCDDBClient.h"
#include "ui/Chrome.h"
#include "ui/Theme.h"

namespace cddb {

namespace {
// Both button layouts are centred on the 460-pixel width: kSelectAlone spans 128 to 332 around
// 230, and kSelect with kNoMatch span 107 to 353, also around 230.
constexpr QSize kSize(460, 260);
const QRect kSelectAlone(128, 222, 204, 26);
const QRect kSelect(107, 222, 100, 26);
const QRect kNoMatch(213, 222, 140, 26);
}  // namespace

frmFuzzyMatch::frmFuzzyMatch(QWidget* parent) : ui::SkinnedWindow("frmFuzzyMatch", kSize, parent) {
    setStyleSheet(CddbControlStyle());
    title_ = ui::MakeTitleLabel(this, QString(), QRect(8, 4, kSize.width() - 16, 13));
    lstMatch_ = new QListWidget(this);
    lstMatch_->setObjectName("lstMatch");
    lstMatch_->setGeometry(12, 28, kSize.width() - 24, 184);
    lstMatch_->setFont(ui::SkinFont());
    cmdSelect_ = new QPushButton(this);
    cmdSelect_->setObjectName("cmdSelect");
    cmdNoMatch_ = new QPushButton(this);
    cmdNoMatch_->setObjectName("cmdNoMatch");
    for (QPushButton* b : {cmdSelect_, cmdNoMatch_}) {
        b->setFont(ui::SkinFont());
        // No button becomes the default on focus, so Return is left to previewKey.
        b->setAutoDefault(false);
    }
    connect(cmdSelect_, &QPushButton::clicked, this, &frmFuzzyMatch::onSelect);
    connect(cmdNoMatch_, &QPushButton::clicked, this, &frmFuzzyMatch::onNoMatch);
    connect(lstMatch_, &QListWidget::itemDoubleClicked, this, &frmFuzzyMatch::onSelect);
}

void frmFuzzyMatch::sbInit(const QStringList& matchLines, bool submissionAllowed) {
    const bool german = uCDDBClient::German();
    setWindowTitle(german ? QString::fromUtf8("Wählen Sie einen Eintrag aus...")
                          : QStringLiteral("Please select from the following matches..."));
    title_->setText(windowTitle());
    cmdSelect_->setText(german ? QString::fromUtf8("Aus&wählen") : QStringLiteral("Select"));
    cmdNoMatch_->setText(german ? QString::fromUtf8("&Keine Übereinstimmung")
                                : QStringLiteral("No Match (Submit)"));
    if (!german) frame::sbLoadCaptions(this, "FUZZYMATCH", QString());
    // The window title is copied back from the label, so it matches whatever text the label holds
    // once the captions have been loaded.
    setWindowTitle(title_->text());
    ui::sbPaintSkin(this);

    lstMatch_->clear();
    for (const QString& line : matchLines) lstMatch_->addItem(MatchTitle(line));
    // A preselected first row lets Select or Return pick the first match without a click.
    if (lstMatch_->count() > 0) lstMatch_->setCurrentRow(0);
    // Without submission only Select can be pressed: it grows over the place of the other button.
    cmdNoMatch_->setGeometry(kNoMatch);
    cmdNoMatch_->setVisible(submissionAllowed);
    cmdSelect_->setGeometry(submissionAllowed ? kSelect : kSelectAlone);
    // The wide kSelectAlone rect overlaps the place of No Match, so Select is kept on top.
    cmdSelect_->raise();
    // Reset on every sbInit, so a window used again starts from the first match.
    choice_ = 1;
    chosen_ = false;
    lstMatch_->setFocus();
    PlacePopup(this);
}

void frmFuzzyMatch::onSelect() {
    // With no current row currentRow() is -1, giving 0, which is raised to 1 so an empty selection
    // never reads as No Match.
    choice_ = lstMatch_->currentRow() + 1;
    if (choice_ < 1) choice_ = 1;
    chosen_ = true;
    accept();
}

void frmFuzzyMatch::onNoMatch() {
    choice_ = 0;
    chosen_ = true;
    accept();
}

bool frmFuzzyMatch::previewKey(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            onSelect();
            return true;
        case Qt::Key_Escape:
            // Like a close from outside (the window manager's close comes here too): the first match.
            choice_ = 1;
            chosen_ = true;
            // Closing ends exec, so ChooseMatch returns the choice set just above.
            ui::sbCloseForm(this);
            return true;
        default:
            return false;
    }
}

// Runs the window modally and blocks until it closes; the result follows the numbering of the
// match lines, 1 for the first.
int ChooseMatch(const QStringList& matchLines, bool submissionAllowed) {
    frmFuzzyMatch window;
    window.sbInit(matchLines, submissionAllowed);
    window.exec();
    return window.choice();
}

}  // namespace cddb
