// The report project file: reading, writing, the round trip the designer relies on, and the messages
// for files that cannot be read.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "TestSupport.h"
#include "output/report/Declarations.h"
#include "output/report/ProjectFile.h"

using namespace report;

namespace {

// A list project that puts the writer to work: a title with a quote and a backslash, content with
// doubled braces and a newline, a bold italic font, a line with a negative height, a non-default
// table and a footer.
Project SampleList() {
    Project p = Project::empty(ProjectKind::List);
    p.title = QStringLiteral("Tracks \"of\" a record\\card");
    p.page = {215.9, 279.4, 12.5, 10, 12.5, 10};
    ReportObject title;
    title.content = QStringLiteral("{Schede.sMain1} {{literal}}\nsecond line");
    title.font = {QStringLiteral("DejaVu Serif"), 16, true, true};
    title.align = HAlign::Center;
    title.wrap = true;
    p.objects << title;
    ReportObject rule;
    rule.kind = ObjectKind::Line;
    rule.width = 180.25;
    rule.height = -3;
    rule.thickness = 0.5;
    p.objects << rule;
    p.table.top = 31.75;
    p.table.headerBold = false;
    p.table.rules = false;
    p.table.elementKind = 2;
    p.table.columns << TableColumn{QStringLiteral("#"), QStringLiteral("{Elementi.ID}"), 10, HAlign::Right}
                    << TableColumn{QStringLiteral("Title"), QStringLiteral("{Elementi.sElementi1}"), 120,
                                   HAlign::Left};
    ReportObject page;
    page.content = QStringLiteral("Page {Page}");
    page.align = HAlign::Right;
    p.footer << page;
    p.footerHeight = 8;
    return p;
}

// A label project with all eight label values set, and a picture and a frame object, which the
// list sample lacks.
Project SampleLabels() {
    Project p = Project::empty(ProjectKind::Label);
    p.label = {70, 37, 3, 8, 0, 0.5, 0, 0};
    ReportObject pic;
    pic.kind = ObjectKind::Picture;
    pic.content = QStringLiteral("{Schede.sMain2}");
    p.objects << pic;
    ReportObject frame;
    frame.kind = ObjectKind::Frame;
    p.objects << frame;
    return p;
}

}  // namespace

// Text is parsed back and must give an equal project and identical text; a default of List is
// passed, yet the label samples come back as labels, so the written text must carry the kind.
TEST(ReportProjectFile, WrittenProjectsReadBackEqualAndWriteTheSameBytes) {
    for (const Project& p : {SampleList(), SampleLabels(), Project::empty(ProjectKind::Label),
                             Project::empty(ProjectKind::List)}) {
        const QString text = ProjectText(p);
        const ProjectReadResult r = ParseProject(text, "x.lst", ProjectKind::List);
        ASSERT_TRUE(r.ok()) << r.error.text().toStdString() << "\n" << text.toStdString();
        EXPECT_EQ(*r.project, p) << text.toStdString();
        EXPECT_EQ(ProjectText(*r.project), text);
    }
}

// The same round trip through a file on disk, compared byte for byte.
TEST(ReportProjectFile, SaveReadSaveThroughTheDiskKeepsTheFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("1.lst");
    ASSERT_TRUE(WriteProject(SampleList(), path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray first = f.readAll();
    f.close();
    const ProjectReadResult r = ReadProject(path);
    ASSERT_TRUE(r.ok()) << r.error.text().toStdString();
    ASSERT_TRUE(WriteProject(*r.project, path));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), first);
}

// Lengths are rounded to two decimals when written: 12.3456 reads back as 12.35 and 1/3 as 0.33.
TEST(ReportProjectFile, LengthsAreKeptToAHundredthOfAMillimetre) {
    Project p = SampleLabels();
    p.objects[0].x = 12.3456;
    p.objects[0].y = 1.0 / 3.0;
    const ProjectReadResult r = ParseProject(ProjectText(p), "x.lbl", ProjectKind::Label);
    ASSERT_TRUE(r.ok());
    EXPECT_DOUBLE_EQ(r.project->objects[0].x, 12.35);
    EXPECT_DOUBLE_EQ(r.project->objects[0].y, 0.33);
}

// The reader accepts a leading blank line, "#" comments, CR LF line ends and indented lines.
TEST(ReportProjectFile, HandWrittenFileWithCommentsDefaultsAndWindowsLineEnds) {
    const QString text = QStringLiteral(
        "\r\n# a label sheet\r\ntrovex2-report 1\r\nkind label\r\n"
        "label columns=2 rows=5\r\n   text x=1 y=2 content=\"{Schede.sMain1}\" bold\r\n");
    // The "kind label" line wins over the List default that is passed in.
    const ProjectReadResult r = ParseProject(text, "4.lbl", ProjectKind::List);
    ASSERT_TRUE(r.ok()) << r.error.text().toStdString();
    EXPECT_EQ(r.project->kind, ProjectKind::Label);
    // columns=2 and rows=5 give 2 x 5 = 10 labels per page.
    EXPECT_EQ(r.project->labelsPerPage(), 10);
    ASSERT_EQ(r.project->objects.size(), 1);
    EXPECT_TRUE(r.project->objects[0].font.bold);
    // Attributes not given keep the ReportObject defaults, and with no page line the page stays at
    // PageSetup().
    EXPECT_EQ(r.project->objects[0].width, ReportObject().width);
    EXPECT_EQ(r.project->page, PageSetup());
}

// Each file holds only the version line, so the kind comes from the extension, matched without
// regard to case as "3.LST" shows.
TEST(ReportProjectFile, ProjectWithoutKindTakesTheKindOfItsExtension) {
    QTemporaryDir dir;
    for (const char* name : {"3.lbl", "3.LST"}) {
        const QString path = dir.filePath(name);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("trovex2-report 1\n");
        f.close();
        const ProjectReadResult r = ReadProject(path);
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r.project->kind, QString(name).endsWith("lbl") ? ProjectKind::Label : ProjectKind::List);
    }
}

// Every broken line gives a message with the file and the line number, never a crash.
TEST(ReportProjectFile, BrokenLinesNameTheFileAndTheLine) {
    struct Case {
        const char* text;
        int line;
        const char* words;
    };
    const Case cases[] = {
        {"", 0, "empty"},
        {"hello\n", 1, "not a report project"},
        {"trovex2-report 7\n", 1, "newer"},
        {"trovex2-report x\n", 1, "not a format version"},
        {"trovex2-report 1\n\nbogus x=1\n", 3, "unknown line \"bogus\""},
        {"trovex2-report 1\ntext x=abc\n", 2, "\"x\" must be a number"},
        {"trovex2-report 1\ntext x=1 colour=red\n", 2, "no attribute \"colour\""},
        {"trovex2-report 1\ntext content=\"open\n", 2, "no closing quote"},
        {"trovex2-report 1\ntext content=\"a\\qb\"\n", 2, "unknown escape"},
        {"trovex2-report 1\ntext x=1 x=2\n", 2, "given twice"},
        {"trovex2-report 1\ntext width=-4\n", 2, "between"},
        {"trovex2-report 1\ntext align=middle\n", 2, "left, center or right"},
        {"trovex2-report 1\ntext bold=maybe\n", 2, "yes or no"},
        {"trovex2-report 1\nkind label\nlabel columns=0\n", 3, "between 1 and 100"},
        {"trovex2-report 1\nkind label\ntable\n", 3, "label project has no \"table\""},
        {"trovex2-report 1\nkind list\nlabel\n", 3, "list project has no \"label\""},
        {"trovex2-report 1\nkind list\ncolumn width=3\n", 3, "must follow the \"table\""},
        {"trovex2-report 1\nkind list\ntable\ntext x=1\n", 4, "header or the footer"},
        {"trovex2-report 1\npage\npage\n", 3, "second \"page\""},
        {"trovex2-report 1\ntext\nkind list\n", 3, "before the page"},
        {"trovex2-report 1\nkind poster\n", 2, "label or list"},
        {"trovex2-report 1\nkind list\ntable kind=6\n", 3, "between 0 and 5"},
        {"trovex2-report 1\ntext content=\"a\"b\n", 2, "space must follow"},
    };
    for (const Case& c : cases) {
        // Each case is parsed with the same path and default kind, so only the text decides the
        // error.
        const ProjectReadResult r = ParseProject(QString::fromUtf8(c.text), "/rpt/1.lst", ProjectKind::List);
        ASSERT_FALSE(r.ok()) << c.text;
        EXPECT_EQ(r.error.line, c.line) << c.text;
        EXPECT_TRUE(r.error.message.contains(QString::fromUtf8(c.words))) << r.error.message.toStdString();
        const QString expected =
            c.line ? QStringLiteral("/rpt/1.lst, line %1: ").arg(c.line) : QStringLiteral("/rpt/1.lst: ");
        EXPECT_TRUE(r.error.text().startsWith(expected)) << r.error.text().toStdString();
    }
}

TEST(ReportProjectFile, UnreadableFilesGiveAMessage) {
    QTemporaryDir dir;
    ProjectReadResult r = ReadProject(dir.filePath("9.lbl"));
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error.text(), dir.filePath("9.lbl") + ": the file does not exist");

    const QString bad = dir.filePath("2.lst");
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("trovex2-report 1\ntitle text=\"caf\xe9\"\n");
    f.close();
    r = ReadProject(bad);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error.line, 2);
    EXPECT_TRUE(r.error.message.contains("UTF-8"));
}

TEST(ReportContent, NamesAndExpansion) {
    const QString content = QStringLiteral("{Schede.sMain1} - { Schede.sMain3 } {{x}} {Schede.sMain1} {open");
    // Names come back once each, in first-seen order, with the spaces inside the braces trimmed;
    // "{{x}}" and the unclosed "{open" are not names.
    EXPECT_EQ(NamesIn(content), (QStringList{"Schede.sMain1", "Schede.sMain3"}));
    const QString out = ExpandContent(content, [](const QString& n) { return n.toUpper(); });
    // Each name is replaced through the callback, doubled braces print as single braces, and the
    // unclosed brace is left as it was.
    EXPECT_EQ(out, QStringLiteral("SCHEDE.SMAIN1 - SCHEDE.SMAIN3 {x} SCHEDE.SMAIN1 {open"));
    EXPECT_EQ(KindOfFile("/a/b/7.LBL"), ProjectKind::Label);
    EXPECT_EQ(KindOfFile("/a/b/7.lst"), ProjectKind::List);
}

TEST(ReportDeclarations, NamesMatchWithoutCaseAndADeclarationReplacesTheLast) {
    Declarations d;
    d.define("Schede.sMain1", "Abbey Road", kTypeText, false);
    d.define("SCHEDE.SMAIN1", "Let It Be", kTypeText, true);
    d.define("Elementi.ID", "3", kTypeNumeric, true);
    // Lookup ignores case, and a later define replaces the content and the field flag of the
    // earlier one.
    EXPECT_EQ(d.content("schede.smain1"), "Let It Be");
    ASSERT_NE(d.find("Elementi.id"), nullptr);
    EXPECT_EQ(d.find("Elementi.id")->type, kTypeNumeric);
    EXPECT_TRUE(d.find("Schede.sMain1")->field);
    // The name list keeps the spelling and position of the first definition, not of the one that
    // replaced it.
    EXPECT_EQ(d.names(), (QStringList{"Schede.sMain1", "Elementi.ID"}));
    // An undeclared name gives empty content.
    EXPECT_EQ(d.content("Schede.sMain9"), "");
    EXPECT_TRUE(StandardNames().contains("Elementi.sElementi1"));
    EXPECT_TRUE(StandardNames().contains("Schede.dtAltro13"));
}
