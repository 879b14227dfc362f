// Captions and tooltips applied from a language table, the message texts and the validation report.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <QFile>
#include <QImage>
#include <QLocale>
#include <QMap>
#include <QSet>
#include <QTemporaryDir>
#include <QTextDocument>

#include "TestSupport.h"
#include "frame/Cp1252.h"
#include "frame/Folders.h"
#include "frame/Ini.h"
#include "frame/Language.h"
#include "frame/LanguageSection.h"

namespace {

// A user control: the walk visits it but not its inner parts.
class TileControl : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool userControl READ userControl CONSTANT)
public:
    // The inner label has a name a language table could match, so a test can show that the walk
    // leaves the inner parts of a userControl widget alone.
    explicit TileControl(QWidget* parent) : QWidget(parent) {
        auto* inner = new QLabel("inner", this);
        inner->setObjectName("lblInner");
    }
    // Exposed as a Qt property; the tests expect the caption walk to stop at a widget where it is
    // true.
    bool userControl() const { return true; }
};

// A panel of our own that holds controls of the window, as the card window's section panels do.
class PanelControl : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
};

// Creates a named child. setText is called only on types that have it, checked at compile time by
// the requires expression, so QWidget and QFrame get none, and a QLabel given no text stays empty.
template <class W>
W* make(QWidget* parent, const char* name, const QString& text = QString()) {
    auto* w = new W(parent);
    w->setObjectName(name);
    if constexpr (requires { w->setText(text); }) w->setText(text);
    return w;
}

// A small window with one control of each kind the language tables meet.
struct Window {
    // Every control is owned by window or by one of its children, so destroying window deletes
    // them all. Fields are set in order, so frame exists before panel, and panel before arr0.
    QWidget window;
    QLabel* title = make<QLabel>(&window, "lblFrmTitle", "Login");
    QLabel* user = make<QLabel>(&window, "lblUsername", "Username");
    QLabel* password = make<QLabel>(&window, "lblPassword", "Password");
    QLabel* noKey = make<QLabel>(&window, "lblNoKey", "Built in");
    QCheckBox* autoStart = make<QCheckBox>(&window, "chkAutoStart", "Auto");
    QPushButton* go = make<QPushButton>(&window, "cmdGo", "Go");
    QLineEdit* box = make<QLineEdit>(&window, "txtUsername", "kupro");
    QLabel* imageButton = make<QLabel>(&window, "btnOK");
    QWidget* captioned = make<QWidget>(&window, "btnCaptioned");
    QWidget* clear = make<QWidget>(&window, "btnClear");
    QWidget* shape = make<QWidget>(&window, "shpBox");
    QFrame* frame = make<QFrame>(&window, "fraArr");
    // arr0 sits in panel inside frame, while arr1 sits in frame itself. Both are named "lblArr"
    // and differ only by their index property, like a control array.
    PanelControl* panel = make<PanelControl>(frame, "picSect");
    QLabel* arr0 = make<QLabel>(panel, "lblArr", "zero");
    QLabel* arr1 = make<QLabel>(frame, "lblArr", "one");
    TileControl* tile = new TileControl(&window);
    // A QDialog parented to the window is a top-level window of its own, so its lblFrmTitle must
    // keep "Dialog".
    QDialog* dialog = new QDialog(&window);
    QLabel* dialogTitle = make<QLabel>(dialog, "lblFrmTitle", "Dialog");

    Window() {
        arr0->setProperty("index", 0);
        arr1->setProperty("index", 1);
        // An empty "caption" property marks a custom control whose caption goes into that property
        // rather than through setText.
        captioned->setProperty("caption", "");
        tile->setObjectName("gfxItem");
        // Preset tips let the tooltip test tell an unchanged tip from one that was overwritten.
        clear->setToolTip("old tip");
        title->setToolTip("title tip");
    }
};

QString fixtureFile() {
    return testsupport::fixture("frame/fixtures/lang_fixture.ini");
}

TEST(LoadCaptions, AppliesTheSectionToLabelsCheckBoxesAndButtons) {
    Window w;
    frame::sbLoadCaptions(&w.window, "login", fixtureFile());  // sections match without case
    EXPECT_EQ(w.title->text(), "Accesso");
    EXPECT_EQ(w.user->text(), "") << "a caption of \"-\" blanks the label";
    EXPECT_EQ(w.password->text(), "Password") << "an empty value changes nothing";
    EXPECT_EQ(w.noKey->text(), "Built in");
    EXPECT_EQ(w.autoStart->text(), "Accesso automatico");
    EXPECT_EQ(w.go->text(), "Vai");
    EXPECT_EQ(w.arr1->text(), "Condivisa") << "a control array shares one caption";
    EXPECT_EQ(w.arr0->text(), "Condivisa") << "controls inside panels are controls of the window";
    EXPECT_EQ(w.captioned->property("caption").toString(), "Caption of a custom control");
}

TEST(LoadCaptions, LeavesOtherKindsWindowsAndInnerPartsAlone) {
    Window w;
    // An upper-case section name here, lower-case in the test above: both must load the same
    // section.
    frame::sbLoadCaptions(&w.window, "LOGIN", fixtureFile());
    EXPECT_EQ(w.box->text(), "kupro");
    EXPECT_EQ(w.imageButton->text(), "") << "an image button has no caption";
    EXPECT_EQ(w.tile->findChild<QLabel*>("lblInner")->text(), "inner");
    EXPECT_EQ(w.dialogTitle->text(), "Dialog") << "a dialog parented to the window is a window of its own";
}

TEST(LoadCaptions, MissingFileOrSectionKeepsBuiltInCaptions) {
    // The two ways to have nothing to load, an absent file and a section the fixture lacks; both
    // must leave every built-in caption in place.
    for (auto [section, file] : {std::pair<QString, QString>{"LOGIN", "/nonexistent/lang.ini"},
                                 std::pair<QString, QString>{"NOSUCHSECTION", fixtureFile()}}) {
        Window w;
        frame::sbLoadCaptions(&w.window, section, file);
        EXPECT_EQ(w.title->text(), "Login");
        EXPECT_EQ(w.user->text(), "Username");
        EXPECT_EQ(w.arr1->text(), "one");
    }
}

TEST(LoadCaptions, EmptyFileMeansTheLanguageFile) {
    // folders() is shared state. The test saves languageFile, points it at the fixture, and
    // restores it before the checks, so later tests see the original file.
    const QString saved = frame::folders().languageFile;
    frame::folders().languageFile = fixtureFile();
    Window w;
    frame::sbLoadCaptions(&w.window, "LOGIN", QString());
    frame::sbLoadToolTips(&w.window, "BTNHOME", QString());
    frame::folders().languageFile = saved;
    EXPECT_EQ(w.title->text(), "Accesso");
    EXPECT_EQ(w.imageButton->toolTip(), "Conferma");
}

TEST(LoadToolTips, GivesTipsToControlsThatCanShowThem) {
    Window w;
    frame::sbLoadToolTips(&w.window, "BTNHOME", fixtureFile());
    EXPECT_EQ(w.imageButton->toolTip(), "Conferma");
    EXPECT_EQ(w.arr0->toolTip(), "Suggerimento condiviso");
    EXPECT_EQ(w.arr1->toolTip(), "Suggerimento condiviso");
    EXPECT_EQ(w.clear->toolTip(), "-") << "\"-\" blanks captions only; a tooltip shows it";
    EXPECT_EQ(w.title->toolTip(), "title tip") << "an empty value changes nothing";
    EXPECT_EQ(w.shape->toolTip(), "") << "shapes never get a tooltip";
    EXPECT_EQ(w.title->text(), "Login") << "tooltips leave captions alone";
}

TEST(LoadCaptions, MarkupInAFileIsShownAsTextAndLoadsNothing) {
    // A caption or tooltip that names a picture in markup would load it from the disk: here a large
    // one, which would make the label as tall as the picture.
    QTemporaryDir dir;
    // A 300-pixel picture: if the caption's markup were rendered, the label's size hint would
    // reach that height, and the check against 100 would catch it.
    const QString picture = dir.filePath("big.png");
    ASSERT_TRUE(QImage(300, 300, QImage::Format_RGB32).save(picture));
    const QString markup = "<img src=\"" + picture + "\">";
    const QString file = dir.filePath("lang.ini");
    frame::sbSetINI("LOGIN", "lblFrmTitle", markup, file);
    frame::sbSetINI("BTNHOME", "btnOK", markup, file);
    Window w;
    frame::sbLoadCaptions(&w.window, "LOGIN", file);
    frame::sbLoadToolTips(&w.window, "BTNHOME", file);
    EXPECT_EQ(w.title->text(), markup);
    EXPECT_LT(w.title->sizeHint().height(), 100) << "the picture was loaded";
    QTextDocument tip;
    // The stored tooltip is read here as rich text. Its plain text must equal the markup's
    // letters, so the tooltip holds them escaped; text without markup comes back unchanged.
    tip.setHtml(w.imageButton->toolTip());
    EXPECT_EQ(tip.toPlainText(), markup) << "the tooltip shows the letters";
    EXPECT_EQ(frame::PlainToolTip("plain & simple"), "plain & simple");
}

TEST(Messages, LoadedFromTheLanguageFile) {
    // sbLoadMessages fills the frame message globals from the file. Message looks a text up by
    // key: "ERRNONTROVATO" shows the key matches without case, and an unknown key gives "".
    frame::sbLoadMessages(fixtureFile());
    EXPECT_EQ(frame::errImmissione, "Controllare i dati immessi:");
    EXPECT_EQ(frame::errOmesso, QString::fromUtf8("è obbligatorio.")) << "the file is Windows-1252";
    EXPECT_EQ(frame::cnfSalva, "Salvare la scheda?");
    EXPECT_EQ(frame::msgRiavviare, "Le modifiche avranno effetto al prossimo avvio.");
    EXPECT_EQ(frame::errCDDBNoMatch, "") << "an empty value";
    EXPECT_EQ(frame::cnfArdel, "") << "a missing key";
    EXPECT_EQ(frame::Message("ERRNONTROVATO"), QString::fromUtf8("non è stato trovato."));
    EXPECT_EQ(frame::Message("errUnknown"), "");
}

TEST(Messages, MissingLanguageFileGivesEmptyTexts) {
    frame::sbLoadMessages(fixtureFile());
    // Loading an absent file after a good one must empty the texts the first load set, not keep
    // them.
    frame::sbLoadMessages("/nonexistent/lang.ini");
    for (const char* key : {"errImmissione", "errOmesso", "cnfSalva", "msgRiavviare"})
        EXPECT_EQ(frame::Message(key), "") << key;
}

TEST(ValidationReport, OneLinePerProblemJoinedByCrLf) {
    frame::sbLoadMessages(fixtureFile());
    // Add takes a widget and uses its shown caption; NotFound and WrongForm take a field name and
    // add their own text. Each line starts with "»", and lines are joined by CR LF with none after
    // the last.
    QLabel shown("Utente");
    frame::ValidationReport report;
    EXPECT_TRUE(report.IsEmpty());
    EXPECT_EQ(report.Text(), "");
    report.Add(&shown, frame::errOmesso);  // the caption as the window shows it
    report.NotFound("Password");
    report.WrongForm("Data");
    EXPECT_EQ(report.Count(), 3);
    EXPECT_EQ(report.Text(), QString::fromUtf8("» Utente è obbligatorio.\r\n"
                                               "» Password non è stato trovato.\r\n"
                                               "» Data non è nel formato giusto."));
    EXPECT_EQ(frame::ValidationReport::Headline(), "Controllare i dati immessi:");
}

// The language files a fresh installation ships: cfg/lang.ini (English) and cfg/lang_italiano.ini, which a
// user copies over it. Both must be Windows-1252 INI text with CR LF line ends and the same keys.
QString shipped(const char* name) {
    // The path climbs from the fixture folder into the installation tree.
    return testsupport::fixture(QString("../install/cfg/") + name);
}

struct ParsedIni {
    // Section names are upper-cased and keys lower-cased, so entries repeated with only a
    // different case are still found twice.
    QMap<QString, QMap<QString, QString>> sections;  // upper-case section -> lower-case key -> value
    QStringList problems;
};

// A strict reader for the shipped files. It records every problem instead of stopping at the
// first, so one run lists them all.
ParsedIni parseShipped(const QString& path) {
    ParsedIni ini;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ini.problems << "cannot open " + path;
        return ini;
    }
    const QByteArray bytes = file.readAll();
    // A mark counts as a problem here, even though GetINI skips it, because the shipped files must
    // stay plain Windows-1252.
    if (bytes.startsWith("\xEF\xBB\xBF")) ini.problems << "starts with a UTF-8 byte order mark";
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const unsigned char b = bytes[i];
        // The reported text calls these five byte values no Windows-1252 character, so any one of
        // them marks the file as not Windows-1252 text.
        if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D)
            ini.problems << QString("byte %1 at %2 is not a Windows-1252 character").arg(b).arg(i);
        // Every LF must follow a CR, and every CR must be followed by an LF; the i == 0 and
        // last-byte tests keep the neighbour index inside the array.
        if (b == '\n' && (i == 0 || bytes[i - 1] != '\r')) ini.problems << QString("bare LF at %1").arg(i);
        if (b == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))
            ini.problems << QString("bare CR at %1").arg(i);
    }
    if (!bytes.endsWith("\r\n")) ini.problems << "the last line has no line end";

    const QString text = frame::fromCp1252(bytes);
    // UTF-8 bytes read as Windows-1252 show up as these pairs.
    for (const char* garbled : {"\u00C3", "\u00C2"})
        if (text.contains(QString::fromUtf8(garbled))) ini.problems << "holds UTF-8 text";

    QString section;
    // Splitting on CR LF leaves an empty last piece after the final line end, which the isEmpty
    // test skips with blank lines.
    for (const QString& line : text.split("\r\n")) {
        if (line.isEmpty() || line.startsWith(';')) continue;
        if (line.startsWith('[') && line.endsWith(']')) {
            // Strips the brackets and upper-cases, so "[Login]" gives "LOGIN".
            section = line.mid(1, line.size() - 2).toUpper();
            if (ini.sections.contains(section)) ini.problems << "section twice: " + section;
            // operator[] creates the entry, so a section without keys still counts as present.
            ini.sections[section];
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        // eq <= 0 covers both a line with no "=" (index -1) and one that starts with it (index 0,
        // an empty key); a key line before any section header is refused too.
        if (section.isEmpty() || eq <= 0) {
            ini.problems << "not an INI line: " + line;
            continue;
        }
        const QString key = line.left(eq).toLower();
        const QString value = line.mid(eq + 1);
        if (ini.sections[section].contains(key)) ini.problems << "key twice: " + section + "/" + key;
        if (value.trimmed().isEmpty()) ini.problems << "empty value: " + section + "/" + key;
        // 254 is the length GetINI cuts values at, so no shipped value may be longer and get cut
        // when read.
        if (value.size() > 254) ini.problems << "value longer than 254 characters: " + section + "/" + key;
        // A repeated key is reported above, and then the later value overwrites the earlier one.
        ini.sections[section][key] = value;
    }
    return ini;
}

// The one-pass section reader that the caption walk uses must agree with GetINI on every key.
TEST(LanguageSection, ReadsEveryKeyAsGetIniDoes) {
    const QString odd = testsupport::fixture("frame/fixtures/lang_odd.ini");
    struct Probe {
        QString file, section, key;
    };
    QList<Probe> probes;
    for (const char* key : {"key", "spaced key", "QUOTED", "single", "half", "dup", "long", "empty",
                            "novalue", ";comment", "late", "missing"})
        probes.append({odd, "odd", key});
    probes.append({odd, "OTHER", "dup"});
    probes.append({odd, "nosuchsection", "dup"});
    probes.append({"/nonexistent/lang.ini", "LOGIN", "lblFrmTitle"});
    // Every key of both shipped files becomes a probe, so none of them can read differently
    // through the two readers.
    for (const char* name : {"lang.ini", "lang_italiano.ini"}) {
        const ParsedIni ini = parseShipped(shipped(name));
        for (auto s = ini.sections.cbegin(); s != ini.sections.cend(); ++s)
            for (const QString& key : s.value().keys()) probes.append({shipped(name), s.key(), key});
    }
    probes.append({fixtureFile(), "LOGIN", "lblUsername"});
    probes.append({fixtureFile(), "MSGERROR", "errOmesso"});

    for (const Probe& p : probes) {
        // A new LanguageSection for each probe, built from the same section name and file that
        // GetINI gets.
        const frame::LanguageSection section(p.section, p.file);
        EXPECT_EQ(section.value(p.key), frame::GetINI(p.section, p.key, QString(), p.file))
            << p.file.toStdString() << " [" << p.section.toStdString() << "] " << p.key.toStdString();
    }
    const frame::LanguageSection section("odd", odd);
    // For a repeated key the first value wins; "quoted" finds the key spelled "QUOTED" with its
    // quotes stripped; the long value comes back cut to 254.
    EXPECT_EQ(section.value("dup"), "first");
    EXPECT_EQ(section.value("quoted"), "in quotes");
    EXPECT_EQ(section.value("long").size(), 254);
}

TEST(ShippedLanguageFiles, AreWellFormedWindows1252) {
    for (const char* name : {"lang.ini", "lang_italiano.ini"}) {
        const ParsedIni ini = parseShipped(shipped(name));
        EXPECT_TRUE(ini.problems.isEmpty()) << name << ": " << ini.problems.join("; ").toStdString();
        for (const char* section : {"LOGIN", "SETTINGS", "SKIN", "LISTA", "MNUSCHEDA", "HTML", "MSGERROR",
                                    "MSGCONFIRM", "MSGINFO", "MANUTENZIONE", "ABOUT", "BTNHOME", "BTNSCHEDA"})
            EXPECT_TRUE(ini.sections.contains(section)) << name << " lacks section " << section;
    }
}

TEST(ShippedLanguageFiles, HaveTheSameSectionsAndKeys) {
    const ParsedIni english = parseShipped(shipped("lang.ini"));
    const ParsedIni italian = parseShipped(shipped("lang_italiano.ini"));
    // QMap keys come back sorted, so equal lists mean the same sets whatever the order in the
    // files.
    EXPECT_EQ(english.sections.keys(), italian.sections.keys());
    for (auto it = english.sections.cbegin(); it != english.sections.cend(); ++it)
        EXPECT_EQ(it.value().keys(), italian.sections.value(it.key()).keys()) << it.key().toStdString();
}

TEST(ShippedLanguageFiles, HoldEveryMessageText) {
    for (const char* name : {"lang.ini", "lang_italiano.ini"}) {
        // Each load replaces the globals, so every file's texts are checked on their own.
        frame::sbLoadMessages(shipped(name));
        for (const char* key : {"errImmissione", "errOmesso", "errNonTrovato", "errFormato", "errOrigDest",
                                "errCDError", "errCDDBNoMatch", "errCopia", "cnfSalva", "cnfAnnulla",
                                "cnfElimina", "cnfArdel", "msgRiavviare"})
            EXPECT_FALSE(frame::Message(key).isEmpty()) << name << ": " << key;
    }
    // The Italian file is loaded last so errOmesso holds its text; an è in it shows the
    // Windows-1252 decoding kept accented letters.
    frame::sbLoadMessages(shipped("lang_italiano.ini"));
    EXPECT_TRUE(frame::errOmesso.contains(QChar(0x00E8)))
        << "accented letters survive: " << frame::errOmesso.toStdString();
}

}  // namespace

#include "language_test.moc"

// Counts take the language's singular for one alone and its plural otherwise; the number is written
// as the locale writes numbers; a missing form falls back to the built-in words, never to nothing.
TEST(CountTexts, OneTakesTheSingularAndEveryOtherCountThePlural) {
    QTemporaryDir dir;
    // cntSchede has both forms, cntSoloPlurale only the plural, and cntMancante is not in the file
    // at all.
    const QString file = dir.filePath("lang.ini");
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("[IMPORTEXPORT]\r\ncntSchede=%1 schede\r\ncntSchede1=%1 scheda\r\ncntSoloPlurale=%1 voci\r\n");
    out.close();
    // The expected text for 4998 uses the system locale's number format, so the test holds under
    // any locale.
    const QLocale locale = QLocale::system();
    struct Case {
        const char* key;
        qlonglong count;
        QString shown;
    } cases[] = {
        {"cntSchede", 1, "1 scheda"},    {"cntSchede", 0, "0 schede"},
        {"cntSchede", 2, "2 schede"},    {"cntSchede", 4998, locale.toString(4998) + " schede"},
        {"cntSoloPlurale", 1, "1 item"},  // no singular in the file: the built-in one
        {"cntSoloPlurale", 3, "3 voci"}, {"cntMancante", 1, "1 item"},  // no key at all: the built-in words
        {"cntMancante", 7, "7 items"},
    };
    // A count of 1 takes the key with "1" appended; every other count, zero included, takes the
    // key itself. A form that is missing falls back to the built-in words passed in:
    // cntSoloPlurale gives "1 item" for 1 and "3 voci" for 3.
    for (const Case& c : cases)
        EXPECT_EQ(frame::CountText("IMPORTEXPORT", c.key, c.count, "%1 item", "%1 items", file), c.shown)
            << c.key << " " << c.count;
}

// Every count of the installed tables has both forms in both languages, each holding its number.
TEST(CountTexts, TheInstalledTablesHaveBothFormsOfEveryCount) {
    testsupport::TempInstallation install;
    for (const char* name : {"cfg/lang.ini", "cfg/lang_italiano.ini"}) {
        QFile in(install.file(name));
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        const QStringList lines = frame::fromCp1252(in.readAll()).split("\r\n");
        QSet<QString> keys;
        for (const QString& line : lines) {
            if (!line.startsWith("cnt")) continue;
            // section('=', 0, 0) is the key; section('=', 1) is everything after the first "=", so
            // a value holding "=" stays whole.
            const QString key = line.section('=', 0, 0), value = line.section('=', 1);
            EXPECT_TRUE(value.contains("%1")) << name << " " << key.toStdString();
            keys << key;
        }
        ASSERT_FALSE(keys.isEmpty());
        for (const QString& key : keys) {
            // Pairs the two forms both ways: "cntSchede1" needs "cntSchede", and "cntSchede" needs
            // "cntSchede1".
            const QString other = key.endsWith('1') ? key.chopped(1) : key + '1';
            EXPECT_TRUE(keys.contains(other))
                << name << ": " << key.toStdString() << " has no " << other.toStdString();
        }
    }
}
