// INI access: the profile semantics the settings, user and label files rely on.

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include "TestSupport.h"
#include "frame/Cp1252.h"
#include "frame/Ini.h"

using frame::GetINI;
using frame::sbSetINI;

namespace {

// Each test gets a fresh temporary folder, so the file at path starts absent. write replaces the
// whole file and read returns its raw bytes, so tests can compare exact bytes, CR LF line ends
// included.
class IniTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // This works only because dir is declared above path: members are built in declaration order,
    // so dir exists before filePath is called.
    QString path = dir.filePath("test.ini");
    void write(const QByteArray& bytes) {
        QFile f(path);
        // ASSERT_TRUE in a void helper returns from write only, not from the test, so a failed
        // open leaves the test reading whatever the file held before.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray read() {
        QFile f(path);
        // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a
        // value; on failure readAll gives empty bytes.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
};

// One row of a read table: the bytes written, the section and key asked for, and the text GetINI
// must return when "def" is the default.
struct ReadCase {
    const char* name;
    QByteArray file;
    const char* section;
    const char* key;
    QString expected;
};

TEST_F(IniTest, ReadsWithProfileSemantics) {
    // 300 characters is past the 254 cap, so the "value cut at 254" row expects only the first 254
    // back.
    const QString longValue(300, 'x');
    const ReadCase cases[] = {
        {"plain", "[CFG]\r\nlogged=1\r\n", "CFG", "logged", "1"},
        {"section and key without case", "[Cfg]\r\nLOGGED=1\r\n", "cfg", "Logged", "1"},
        {"spaces around key and value", "[CFG]\r\n  logged  =  7  \r\n", "CFG", "logged", "7"},
        {"missing key gives default", "[CFG]\r\nother=1\r\n", "CFG", "logged", "def"},
        {"missing section gives default", "[X]\r\nlogged=1\r\n", "CFG", "logged", "def"},
        {"key of another section not seen", "[A]\r\nk=a\r\n[B]\r\nj=b\r\n", "B", "k", "def"},
        {"empty value is empty, not default", "[CFG]\r\nusr=\r\n", "CFG", "usr", ""},
        {"value cut at 254", "[S]\r\nk=" + longValue.toLatin1() + "\r\n", "S", "k", longValue.left(254)},
        {"windows-1252 bytes", "[S]\r\nk=caf\xe9 \x80\r\n", "S", "k", QString::fromUtf8("café €")},
        {"unix line ends", "[S]\nk=v\n", "S", "k", "v"},
        {"value with equals sign", "[S]\r\nk=a=b\r\n", "S", "k", "a=b"},
        {"quoted value", "[S]\r\nk=\"a b\"\r\n", "S", "k", "a b"},
        {"comment line ignored", "[S]\r\n;k=x\r\nk=y\r\n", "S", "k", "y"},
    };
    // All rows share one file, and each write overwrites it entirely, so no row sees an earlier
    // row's content; the row name is streamed so a failure says which row.
    for (const auto& c : cases) {
        write(c.file);
        EXPECT_EQ(GetINI(c.section, c.key, "def", path), c.expected) << c.name;
    }
}

TEST_F(IniTest, MissingFileGivesDefault) {
    EXPECT_EQ(GetINI("CFG", "logged", "0", dir.filePath("none.ini")), "0");
}

TEST_F(IniTest, WriteCreatesFileSectionAndKey) {
    // The trailing backslash is a literal one, written unescaped. The first write must create the
    // file, the section header and the key with CR LF ends.
    sbSetINI("PATH", "skins", "notte\\", path);
    EXPECT_EQ(read(), QByteArray("[PATH]\r\nskins=notte\\\r\n"));
    // An empty value is stored as "usr=" with nothing after the sign, so reading it gives "" and
    // not the default.
    sbSetINI("CFG", "usr", "", path);
    EXPECT_EQ(GetINI("CFG", "usr", "def", path), "");
    EXPECT_TRUE(read().contains("\r\nusr=\r\n"));
}

TEST_F(IniTest, WriteReplacesValueAndKeepsEverythingElse) {
    write("; users\r\n[CFG]\r\nlogged=0\r\nusr=anna\r\n\r\n[1]\r\nusr=kupro\r\n");
    // Section and key are spelled in other cases than in the file: the existing line is rewritten
    // in place with its stored spelling, and the comment, blank line and section [1] stay byte for
    // byte.
    sbSetINI("cfg", "LOGGED", "1", path);
    sbSetINI("CFG", "pwd", "x", path);  // new key lands at the end of its section
    EXPECT_EQ(read(),
              QByteArray("; users\r\n[CFG]\r\nlogged=1\r\nusr=anna\r\npwd=x\r\n\r\n[1]\r\nusr=kupro\r\n"));
}

TEST_F(IniTest, WriteRoundTripsWindows1252) {
    const QString value = QString::fromUtf8("àèéìòù € œ");
    sbSetINI("S", "k", value, path);
    EXPECT_EQ(GetINI("S", "k", "", path), value);
    EXPECT_TRUE(read().contains("\xe0\xe8\xe9\xec\xf2\xf9 \x80 \x9c"));
}

TEST_F(IniTest, ValuesWindows1252CannotHoldComeBackExactly) {
    // A skin folder in Greek, a CDDB folder in Cyrillic and Chinese, an emoji: the file turns UTF-8,
    // keeps its other values, and stays UTF-8 for later writes.
    write("[PATH]\r\ndir=caf\xe9\r\n");
    const QString values[] = {QString::fromUtf8("\u03b8\u03ad\u03bc\u03b1\\"),
                              QString::fromUtf8("/home/\u0430\u043d\u043d\u0430/\u5149\u789f"),
                              QString::fromUtf8("\U0001F3B5")};
    for (const QString& v : values) {
        sbSetINI("PATH", "skins", v, path);
        EXPECT_EQ(GetINI("PATH", "skins", "", path), v);
        // After every write the older dir value must still read the same, so moving the file to
        // UTF-8 re-encodes the values already in it.
        EXPECT_EQ(GetINI("PATH", "dir", "", path), QString::fromUtf8("caf\u00e9"));
    }
    // An ASCII value would fit Windows-1252, yet the raw bytes must still hold dir in UTF-8 form:
    // a file once turned UTF-8 is not turned back.
    sbSetINI("PATH", "skins", "plain", path);
    EXPECT_EQ(GetINI("PATH", "dir", "", path), QString::fromUtf8("caf\u00e9"));
    EXPECT_TRUE(read().contains("caf\xc3\xa9"));
}

TEST_F(IniTest, Utf8FilesAreReadAsUtf8WithTheirMarkSkipped) {
    const ReadCase cases[] = {
        {"mark before the first section", "\xef\xbb\xbf[PATH]\r\nskins=notte\\\r\n", "PATH", "skins",
         "notte\\"},
        {"UTF-8 without a mark", "[PATH]\r\nskins=\xce\xb8\r\n", "PATH", "skins",
         QString::fromUtf8("\u03b8")},
        {"marked", "\xef\xbb\xbf[S]\r\nk=caf\xc3\xa9\r\n", "S", "k", QString::fromUtf8("caf\u00e9")},
        // Bytes that are no UTF-8 are Windows-1252, as every shipped file is, mark or not.
        {"not UTF-8", "[S]\r\nk=caf\xe9\xc3\r\n", "S", "k", QString::fromUtf8("caf\u00e9\u00c3")},
        {"marked but not UTF-8", "\xef\xbb\xbf[S]\r\nk=\xe8\r\n", "S", "k", QString::fromUtf8("\u00e8")},
    };
    for (const auto& c : cases) {
        write(c.file);
        EXPECT_EQ(GetINI(c.section, c.key, "def", path), c.expected) << c.name;
    }
}

// Walks every INI file under a temporary installation and compares the general text decoder with
// plain Windows-1252 on each, so UTF-8 detection cannot change how any shipped file reads.
TEST(ShippedFiles, ReadAsWindows1252AsBefore) {
    testsupport::TempInstallation install;
    QDirIterator it(install.path(), {"*.ini"}, QDir::Files, QDirIterator::Subdirectories);
    int files = 0;
    while (it.hasNext()) {
        QFile f(it.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        EXPECT_EQ(frame::fromTextFile(bytes), frame::fromCp1252(bytes)) << f.fileName().toStdString();
        ++files;
    }
    // Without this, an empty or wrong installation folder would let the loop pass without checking
    // anything.
    EXPECT_GT(files, 10);
}

TEST_F(IniTest, WriteIntoMissingFolderFailsSilently) {
    // The folders are not created; the write must return quietly, and the read that follows gets
    // the default.
    sbSetINI("S", "k", "v", dir.filePath("no/such/folder/x.ini"));
    EXPECT_EQ(GetINI("S", "k", "def", dir.filePath("no/such/folder/x.ini")), "def");
}

TEST_F(IniTest, NumbersFallBackToDefault) {
    // lvwEle2 is not a number and lvwEle3 is absent: both must give the default 100, while 150
    // parses as 150.
    write("[frmScheda]\r\nlvwEle1=150\r\nlvwEle2=wide\r\n");
    EXPECT_EQ(frame::GetINIInt("frmScheda", "lvwEle1", 100, path), 150);
    EXPECT_EQ(frame::GetINIInt("frmScheda", "lvwEle2", 100, path), 100);
    EXPECT_EQ(frame::GetINIInt("frmScheda", "lvwEle3", 100, path), 100);
}

}  // namespace
