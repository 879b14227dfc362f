// The modes of the files that hold a user's secrets and cards: the user file 0600, the users'
// folders 0700, folders made for a restore 0700; an older installation is tightened at start-up.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "frame/PrivateFiles.h"

namespace {

int modeOf(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

void make(const QString& path, int mode) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);
}

}  // namespace

TEST(PrivateFiles, AnOlderInstallationIsTightenedAtStartUp) {
    QTemporaryDir root;
    const QString userFile = root.filePath("cfg/usr.ini");
    make(userFile, 0644);
    make(root.filePath("usr/kupro/db/dbTrovex2.mdb"), 0644);
    make(root.filePath("usr/user2/cfg/trovex2.ini"), 0644);
    for (const char* folder : {"usr/kupro", "usr/user2"})
        ASSERT_EQ(::chmod(QFile::encodeName(root.filePath(folder)).constData(), 0755), 0);
    // A link in the users' folder (a folder kept elsewhere) is not the installation's to change.
    QTemporaryDir elsewhere;
    ASSERT_EQ(::chmod(QFile::encodeName(elsewhere.path()).constData(), 0755), 0);
    ASSERT_TRUE(QFile::link(elsewhere.path(), root.filePath("usr/linked")));

    frame::TightenInstallation(userFile, root.filePath("usr/"));
    EXPECT_EQ(modeOf(userFile), 0600);
    EXPECT_EQ(modeOf(root.filePath("usr/kupro")), 0700);
    EXPECT_EQ(modeOf(root.filePath("usr/user2")), 0700);
    EXPECT_EQ(modeOf(elsewhere.path()), 0755);
    // Once tightened, the files below are out of other accounts' reach; a second run changes nothing.
    frame::TightenInstallation(userFile, root.filePath("usr/"));
    EXPECT_EQ(modeOf(root.filePath("usr/kupro")), 0700);
}

TEST(PrivateFiles, FoldersMadeForTheUserAreTheOwnersAlone) {
    QTemporaryDir root;
    ASSERT_EQ(::chmod(QFile::encodeName(root.path()).constData(), 0755), 0);
    const QString deep = root.filePath("a/b/c");
    ASSERT_TRUE(frame::CreatePrivateFolder(deep));
    for (const char* folder : {"a", "a/b", "a/b/c"}) EXPECT_EQ(modeOf(root.filePath(folder)), 0700) << folder;
    EXPECT_EQ(modeOf(root.path()), 0755) << "a folder that was there keeps its mode";
    EXPECT_TRUE(frame::CreatePrivateFolder(deep)) << "an existing folder is fine";
    make(root.filePath("file"), 0644);
    EXPECT_FALSE(frame::CreatePrivateFolder(root.filePath("file/below")));
    frame::MakeFilePrivate(root.filePath("file"));
    EXPECT_EQ(modeOf(root.filePath("file")), 0600);
}
