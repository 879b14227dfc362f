/*
 * Lists the server site lines in a four-column tree and returns the picked row as a 1-based
 * number. ChooseServer builds the window, sbInit sets the texts in the client's language and fills
 * the rows, exec runs it modally, and choice() is read after it returns. Select, a double click or
 * Return take the current row; Escape reports the first server.
 */
#include "frmServerSites.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include "CddbProtocol.h"
#include "CddbWindows.h"
#include "frame/Language.h"
#include "uCDDBClient.h"
#include "ui/Chrome.h"
#include "ui/Theme.h"

namespace cddb {

namespace {
constexpr QSize kSize(520, 260);
}

frmServerSites::frmServerSites(QWidget* parent) : ui::SkinnedWindow("frmServerSites", kSize, parent) {
    setStyleSheet(CddbControlStyle());
    title_ = ui::MakeTitleLabel(this, QString(), QRect(8, 4, kSize.width() - 16, 13));
    lstServers_ = new QTreeWidget(this);
    lstServers_->setObjectName("lstServers");
    lstServers_->setGeometry(12, 28, kSize.width() - 24, 184);
    lstServers_->setFont(ui::SkinFont());
    lstServers_->setRootIsDecorated(false);
    lstServers_->setColumnCount(4);
    // Fixed widths for host, latitude and longitude take 170 + 80 + 85 = 335 pixels; the
    // description column stretches over what remains of the 496-pixel list.
    lstServers_->setColumnWidth(0, 170);
    lstServers_->setColumnWidth(1, 80);
    lstServers_->setColumnWidth(2, 85);
    lstServers_->header()->setStretchLastSection(true);
    cmdSelect_ = new QPushButton(this);
    cmdSelect_->setObjectName("cmdSelect");
    cmdSelect_->setFont(ui::SkinFont());
    cmdSelect_->setAutoDefault(false);
    // Centred: (520 - 120) / 2 = 200.
    cmdSelect_->setGeometry((kSize.width() - 120) / 2, 222, 120, 26);
    connect(cmdSelect_, &QPushButton::clicked, this, &frmServerSites::onSelect);
    connect(lstServers_, &QTreeWidget::itemDoubleClicked, this, &frmServerSites::onSelect);
}

void frmServerSites::sbInit(const QStringList& sitesLines) {
    const bool german = uCDDBClient::German();
    setWindowTitle(german ? QString::fromUtf8("Wählen Sie aus, welchen CDDB-Server Sie nutzen möchten...")
                          : QStringLiteral("Please select CDDB server to use..."));
    title_->setText(windowTitle());
    cmdSelect_->setText(german ? QString::fromUtf8("Aus&wählen") : QStringLiteral("Select"));
    // German headers are fixed; otherwise each header comes from the language file under
    // SERVERSITES, with the English word when no text is found.
    lstServers_->setHeaderLabels(
        german ? QStringList{"Server", "Breite", QString::fromUtf8("Länge"), "Beschreibung"}
               : QStringList{frame::LangText("SERVERSITES", "colServer", "Server"),
                             frame::LangText("SERVERSITES", "colLatitudine", "Latitude"),
                             frame::LangText("SERVERSITES", "colLongitudine", "Longitude"),
                             frame::LangText("SERVERSITES", "colDescrizione", "Description")});
    if (!german) frame::sbLoadCaptions(this, "SERVERSITES", QString());
    setWindowTitle(title_->text());
    ui::sbPaintSkin(this);

    lstServers_->clear();
    for (const QString& line : sitesLines) {
        // split always yields at least one part, so last() is valid even for an empty row text; a
        // row with fewer tabs simply fills fewer columns.
        QStringList columns = ServerRowText(line).split('\t');
        // Trimming the last column drops trailing whitespace, such as a line ending, from the
        // description.
        columns.last() = columns.last().trimmed();
        lstServers_->addTopLevelItem(new QTreeWidgetItem(columns));
    }
    // Preselecting the first row lets Select or Return choose it without a click.
    if (lstServers_->topLevelItemCount() > 0) lstServers_->setCurrentItem(lstServers_->topLevelItem(0));
    choice_ = 1;
    chosen_ = false;
    lstServers_->setFocus();
    PlacePopup(this);
}

void frmServerSites::onSelect() {
    const int row = lstServers_->indexOfTopLevelItem(lstServers_->currentItem());
    // With no current item indexOfTopLevelItem gives -1, so the first server is reported instead.
    choice_ = row >= 0 ? row + 1 : 1;
    chosen_ = true;
    accept();
}

bool frmServerSites::previewKey(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            onSelect();
            return true;
        case Qt::Key_Escape:
            // Like a close from outside (the window manager's close comes here too): the first server.
            choice_ = 1;
            chosen_ = true;
            // Closing ends exec, so ChooseServer returns the choice set just above.
            ui::sbCloseForm(this);
            return true;
        default:
            return false;
    }
}

// Runs the window modally and blocks until it closes; the number counts the sites lines from 1.
int ChooseServer(const QStringList& sitesLines) {
    frmServerSites window;
    window.sbInit(sitesLines);
    window.exec();
    return window.choice();
}

}  // namespace cddb
