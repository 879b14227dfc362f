#include "AppWindows.h"

#include <QObject>

#include "CardHtmlExport.h"
#include "browser/BrowserPrint.h"
#include "browser/Pickers.h"
#include "browser/frmBrowser.h"
#include "browser/frmMnuScheda.h"
#include "card/FolderImportProgress.h"
#include "card/frmScheda.h"
#include "cddb/CardLookup.h"
#include "frame/Dialogs.h"
#include "frame/Folders.h"
#include "frame/Ini.h"
#include "importers/frmImportPreview.h"
#include "output/report/Declarations.h"
#include "output/report/PrintCommands.h"
#include "output/report/designer/frmDesigner.h"
#include "ui/SkinnedWindow.h"
#include "users/frmImportExport.h"
#include "users/frmSettings.h"

namespace app {

namespace {

// The labels of a list are named after the category and the view ("Music records - Most opened cards").
QString LabelsName(browser::frmBrowser* b) {
    const QString category = frame::GetINI(QStringLiteral("CONFIG"), QStringLiteral("name"), QString(),
                                           frame::CategoryLabelFile(frame::CategoryFolder(b->IDCategoria())));
    const int view = b->IDFiltro();
    const QString shown = view >= 0 && view < browser::kViews ? b->viewButton(view)->toolTip() : QString();
    if (shown.isEmpty()) return category;
    return category.isEmpty() ? shown : category + QStringLiteral(" - ") + shown;
}

// The report designer on a project file of a category (the card menu's "edit report", the card's
// Shift+Print); its preview lays the project out with what the print database holds.
void OpenReportDesigner(const QString& projectFile, int category, QWidget* owner) {
    report::designer::OpenDesigner(owner, projectFile, report::StandardNames(), &report::PreviewProject,
                                   frame::CategoryLabelFile(frame::CategoryFolder(category)));
}

}  // namespace

AppWindows CreateMainWindows() {
    AppWindows w;
    w.browser = new browser::frmBrowser;
    w.browser->sbInit();
    w.browser->show();

    w.card = new card::frmScheda;
    w.card->sbInit();
    w.card->hide();
    // The value pickers of the card's fields list what the cards of the card's category already hold
    // in that column.
    card::frmScheda* shown = w.card;
    w.card->setValuePicker([shown](const QString& title, const QString& column) {
        return browser::MsgList(QStringLiteral("tblSchede"), column, title, shown->IDCategoria());
    });

    browser::frmBrowser* b = w.browser;
    card::frmScheda* c = w.card;
    // The browser opens a card: the card window takes its place and is set up in this order, the
    // category first (the lists need their columns before the card loads).
    QObject::connect(b, &browser::frmBrowser::openCard, c,
                     [c](int category, int id, int operation, int section, QPoint topLeft) {
                         c->move(topLeft);
                         c->setIDCategoria(category);
                         c->setIDScheda(id);
                         c->setIDOperazione(operation);
                         c->setIDSezione(section);
                         ui::ShowNormalAndActive(c);
                     });
    // A right button press on a tile: the card menu at the tile's centre.
    QObject::connect(b, &browser::frmBrowser::cardMenuRequested, b,
                     [b](QPoint corner) { browser::ShowCardMenu(b, corner); });
    // Save and Delete: the browser's list shows the change before it reappears.
    QObject::connect(c, &card::frmScheda::categoryChanged, b,
                     [b](int category) { b->setIDCategoria(category); });
    QObject::connect(c, &card::frmScheda::closed, b, [b](QPoint topLeft) {
        b->move(topLeft);
        ui::ShowNormalAndActive(b);
    });
    // The folder import of MP3 tracks into the card's element list.
    QObject::connect(c, &card::frmScheda::folderImportRequested, c, [c] {
        const QString folder = frame::BrowseFolder(c, c->columnCaptions(1).value(0));
        card::ImportMp3Folder(c, folder, c->CatPath(),
                              [c](const QStringList& row8) { card::AppendAndShowRow(c->list(1), row8); });
    });
    // Printing: the browser (card menu) and the card window have filled the print database; the
    // report engine prints it through the category's project, or the designer opens on that project.
    QObject::connect(b, &browser::frmBrowser::printRequested, b, [b](int, int design) {
        const QString project = browser::LabelProjectFile(b->IDCategoria());
        if (design == 0)
            report::PrintLabels(project, b, LabelsName(b));
        else
            OpenReportDesigner(project, b->IDCategoria(), b);
    });
    QObject::connect(c, &card::frmScheda::printRequested, c,
                     [c](const QString& project) { report::PrintList(project, c); });
    QObject::connect(c, &card::frmScheda::designRequested, c,
                     [c](const QString& project) { OpenReportDesigner(project, c->IDCategoria(), c); });
    // The settings window, modal over the browser; it may hand over to the maintenance tool.
    QObject::connect(b, &browser::frmBrowser::settingsRequested, b, [b] {
        users::frmSettings settings(b);
        // The import-export window, modal over the settings; imported cards show in the browser's list.
        settings.setImportExportAvailable(true);
        QObject::connect(&settings, &users::frmSettings::importExportRequested, &settings, [&settings, b] {
            users::frmImportExport window(&settings);
            QObject::connect(&window, &users::frmImportExport::imported, b,
                             [b] { b->setIDCategoria(b->IDCategoria()); });
            QObject::connect(&window, &users::frmImportExport::otherProgramsRequested, &window, [&window, b] {
                importers::frmImportPreview preview(&window);
                QObject::connect(&preview, &importers::frmImportPreview::imported, b,
                                 [b] { b->setIDCategoria(b->IDCategoria()); });
                preview.sbInit();
                preview.exec();
            });
            window.sbInit();
            window.exec();
        });
        settings.sbInit();
        settings.exec();
    });
    // The card's HTML command: the export window, then the page from the card as it is shown.
    QObject::connect(c, &card::frmScheda::htmlRequested, c, [c] { OpenHtmlExport(c); });
    // The CD lookup: the card's CD button looks the disc up and fills the card.
    auto* lookup = new cddb::CardLookup(c);
    QObject::connect(c, &card::frmScheda::cddbRequested, lookup, &cddb::CardLookup::run);
    return w;
}

}  // namespace app
