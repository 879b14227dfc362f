// Every window of the catalogue program, opened in English and in Italian: each text a user reads on it
// (the window's title, captions, list headers and entries, choice lists, tooltips) must come from the
// language table of that language, or be made of its texts, numbers and signs. A short list of names
// (the program's own) is allowed. Card data shown in text boxes and tiles is the user's, not checked.
//
// A window that shows a word from elsewhere (a built-in Italian default in the English installation,
// a Spanish message) fails here with the window's name and the foreign text.
//
// The screenshot tour: with TROVEX2_SHOTS set to a folder, every window walked is saved there as
// <language>-<skin>-<window>.png; TROVEX2_SKIN picks the skin (scripts/screenshot_tour.sh runs both).

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>

#include "TestSupport.h"
#include "browser/Pickers.h"
#include "browser/frmBrowser.h"
#include "browser/frmMnuScheda.h"
#include "card/FolderImportProgress.h"
#include "card/frmElemento.h"
#include "card/frmScheda.h"
#include "cddb/SubmitEntry.h"
#include "cddb/frmFuzzyMatch.h"
#include "cddb/frmServerSites.h"
#include "cddb/frmSubmitInfo.h"
#include "cddb/uCDDBClient.h"
#include "frame/Cp1252.h"
#include "frame/Folders.h"
#include "frame/Ini.h"
#include "frame/Language.h"
#include "importers/frmImportPreview.h"
#include "maint/frmArdel.h"
#include "output/html/frmHtml.h"
#include "output/report/PageSink.h"
#include "output/report/ProjectFile.h"
#include "output/report/WidgetJobUi.h"
#include "output/report/designer/frmDesigner.h"
#include "output/report/frmPreview.h"
#include "output/report/frmPrintOptions.h"
#include "store/Connection.h"
#include "store/RecordSource.h"
#include "ui/MsgDialogs.h"
#include "ui/SkinHolder.h"
#include "ui/frmAbout.h"
#include "ui/frmSkin.h"
#include "users/ImportProgress.h"
#include "users/frmImportExport.h"
#include "users/frmLogin.h"
#include "users/frmSettings.h"

namespace {

// The progress box shown over the windows, once there is one.
QProgressDialog* openProgressBox() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QProgressDialog*>(w)) return box;
    return nullptr;
}

// Names every language writes the same way.
const QStringList kNames = {"Trovex2", "Ardel", "CDDB", "HTML", "PDF", "CSV", "MP3", "OK", "ZIP", "mm", "pt"};

// The texts a language's installation may show: every value of its language file and of the user's
// category label files in that language (the card window's and the element editor's captions).
class Table {
public:
    Table(const QStringList& files, const QStringList& names) {
        for (const QString& file : files) {
            QFile in(file);
            if (!in.open(QIODevice::ReadOnly)) continue;
            const QString text = frame::fromCp1252(in.readAll());
            for (const QString& line : text.split(QRegularExpression("\r?\n"))) {
                if (line.startsWith(';') || line.startsWith('[')) continue;
                const int eq = line.indexOf('=');
                if (eq <= 0) continue;
                const QString value = line.mid(eq + 1).trimmed();
                if (value.isEmpty() || value == "-") continue;
                // "%1" stands for a number or a name the program puts in.
                for (const QString& piece : value.split(QRegularExpression("%\\d")))
                    if (!piece.trimmed().isEmpty()) pieces_ << piece.trimmed();
            }
        }
        pieces_ << kNames << names;
        pieces_.removeDuplicates();
        // Longest first, so a long text is taken whole before its words are.
        std::sort(pieces_.begin(), pieces_.end(),
                  [](const QString& a, const QString& b) { return a.size() > b.size(); });
    }

    // What is left of `text` once every table text standing as whole words is taken out: empty when
    // the text is made of the table's texts, numbers and signs.
    QString foreignPart(QString text) const {
        text.replace(QRegularExpression("[\r\n\t]"), " ");
        for (const QString& piece : pieces_) {
            if (!text.contains(piece)) continue;
            const QRegularExpression whole("(?<![\\p{L}\\p{N}])" + QRegularExpression::escape(piece) +
                                           "(?![\\p{L}])");
            text.replace(whole, " ");
        }
        // Numbers, signs and spaces carry no language.
        text.remove(QRegularExpression("[^\\p{L}]"));
        return text;
    }

private:
    QStringList pieces_;
};

QString plain(const QString& text) {
    if (!Qt::mightBeRichText(text)) return text;
    QTextDocument doc;
    doc.setHtml(text);
    return doc.toPlainText();
}

// The texts a window shows: its title, and for each control shown on it the caption, tooltip, header,
// entries and choices. Text boxes hold the user's data and are not read; nor are the item tiles.
QStringList shownTexts(QWidget* window) {
    QStringList out{window->windowTitle()};
    std::function<void(QWidget*)> walk = [&](QWidget* parent) {
        for (QObject* child : parent->children()) {
            auto* w = qobject_cast<QWidget*>(child);
            if (!w || w->isWindow() || !w->isVisibleTo(window)) continue;
            if (w->property("userControl").toBool()) continue;  // an item tile: the card's own data
            out << w->toolTip();
            if (auto* label = qobject_cast<QLabel*>(w)) out << plain(label->text());
            if (auto* button = qobject_cast<QAbstractButton*>(w)) out << button->text();
            if (auto* group = qobject_cast<QGroupBox*>(w)) out << group->title();
            if (auto* combo = qobject_cast<QComboBox*>(w))
                for (int i = 0; i < combo->count(); ++i) out << combo->itemText(i);
            if (auto* tabs = qobject_cast<QTabBar*>(w))
                for (int i = 0; i < tabs->count(); ++i) out << tabs->tabText(i);
            if (auto* tree = qobject_cast<QTreeWidget*>(w)) {
                if (!tree->isHeaderHidden())
                    for (int i = 0; i < tree->columnCount(); ++i) out << tree->headerItem()->text(i);
                continue;  // the rows are the card's data
            }
            if (auto* list = qobject_cast<QListWidget*>(w))
                for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
            if (w->property("caption").isValid()) out << w->property("caption").toString();
            walk(w);
        }
    };
    walk(window);
    return out;
}

// The captions that do not fit their control: a label, check box or button whose text is wider than
// the room the control gives it is cut off on the screen. Word-wrapped labels, rich text and pictures
// lay themselves out and are passed over.
QStringList clippedCaptions(QWidget* window) {
    QStringList out;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->isWindow() || !w->isVisibleTo(window) || w->property("userControl").toBool()) continue;
        bool inTile = false;
        for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
            inTile = inTile || p->property("userControl").toBool();
        if (inTile) continue;
        QString text;
        int room = 0;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            if (label->wordWrap() || !label->pixmap().isNull() || Qt::mightBeRichText(label->text()))
                continue;
            text = label->text();
            room = label->contentsRect().width() - 2 * label->margin() - std::max(0, label->indent());
        } else if (auto* box = qobject_cast<QCheckBox*>(w)) {
            if (box->text().isEmpty()) continue;
            text = box->text();
            room = box->width() - (box->sizeHint().width() - box->fontMetrics().horizontalAdvance(text));
        } else if (auto* button = qobject_cast<QPushButton*>(w)) {
            text = button->text();
            room = button->width() - 4;
        } else if (auto* combo = qobject_cast<QComboBox*>(w); combo && !combo->isEditable()) {
            // The shown choice; the arrow takes the room the style gives it.
            text = combo->currentText();
            QStyleOptionComboBox option;
            option.initFrom(combo);
            room = combo->style()
                       ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo)
                       .width();
        } else {
            continue;
        }
        text.remove(QLatin1Char('&'));
        int widest = 0;
        for (const QString& line : text.split(QLatin1Char('\n')))
            widest = std::max(widest, w->fontMetrics().horizontalAdvance(line));
        if (!text.trimmed().isEmpty() && widest > room + 1)
            out << QStringLiteral("%1 \"%2\" needs %3 px, has %4")
                       .arg(w->objectName(), text)
                       .arg(widest)
                       .arg(room);
    }
    return out;
}

struct Language {
    const char* file;
    const char* name;
};
void PrintTo(const Language& language, std::ostream* out) {
    *out << language.name;
}

class LanguageWalk : public ::testing::TestWithParam<Language> {
protected:
    testsupport::TempInstallation install;
    std::unique_ptr<Table> table;
    QStringList files_, names_;
    QStringList faults;

    void SetUp() override {
        frame::folders().languageFile = install.file(QString("cfg/") + GetParam().file);
        frame::sbLoadMessages();
        ui::ApplySkin(qEnvironmentVariable("TROVEX2_SKIN", "predeterminado"));
        ui::SkinHolder().sbLoadSkin();
        QCoreApplication::setApplicationName("Trovex2");
        // The language file; the user's category label files (the card window's captions); each
        // skin's own file (its name in the chooser).
        QStringList files{frame::folders().languageFile};
        for (int category = 1; category <= 9; ++category)
            files << frame::CategoryLabelFile(frame::CategoryFolder(category));
        for (const QString& skin : ui::SkinNames(frame::folders().skins))
            files << frame::folders().skins + skin + "/skin.ini";
        // The names the user gives: the HTML templates' folders.
        QStringList names = QDir(frame::folders().templates).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        files_ = files;
        names_ = names;
        table = std::make_unique<Table>(files, names);
    }
    // More names that every language writes the same way, for the windows that show them.
    void allowNames(const QStringList& more) { table = std::make_unique<Table>(files_, names_ + more); }
    void TearDown() override {
        store::Connection::ReleaseAll();
        EXPECT_TRUE(faults.isEmpty()) << GetParam().name << ":\n" << faults.join('\n').toStdString();
    }

    // Shows the window and notes every text on it that is not the language's (`data`: texts of the
    // user's own files the window shows, such as a report project's path and title).
    void check(QWidget* window, const QString& name, const QStringList& data = {}) {
        window->show();
        QTest::qWait(20);
        if (const QString folder = qEnvironmentVariable("TROVEX2_SHOTS"); !folder.isEmpty()) {
            QString file =
                QString("%1-%2-%3.png")
                    .arg(GetParam().name, qEnvironmentVariable("TROVEX2_SKIN", "predeterminado"), name)
                    .toLower();
            file.replace(QRegularExpression("[^a-z0-9.-]+"), "-");
            QDir().mkpath(folder);
            window->grab().save(QDir(folder).filePath(file));
        }
        for (QString text : shownTexts(window)) {
            for (const QString& d : data) text.replace(d, " ");
            if (!table->foreignPart(text).isEmpty()) faults << name + ": \"" + text + "\"";
        }
        for (const QString& clipped : clippedCaptions(window)) faults << name + ": clipped " + clipped;
        window->hide();
    }
};

TEST_P(LanguageWalk, StartAndSettingsWindows) {
    users::frmLogin login;
    login.sbInit();
    check(&login, "login");

    users::frmSettings settings;
    settings.setImportExportAvailable(true);
    settings.sbInit();
    check(&settings, "settings");

    users::frmImportExport importExport;
    importExport.sbInit();
    check(&importExport, "import-export");

    ui::frmAbout about;
    about.sbInit();
    check(&about, "about");

    ui::frmSkin skins;
    skins.sbInit();
    check(&skins, "skin chooser");
}

TEST_P(LanguageWalk, CollectionImportWindow) {
    importers::frmImportPreview preview;
    preview.sbInit();
    check(&preview, "collection import empty");
    ASSERT_TRUE(preview.sbOpen(testsupport::fixture("importers/fixtures/tellico_books.xml")));
    // The file's own names (its collection, its fields) and the generic columns' names are data.
    QStringList data = importers::TargetColumns();
    data << "Bookshelf (Tellico)";
    for (const importers::SourceField& f : preview.import()->collection(0).fields) data << f.title;
    std::sort(data.begin(), data.end(),
              [](const QString& a, const QString& b) { return a.size() > b.size(); });
    check(&preview, "collection import", data);
}

TEST_P(LanguageWalk, MessageDialogs) {
    ui::frmMsgError error;
    error.sbInit();
    error.setMessaggio(frame::errImmissione);
    error.setAggiunte(ui::ErrorNumberText(3049));
    check(&error, "error dialog");

    ui::frmMsgInfo info;
    info.sbInit();
    info.setMessaggio(frame::msgRiavviare);
    info.setAggiunte(QString());
    check(&info, "information dialog");

    ui::frmMsgConfirm confirm;
    confirm.sbInit();
    confirm.setMessaggio(frame::cnfElimina);
    check(&confirm, "confirmation dialog");
}

TEST_P(LanguageWalk, BrowserAndItsWindows) {
    browser::frmBrowser b;
    b.setCloseAction([] {});
    b.sbInit();
    for (int view = 0; view < 7; ++view) {
        QTest::mousePress(b.viewButton(view), Qt::LeftButton, {}, QPoint(5, 5));
        check(&b, QString("browser, view %1").arg(view));
    }

    browser::frmMnuScheda menu(&b);
    menu.sbInit();
    check(&menu, "card menu");

    browser::frmMsgFields fields;
    fields.sbInit();
    fields.setIDCategoria(1);
    fields.sbFillList();
    check(&fields, "field picker");
}

TEST_P(LanguageWalk, CardWindowAndElementEditor) {
    for (int category = 1; category <= 9; ++category) {
        card::frmScheda window;
        window.sbInit();
        window.setIDCategoria(category);
        window.setIDScheda(0);
        window.setIDOperazione(1);
        for (int section = 1; section <= card::kSections; ++section) {
            window.setIDSezione(section);
            check(&window, QString("card window, category %1, section %2").arg(category).arg(section));
        }
    }
    for (int kind = 1; kind <= 5; ++kind) {
        card::frmElemento editor;
        editor.sbInit();
        editor.setIDCategoria(1);
        editor.setIDTipo(kind);
        editor.sbAddNew();
        check(&editor, QString("element editor, kind %1").arg(kind));
    }
}

TEST_P(LanguageWalk, OutputWindows) {
    output::html::frmHtml page;
    page.sbInit();
    check(&page, "HTML export");

    report::frmPrintOptions options;
    report::PrintOptions choices;
    options.sbInit(choices, frame::LangText("PRINTPROGRESS", "msgEtichette", "Labels: %1").arg(3));
    check(&options, "print options");

    report::frmPreview preview;
    preview.sbInit(std::make_shared<report::PreviewDocument>(report::PageSetup{}), "1");
    check(&preview, "preview");

    for (const char* project : {"1.lbl", "1.lst"}) {
        report::designer::frmDesigner designer;
        const QString file = frame::folders().reports + project;
        ASSERT_TRUE(designer.sbInit(file));
        const report::ProjectReadResult read = report::ReadProject(file);
        ASSERT_TRUE(read.ok());
        check(&designer, QString("designer, ") + project,
              {QDir::toNativeSeparators(file), file, read.project->title});
    }
}

TEST_P(LanguageWalk, MaintenanceTool) {
    maint::frmArdel window;
    window.sbInit();
    const char* states[] = {"idle", "running", "backup", "restore", "compact"};
    for (int operation : {0, 2, 3, 4, 1}) {
        window.setOperation(operation);
        check(&window, QString("maintenance tool, ") + states[operation]);
    }
}

TEST_P(LanguageWalk, CddbWindows) {
    // The disc titles and server descriptions are the server's data; the categories and genres of an
    // entry are the CDDB protocol's own names, sent to the server as they are.
    const QStringList matches = {"rock 160cd004 The Stones of Rock / Heavy Delta"};
    const QStringList sites = {"gnudb.gnudb.org http 80 /~cddb/cddb.cgi N000.00 W000.00 Random gnudb server"};
    const QStringList data = {"The Stones of Rock / Heavy Delta", "Random gnudb server", "gnudb.gnudb.org"};
    allowNames(cddb::SubmitCategories() + cddb::SubmitGenres());

    cddb::uCDDBClient::CDDBLanguage = 0;
    cddb::frmFuzzyMatch match;
    match.sbInit(matches, true);
    check(&match, "CDDB matches", data);

    cddb::frmServerSites servers;
    servers.sbInit(sites);
    check(&servers, "CDDB servers", data);

    cddb::SubmitRequest disc;
    disc.toc = "150 18051 35547 246212";
    disc.discId = "160cd003";
    disc.via = "Trovex2 2.0.0";
    cddb::frmSubmitInfo submit;
    submit.sbInit(disc);
    check(&submit, "CDDB submission", data);
    submit.moveTrack(+1);
    check(&submit, "CDDB submission, track 2", data);
}

TEST_P(LanguageWalk, ProgressBoxes) {
    users::frmImportExport importExport;
    importExport.sbInit();
    importExport.show();

    // The print run's box, with the texts of a label run and of a list run.
    {
        report::WidgetJobUi job;
        job.openProgress(&importExport, "1.lbl");
        // The first call makes the box with its text; later ones change it only every so often.
        const QString labels =
            frame::LangText("PRINTPROGRESS", "msgEtichette", "Labels: %1")
                .arg(frame::CountText("PRINTPROGRESS", "cntPagine", 3, "%1 page", "%1 pages"));
        job.setProgress(labels, 10);
        QProgressDialog* box = openProgressBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->labelText(), labels);
        QTest::qWait(60);
        job.setProgress(labels, 50);
        check(box, "print progress, labels", {"1.lbl"});
        QTest::qWait(60);
        job.setProgress(frame::CountText("PRINTPROGRESS", "cntRighe", 1, "List: %1 row", "List: %1 rows"),
                        100);
        EXPECT_TRUE(box->labelText().contains('1'));
        check(box, "print progress, list", {"1.lbl"});
        job.closeProgress();
    }

    // The import window's box, as the import makes it.
    {
        users::ImportProgress progress(
            &importExport, frame::LangText("IMPORTEXPORT", "msgImportazione", "Importing the CSV files..."),
            frame::LangText("IMPORTEXPORT", "cmdAnnulla", "Cancel"), 0);
        progress.report(1, 2);
        QProgressDialog* box = openProgressBox();
        ASSERT_NE(box, nullptr);
        check(box, "import progress");
        progress.finish();
    }

    // The card's folder import: its box shows the count and the file being taken in (the user's).
    QTemporaryDir folder;
    for (const char* name : {"one.mp3", "two.mp3"}) {
        QFile f(folder.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, '\0'));
    }
    bool seen = false;
    QObject scope;  // ends the timer with this test, should the import never let it run
    QTimer::singleShot(0, &scope, [&] {
        if (QProgressDialog* box = openProgressBox()) {
            seen = true;
            check(box, "folder import progress", {"one.mp3", "two.mp3"});
        }
    });
    card::ImportMp3Folder(
        &importExport, folder.path(), frame::CategoryFolder(1), [](const QStringList&) {},
        frame::GetINI("ELEMENTI", "lblElementi0", "Tracks",
                      frame::CategoryLabelFile(frame::CategoryFolder(1))));
    EXPECT_TRUE(seen);
    importExport.hide();
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageWalk,
                         ::testing::Values(Language{"lang.ini", "English"},
                                           Language{"lang_italiano.ini", "Italian"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
