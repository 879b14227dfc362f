// Stored paths, the case-blind path resolver and the file helpers.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "frame/FileUtils.h"
#include "frame/Folders.h"
#include "frame/Paths.h"

namespace {

// Each test gets a fresh temporary installation holding one five-byte file. Its folder and file
// names on disk differ in case from how the tests spell them. SetUp then points the folder table
// at that installation.
class PathsTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // This is built from dir's path, so dir must be declared above it: members are initialized in
    // declaration order.
    QString install = dir.path() + "/Trovex2";
    void SetUp() override {
        QDir().mkpath(install + "/usr/Kupro/cat/1");
        QFile f(install + "/usr/Kupro/cat/1/Cover.JPG");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("12345");
        f.close();
        // This runs last, so the folder table is built for an installation that already holds the
        // user folder and the file.
        frame::sbInitFolders(install);
    }
};

TEST_F(PathsTest, StoredPathResolvesWithoutRegardToCase) {
    // The stored form is lower case with backslashes. Each component is matched against the disk
    // without regard to case, so "kupro" resolves to "Kupro" and "cover.jpg" to "Cover.JPG". The
    // size 5 is the byte count written in SetUp.
    EXPECT_EQ(frame::NativePath("usr\\kupro\\cat\\1\\cover.jpg"), install + "/usr/Kupro/cat/1/Cover.JPG");
    EXPECT_TRUE(frame::FileExists(install + "/USR/kupro/cat/1/cover.jpg"));
    EXPECT_EQ(frame::GetFileSize(install + "/usr/kupro/cat/1/cover.jpg"), 5);
    EXPECT_EQ(frame::GetFileName(install + "/usr/kupro/cat/1/cover.jpg"), "Cover.JPG");
}

TEST_F(PathsTest, MissingFilesGiveNeutralResults) {
    EXPECT_FALSE(frame::FileExists(install + "/usr/kupro/none.jpg"));
    EXPECT_FALSE(frame::FileExists(""));
    EXPECT_FALSE(frame::FileExists(install + "/usr"));  // a folder is not a file
    EXPECT_EQ(frame::GetFileSize(install + "/none"), 0);
    EXPECT_EQ(frame::GetFileName(install + "/none"), "");
    // A component missing in any case is kept as given, naming the file to create.
    EXPECT_EQ(frame::NativePath("usr\\KUPRO\\new.jpg"), install + "/usr/Kupro/new.jpg");
}

// A path under the installation loses that prefix and has no leading backslash. A path elsewhere
// keeps a leading backslash and is only lower-cased, with its separators swapped.
TEST_F(PathsTest, RelativePathIsLowerCaseWithBackslashes) {
    EXPECT_EQ(frame::GetRelativePath(install + "/usr/Kupro/cat/1/Cover.JPG"),
              "usr\\kupro\\cat\\1\\cover.jpg");
    EXPECT_EQ(frame::GetRelativePath("/Other/Place/A.jpg"), "\\other\\place\\a.jpg");
    // The installation's folder names further in (a backup of it) are another file.
    EXPECT_EQ(frame::GetRelativePath("/media/bak" + install + "/img/X.jpg"),
              ("\\media\\bak" + install + "\\img\\x.jpg").toLower().replace('/', '\\'));
    // Here the installation's text is a prefix but not a whole folder name, so nothing is cut off:
    // the match must end at a folder boundary.
    EXPECT_EQ(frame::GetRelativePath(install + "x/img/a.jpg"),
              (install + "x\\img\\a.jpg").toLower().replace('/', '\\'));
    // A stored path that starts with a backslash maps back to an absolute path, not to one under
    // the installation.
    EXPECT_EQ(frame::NativePath("\\other\\place\\a.jpg"), "/other/place/a.jpg");
}

// An empty name, or ".." inside a longer component such as "a..b", stays inside. A ".." component,
// a leading separator of either kind or a drive prefix leaves, even after a first step down as in
// "notte\..\..\".
TEST(StoredFolderNames, StayInsideTheirFolder) {
    for (const char* inside : {"kupro", "notte\\", "notte/", "a..b", "", "sub\\dir"})
        EXPECT_TRUE(frame::StaysInsideFolder(inside)) << inside;
    for (const char* outside : {"..", "..\\..\\etc", "../x", "notte\\..\\..\\", "/etc", "\\etc", "C:\\x"})
        EXPECT_FALSE(frame::StaysInsideFolder(outside)) << outside;
}

// The refused name makes the call return false and leaves currentSkin at the default skin folder.
TEST_F(PathsTest, ASkinThatLeavesTheSkinsFolderGivesTheDefault) {
    EXPECT_FALSE(frame::SetCurrentSkin("..\\..\\..\\"));
    EXPECT_EQ(frame::folders().currentSkin, install + "/img/skins/predeterminado/");
    EXPECT_TRUE(frame::SetCurrentSkin("notte\\"));
}

// userData stays empty until SetUserFolders. The lookup there resolves "kupro" to the "Kupro"
// folder made in SetUp, and the database path is built under it. A skin given with a trailing
// backslash becomes a folder path ending in a slash.
TEST_F(PathsTest, FolderTableAndUserPaths) {
    const frame::Folders& f = frame::folders();
    EXPECT_EQ(f.config, install + "/cfg/");
    EXPECT_EQ(f.languageFile, install + "/cfg/lang.ini");
    EXPECT_EQ(f.currentSkin, install + "/img/skins/predeterminado/");
    EXPECT_TRUE(f.userData.isEmpty());
    frame::SetUserFolders("kupro");
    EXPECT_EQ(f.userData, install + "/usr/Kupro/");
    EXPECT_EQ(f.catalogueDatabase, install + "/usr/Kupro/db/dbTrovex2.mdb");
    EXPECT_EQ(f.databasePassword, "KRV4172");
    frame::SetCurrentSkin("notte\\");
    EXPECT_EQ(f.currentSkin, install + "/img/skins/notte/");
}

// The second call on a folder that already exists must not fail, and the nested path shows that
// missing parents are made.
TEST_F(PathsTest, CreateFolderMakesParentsAndIgnoresExisting) {
    frame::sbCreateFolder(install + "/a/b/c");
    frame::sbCreateFolder(install + "/a/b/c");
    EXPECT_TRUE(QDir(install + "/a/b/c").exists());
}

}  // namespace

namespace {

// A copy onto an existing file fails and leaves it as it was. A missing source creates no
// destination at all. A failed copy into a missing folder leaves neither the file nor a ".part"
// file beside it.
TEST_F(PathsTest, CopyNeverOverwritesAndLeavesNoHalfFile) {
    const QString src = install + "/usr/Kupro/cat/1/Cover.JPG";
    const QString dst = install + "/copy.jpg";
    EXPECT_TRUE(frame::CopyFileTo(src, dst));
    EXPECT_EQ(frame::GetFileSize(dst), 5);
    EXPECT_FALSE(frame::CopyFileTo(src, dst)) << "an existing file is never overwritten";
    EXPECT_FALSE(frame::CopyFileTo(install + "/none", install + "/other.jpg"));
    EXPECT_FALSE(QFile::exists(install + "/other.jpg"));
    EXPECT_FALSE(frame::CopyFileTo(src, install + "/no/folder/x.jpg"));
    EXPECT_FALSE(QFile::exists(install + "/no/folder/x.jpg.part"));
}

}  // namespace
