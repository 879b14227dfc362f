// Bad input through the card window: quotes, percent signs, the store's pattern characters, very long
// texts, control characters and non-Latin letters pasted into every kind of box (title, single-line
// boxes with and without a limit, several-line boxes, the loan date, the element editor's fields), then
// saved, reopened, exported as an HTML page and printed to a PDF file. Every text either comes back
// exactly as it went in, or is refused at the box with a message; nothing changes a statement.

#include <gtest/gtest.h>

#include <memory>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>
#include <QToolTip>
#include <QTreeWidget>
#include <QUrl>

#include "CardHtmlExport.h"
#include "CardWindowFixture.h"
#include "NastyTexts.h"
#include "card/DateText.h"
#include "card/ElementEditor.h"
#include "card/TypingLimit.h"
#include "card/frmElemento.h"
#include "frame/Cp1252.h"
#include "frame/Folders.h"
#include "frame/InputRefusal.h"
#include "frame/Paths.h"
#include "output/ReportFixtures.h"
#include "output/html/HtmlExport.h"
#include "output/html/PageText.h"
#include "output/report/PrintRoutines.h"
#include "output/report/ReportEngine.h"
#include "store/RecordSet.h"
#include "ui/MsgDialogs.h"

// Failures show the texts readably, control characters as \u escapes.
void PrintTo(const QString& text, std::ostream* os) {
    QString shown;
    for (const QChar c : text.left(120))
        shown += c.isPrint() ? QString(c) : QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    *os << '"' << shown.toStdString() << (text.size() > 120 ? "...\"" : "\"");
}

namespace {

using testsupport::Nasty;
using testsupport::NastyInputs;
using testsupport::repeated;

// The kinds of box of the card window, one of each.
struct Place {
    const char* control;
    int index;  // -1 for a box without index
    const char* column;
    int limit;  // what typing and pasting may reach; 0 none
    bool multiLine;
};

const std::vector<Place>& Places() {
    static const std::vector<Place> places = {
        {"txtMain1", -1, "sMain1", kLongestTypedText, false},  // the title
        {"txtDescrizione", 0, "sDescrizione1", 50, false},     // single line, 50, with a value picker
        {"txtDescrizione", 6, "sDescrizione7", kLongestTypedText, true},  // several lines
        {"txtAggiunte", -1, "sAggiunte1", kLongestTypedText, true},       // several lines
        {"txtTecnici", 15, "sTecnici16", 50, false},                      // the last technical field
        {"txtAltro", 4, "sAltro5", 255, true},                            // several lines, 255
        {"txtAltro", 8, "sAltro9", 50, false},                            // the loan's person, no picker
    };
    return places;
}

void Paste(QWidget* box, const QString& text) {
    QApplication::clipboard()->setText(text);
    box->setFocus();
    if (auto* line = qobject_cast<QLineEdit*>(box)) line->selectAll();
    if (auto* lines = qobject_cast<QPlainTextEdit*>(box)) lines->selectAll();
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

QString TextOf(QWidget* box) {
    if (auto* line = qobject_cast<QLineEdit*>(box)) return line->text();
    if (auto* lines = qobject_cast<QPlainTextEdit*>(box)) return lines->toPlainText();
    return QString();
}

// A several-line box keeps its line ends as CR LF when stored.
QString AsStored(QString text, bool multiLine) {
    if (!multiLine) return text;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

// Line ends as HTML reads them: CR LF, CR and LF are all one line feed.
QString Lf(QString text) {
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

// What a page shows for a text: control characters other than tab and line breaks as the replacement
// character.
QString AsPage(QString text) {
    for (QChar& c : text)
        if (c.category() == QChar::Other_Control && c != u'\t' && c != u'\r' && c != u'\n') c = QChar(0xFFFD);
    return Lf(text);
}

// The text a browser reads from an exported page: Windows-1252 bytes with character references.
QString PageText(const QByteArray& bytes) {
    QString page = frame::fromCp1252(bytes);
    static const QRegularExpression reference(QStringLiteral("&#(\\d+);"));
    QString out;
    qsizetype last = 0;
    for (auto it = reference.globalMatch(page); it.hasNext();) {
        const auto m = it.next();
        out += QStringView(page).mid(last, m.capturedStart() - last);
        const char32_t code = m.captured(1).toUInt();
        out += QString::fromUcs4(&code, 1);
        last = m.capturedEnd();
    }
    out += QStringView(page).mid(last);
    out.replace(QLatin1String("&lt;"), QLatin1String("<"))
        .replace(QLatin1String("&gt;"), QLatin1String(">"))
        .replace(QLatin1String("&quot;"), QLatin1String("\""))
        .replace(QLatin1String("&amp;"), QLatin1String("&"));
    return Lf(out);
}

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A template that puts every place between markers of its own, so each value is found exactly.
const char* const kMarkedTemplate =
    "<html><head><title>%sMain1%</title></head><body>\r\n"
    "<p>[sMain1]%sMain1%[/sMain1]</p>\r\n"
    "<p>[sDescrizione1]%sDescrizione1%[/sDescrizione1]</p>\r\n"
    "<p>[sDescrizione7]%sDescrizione7%[/sDescrizione7]</p>\r\n"
    "<p>[sAggiunte1]%sAggiunte1%[/sAggiunte1]</p>\r\n"
    "<p>[sTecnici16]%sTecnici16%[/sTecnici16]</p>\r\n"
    "<p>[sAltro5]%sAltro5%[/sAltro5]</p>\r\n"
    "<p>[sAltro9]%sAltro9%[/sAltro9]</p>\r\n"
    "<p>[bAltro8]%bAltro8%[/bAltro8]</p>\r\n"
    "<table>\r\n%%ELE%%\r\n</table></body></html>\r\n";

// The text between [name] and [/name] of a page as a browser reads it.
QString Marked(const QString& page, const QString& name) {
    const QString open = '[' + name + ']', close = "[/" + name + ']';
    const qsizetype from = page.indexOf(open);
    const qsizetype to = page.indexOf(close, from);
    if (from < 0 || to < 0) return QStringLiteral("<missing>");
    return page.mid(from + open.size(), to - from - open.size());
}

// Text as pdftotext gives it back and as it is compared with it: compatibility forms and combining
// marks composed, the marks of writing direction left out, runs of white space as one space.
QString Comparable(const QString& text) {
    QString out = text.normalized(QString::NormalizationForm_KC);
    static const QRegularExpression directionMarks(QStringLiteral("[\\x{200E}\\x{200F}\\x{202A}-\\x{202E}]"));
    return out.remove(directionMarks).simplified();
}

QString PdfWords(const QString& pdf) {
    return Comparable(reporttest::PdfText(pdf));
}

class CardBadInput : public CardWindow {
protected:
    QTemporaryDir out;
    QString templatePath;

    void SetUp() override {
        CardWindow::SetUp();
        templatePath = out.filePath("tpl/Marked") + '/';
        QDir().mkpath(templatePath);
        QFile page(templatePath + "index.htm");
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.write(kMarkedTemplate);
    }

    QWidget* box(const Place& p) { return control<QWidget>(p.control, p.index); }
    void showSectionOf(const Place& p) {
        const int section = FieldByColumn(p.column)->section;
        window->setIDSezione(section > 0 ? section : 1);
    }
    int lastCard() { return store::MaxId("tblSchede", "ID"); }

    // The element editor of the card window, ready for a new element of the given kind.
    std::unique_ptr<card::frmElemento> newElementEditor(int kind) {
        auto editor = std::make_unique<card::frmElemento>(window.get());
        editor->sbInit();
        editor->setIDCategoria(1);
        editor->setIDTipo(kind);
        editor->sbAddNew();
        editor->show();
        return editor;
    }
    // The element editor as the user fills it: the text pasted into each of its seven fields.
    QStringList typedElement(const QString& text) {
        const auto editor = newElementEditor(1);
        for (int i = 0; i < card::kElementFields; ++i) Paste(editor->txtElementi(i), text);
        return editor->Row();
    }

    // The card shown, printed through the list project into a PDF file; its text.
    QString printed() {
        QString project;
        auto connection = QObject::connect(window.get(), &frmScheda::printRequested,
                                           [&](const QString& file) { project = file; });
        window->sbPrint(false);
        QObject::disconnect(connection);
        EXPECT_FALSE(project.isEmpty());
        reporttest::ScriptedUi ui;
        report::ReportEngine engine(ui);
        const QString pdf = out.filePath("card.pdf");
        QFile::remove(pdf);
        engine.setPdfFile(pdf);
        auto db = store::Connection::Open(frame::folders().printDatabase, frame::folders().databasePassword);
        store::RecordSet cards(db, "SELECT * FROM [Schede]"), detail(db, "SELECT * FROM [Elementi]");
        const report::PrintOutcome outcome =
            report::sbPrintList(report::kDestinationPdf, cards, "Schede", detail, "Elementi", engine, project,
                                nullptr, true, nullptr, QString(), 0);
        EXPECT_EQ(outcome, report::PrintOutcome::Done) << ui.errors.join('\n').toStdString();
        return PdfWords(pdf);
    }
};

// What a box must show after the paste: the text when it fits, otherwise what it held before.
QString Expected(const Nasty& n, const Place& p) {
    if (p.limit > 0 && n.text.size() > p.limit) return QString();
    return n.text;
}

}  // namespace

TEST_F(CardBadInput, EveryBoxKeepsWhatWasPastedThroughSaveReopenExportAndPrint) {
    for (const Nasty& n : NastyInputs()) {
        SCOPED_TRACE(n.name);
        open(1, 0, 1);
        for (const Place& p : Places()) {
            SCOPED_TRACE(p.column);
            QWidget* b = box(p);
            ASSERT_TRUE(b);
            showSectionOf(p);
            Paste(b, n.text);
            EXPECT_EQ(AsStored(TextOf(b), p.multiLine), AsStored(Expected(n, p), p.multiLine));
        }
        // The element editor's seven fields, and the row in the card's list.
        const QStringList element = typedElement(n.text);
        for (int i = 0; i < card::kElementFields; ++i) {
            const QString expected = i < 5 && n.text.size() > 255 ? QString() : n.text;
            EXPECT_EQ(element[i], AsStored(expected, i >= 5)) << "element field " << i;
        }
        editorRows = {element};
        window->setIDSezione(4);
        press("btnNewEle");
        // The title is required: a text the title box refused gets a plain one.
        auto* title = control<QLineEdit>("txtMain1");
        if (title->text().isEmpty()) title->setText(QStringLiteral("untitled"));
        const QString shownTitle = title->text();
        control<QCheckBox>("chkAltro8")->setChecked(true);
        control<QLineEdit>("txtAltro", 9)->setText(FormatShortDate(QDate(2031, 12, 24)));
        pressConfirmed("btnSave");
        ASSERT_FALSE(window->isVisible()) << "the save did not go through";
        const int id = lastCard();

        // Stored exactly as shown, the element row too.
        {
            store::RecordSource s;
            ASSERT_TRUE(
                store::OpenRecordSource(s, "SELECT * FROM [tblSchede] WHERE [ID] = " + QString::number(id)));
            store::RecordSet* rs = s.recordset();
            for (const Place& p : Places()) {
                const QString expected = p.column == QLatin1String("sMain1") ? shownTitle : Expected(n, p);
                EXPECT_EQ(rs->text(p.column), AsStored(expected, p.multiLine)) << p.column;
            }
            ASSERT_TRUE(store::OpenRecordSource(
                s, "SELECT * FROM [tblElementi] WHERE [IDScheda] = " + QString::number(id)));
            rs = s.recordset();
            ASSERT_FALSE(rs->eof());
            for (int i = 0; i < card::kElementFields; ++i)
                EXPECT_EQ(rs->text("sElementi" + QString::number(i + 1)), element[i]) << i;
        }

        // Reopened: every box and the list show it again.
        open(1, id, 0);
        for (const Place& p : Places()) {
            const QString expected = p.column == QLatin1String("sMain1") ? shownTitle : Expected(n, p);
            EXPECT_EQ(AsStored(TextOf(box(p)), p.multiLine), AsStored(expected, p.multiLine)) << p.column;
        }
        const auto rows = window->elementRows().of(1);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].mid(0, card::kElementFields), element.mid(0, card::kElementFields));

        // The HTML page: a browser reads every value back as it was shown.
        const QString destination = out.filePath(QStringLiteral("html/") + n.name) + '/';
        QDir().mkpath(destination);
        const output::html::ExportResult result =
            output::html::sbHTMLExport(templatePath, destination, app::CardPageOf(window.get()));
        EXPECT_EQ(result.status, output::html::ExportResult::Status::Done) << result.reason.toStdString();
        const QString folder = frame::ResolvePath(output::html::PageFolder(destination, shownTitle));
        const QString page = PageText(ReadAll(folder + "/index.htm"));
        for (const Place& p : Places()) {
            const QString expected = p.column == QLatin1String("sMain1") ? shownTitle : Expected(n, p);
            EXPECT_EQ(Marked(page, p.column), AsPage(expected)) << p.column;
        }
        EXPECT_EQ(Marked(page, "bAltro8"), "X");
        EXPECT_TRUE(page.contains(AsPage(element[0]))) << "the element's title";

        // Printed: the title, the author and the element's title are in the PDF's text.
        if (n.printable && n.text.size() <= 30) {
            const QString text = printed();
            EXPECT_TRUE(text.contains(Comparable(n.text))) << text.toStdString();
        }
        window->sbClose();
    }
}

TEST_F(CardBadInput, APasteLongerThanTheBoxTakesIsRefusedWithAHint) {
    // Megabytes in one line (a runaway clipboard): laid out, they froze a several-line box for minutes.
    const QString huge = repeated(QStringLiteral("0123456789abcdef"), 3 * 1024 * 1024 / 16);
    open(1, 0, 1);
    for (const Place& p : Places()) {
        SCOPED_TRACE(p.column);
        showSectionOf(p);
        QWidget* b = box(p);
        Paste(b, QStringLiteral("kept"));
        Paste(b, huge);
        EXPECT_EQ(TextOf(b), "kept");
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(QToolTip::text(), frame::TooLongMessage(p.limit));
        EXPECT_TRUE(QToolTip::text().contains(QLocale().toString(p.limit)));
        // Exactly as much as the box takes goes in, line breaks counted as one character.
        const QString full = p.multiLine
                                 ? repeated(QStringLiteral("abc\n"), p.limit / 4) + QString(p.limit % 4, 'x')
                                 : QString(p.limit, QLatin1Char('y'));
        QToolTip::showText(QPoint(1, 1), QStringLiteral("untouched"));
        Paste(b, full);
        EXPECT_EQ(AsStored(TextOf(b), p.multiLine), AsStored(full, p.multiLine));
        EXPECT_EQ(QToolTip::text(), "untouched");
    }
    // The element editor's fields: 255 characters in a line, the same large limit in the other two.
    const auto editor = newElementEditor(1);
    for (int i = 0; i < card::kElementFields; ++i) {
        Paste(editor->txtElementi(i), huge);
        EXPECT_EQ(TextOf(editor->txtElementi(i)), "") << i;
        EXPECT_EQ(QToolTip::text(), frame::TooLongMessage(i < 5 ? 255 : card::kLongestTypedText)) << i;
    }
}

TEST_F(CardBadInput, ALoanDateThatIsNoDateIsReportedNotWritten) {
    // With or without the person named, what the date box holds must be a date; a check box takes no
    // text at all.
    for (const Nasty& n : NastyInputs()) {
        if (n.text.size() > 50) continue;  // the date box refuses it at the paste
        for (const bool named : {true, false}) {
            SCOPED_TRACE(std::string(n.name) + (named ? " with a person" : " without a person"));
            open(1, 0, 1);
            window->setIDSezione(8);
            control<QLineEdit>("txtMain1")->setText("Loan");
            auto* lent = control<QCheckBox>("chkAltro8");
            lent->setChecked(true);
            Paste(lent, n.text);
            EXPECT_TRUE(lent->isChecked());
            if (named) control<QLineEdit>("txtAltro", 8)->setText("Anna");
            Paste(control<QLineEdit>("txtAltro", 9), n.text);
            QString shown;
            bool other = false;
            testmodal::WhenModal([&](QWidget* dialog) {
                if (auto* error = qobject_cast<ui::frmMsgError*>(dialog))
                    shown = error->Aggiunte();
                else
                    other = true;
                testmodal::PressKey(dialog, Qt::Key_Return);
            });
            press("btnSave");
            EXPECT_FALSE(other) << "a dialog other than the validation report";
            EXPECT_EQ(shown, QString::fromUtf8("» ") + control<QLabel>("lblAltro10")->text() + " " +
                                 frame::errFormato);
            EXPECT_TRUE(window->isVisible());
            EXPECT_EQ(cardCount(), 0);
            testmodal::WhenModal([](QWidget* dialog) { testmodal::PressKey(dialog, Qt::Key_Return); });
            window->sbCancel();
        }
    }
}

TEST_F(CardBadInput, FilesWithAnyNameAreTakenInLinkedAndCopiedBesideThePage) {
    // Files chosen in the element editor whose names hold spaces, quotes, percent and hash signs,
    // brackets and letters of other scripts, exported into a destination whose own name is as bad.
    const QStringList names = {
        QStringLiteral("Cover art 'front' \"big\".png"),
        QStringLiteral("100% #1 [live].png"),
        QStringLiteral("Εξώφυλλο Обложка 表紙.png"),
        QStringLiteral("Café 🎵.png"),
        QStringLiteral("a&b<c>.png"),
    };
    QDir().mkpath(out.filePath("chosen"));
    QList<QStringList> rows;
    card::frmElemento editor(window.get());
    editor.sbInit();
    editor.setIDCategoria(1);
    editor.setIDTipo(3);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QString source = out.filePath("chosen/" + name);
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::red);
        ASSERT_TRUE(picture.save(source, "PNG"));
        editor.sbAddNew();
        editor.sbTakeFile(source);
        const QString stored = editor.Row().value(7);
        ASSERT_FALSE(stored.isEmpty());
        EXPECT_TRUE(stored.endsWith(name.toLower())) << stored.toStdString();
        EXPECT_TRUE(QFileInfo(frame::NativePath(stored)).isFile()) << stored.toStdString();
        rows << QStringList{name, "", "", "", "", "", "", stored};
    }
    open(1, 0, 1);
    control<QLineEdit>("txtMain1")->setText(QStringLiteral("Pictures"));
    for (const QStringList& r : rows) window->appendElementRow(3, r, false);
    pressConfirmed("btnSave");
    ASSERT_FALSE(window->isVisible());
    open(1, lastCard(), 0);

    const QString destination = out.filePath(QStringLiteral("Δ 'q' %20 #x [y]")) + '/';
    QDir().mkpath(destination);
    QFile page(templatePath + "index.htm");
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<table>\r\n%%IMG%%\r\n</table>\r\n");
    page.close();
    const output::html::ExportResult result =
        output::html::sbHTMLExport(templatePath, destination, app::CardPageOf(window.get()));
    EXPECT_EQ(result.status, output::html::ExportResult::Status::Done) << result.reason.toStdString();
    const QString folder = destination + "Pictures/";
    const QByteArray html = ReadAll(folder + "index.htm");
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QString file = name.toLower();
        EXPECT_TRUE(QFileInfo(folder + file).isFile());
        // The link is the file's name as a URL: a browser following it finds the copy.
        const QString link = QStringLiteral("<a href='%1'>").arg(output::html::LinkTarget(file));
        EXPECT_TRUE(html.contains(link.toLatin1())) << link.toStdString();
        EXPECT_EQ(QUrl(link.mid(9, link.size() - 11)).path(QUrl::FullyDecoded), file);
    }
}
