// Where the program files and the user's data live: a self-contained folder beside the programs, an
// installed copy (bin/ beside share/trovex2/) whose data lives in the data home, and the data home
// made from the fresh installation on the first start, private to the user and never refilled.

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>

#include "frame/Folders.h"
#include "frame/FoldersDataHome.h"
#include "frame/FoldersLayout.h"
#include "frame/Paths.h"

namespace {

void writeFile(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(content);
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

int modeOf(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return -1;
    return st.st_mode & 07777;
}

// Every file and folder below a folder, with its size: what a test compares to prove nothing changed.
QStringList listing(const QString& folder) {
    QStringList out;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        out << QDir(folder).relativeFilePath(it.filePath()) + ' ' + QString::number(it.fileInfo().size());
    }
    out.sort();
    return out;
}

// A small fresh installation: the language file, a template, and the user part (the user file and
// two users' folders) in userPart: the same folder when laid out beside the programs, fresh/ when
// installed.
void layOutProgramFiles(const QString& root, const QString& userPart = {}) {
    const QString user = userPart.isEmpty() ? root : userPart;
    writeFile(root + "/cfg/lang.ini", "[MSGERROR]\r\n");
    writeFile(root + "/tpl/Dark/index.htm", "<html></html>");
    writeFile(root + "/hlp/index.htm", "<html></html>");
    writeFile(user + "/cfg/usr.ini", "[USR1]\r\nname=kupro\r\n");
    writeFile(user + "/usr/kupro/db/dbTrovex2.mdb", "catalogue");
    writeFile(user + "/usr/kupro/cat/1/lang.ini", "[CONFIG]\r\n");
    writeFile(user + "/usr/user2/db/dbTrovex2.mdb", "catalogue 2");
}

class FoldersLayoutTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString root = dir.path();
    QString prefix = root + "/prefix";
    QString home = root + "/home/.local/share/trovex2";
    mode_t savedMask = 0;

    void SetUp() override {
        // A permissive umask must not widen the data home's modes.
        savedMask = ::umask(0);
    }
    void TearDown() override {
        ::umask(savedMask);
        frame::sbInitFolders(root);
    }

    frame::InstallationLayout installed() {
        QDir().mkpath(prefix + "/bin");
        layOutProgramFiles(prefix + "/share/trovex2", prefix + "/share/trovex2/fresh");
        return frame::FindInstallationLayout(prefix + "/bin", home);
    }
};

TEST_F(FoldersLayoutTest, LayoutFollowsWhereTheProgramFilesAre) {
    // The build folder's runnable installation: everything beside the programs.
    layOutProgramFiles(root + "/build/trovex2");
    const frame::InstallationLayout build = frame::FindInstallationLayout(root + "/build/trovex2/", home);
    EXPECT_EQ(build.programs, root + "/build/trovex2");
    EXPECT_EQ(build.programFiles, root + "/build/trovex2");
    EXPECT_EQ(build.data, root + "/build/trovex2");
    EXPECT_FALSE(build.dataFromTemplate());

    // An installed copy, under any prefix, even one the user may write (a staging folder): the
    // program files in share/trovex2, the data in the data home.
    const frame::InstallationLayout inst = installed();
    EXPECT_EQ(inst.programs, prefix + "/bin");
    EXPECT_EQ(inst.programFiles, prefix + "/share/trovex2");
    EXPECT_EQ(inst.data, home);
    EXPECT_EQ(inst.userTemplate, prefix + "/share/trovex2/fresh");
    EXPECT_TRUE(inst.dataFromTemplate());

    // Programs with no program files anywhere near keep today's behaviour: their own folder.
    QDir().mkpath(root + "/lonely");
    const frame::InstallationLayout lonely = frame::FindInstallationLayout(root + "/lonely", home);
    EXPECT_EQ(lonely.programFiles, root + "/lonely");
    EXPECT_EQ(lonely.data, root + "/lonely");
}

TEST_F(FoldersLayoutTest, ReadOnlyFolderBesideTheProgramsKeepsTheDataInTheHome) {
    // A copy of the build folder's installation in a folder its user cannot write: modes for a user,
    // a read-only file system for the superuser, who may write any folder.
    const QString opt = root + "/opt/trovex2";
    QDir().mkpath(opt);
    const QByteArray native = QFile::encodeName(opt);
    const bool superuser = ::geteuid() == 0;
    if (superuser && ::mount("tmpfs", native.constData(), "tmpfs", 0, "size=1m") != 0)
        GTEST_SKIP() << "the superuser may write any folder, and no read-only file system can be mounted";
    struct Restore {
        QByteArray folder;
        bool mounted;
        ~Restore() {
            if (mounted) ::umount2(folder.constData(), MNT_DETACH);
        }
    } restore{native, superuser};
    layOutProgramFiles(opt);
    if (superuser) {
        ASSERT_EQ(::mount("tmpfs", native.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=1m"), 0)
            << std::strerror(errno);
    } else {
        ASSERT_EQ(::chmod(QFile::encodeName(opt + "/cfg").constData(), 0555), 0);
        ASSERT_EQ(::chmod(native.constData(), 0555), 0);
    }
    const frame::InstallationLayout layout = frame::FindInstallationLayout(opt, home);
    const frame::DataHomeResult made = frame::PrepareDataHome(layout);
    if (!superuser) {
        ::chmod(native.constData(), 0755);
        ::chmod(QFile::encodeName(opt + "/cfg").constData(), 0755);
    }
    EXPECT_EQ(layout.programFiles, opt);
    EXPECT_EQ(layout.userTemplate, opt);
    EXPECT_EQ(layout.data, home);
    // The data home is made from the folder's own user part.
    EXPECT_TRUE(made.ok) << made.path.toStdString() << ": " << made.reason.toStdString();
    EXPECT_EQ(readFile(home + "/usr/user2/db/dbTrovex2.mdb"), "catalogue 2");
}

TEST_F(FoldersLayoutTest, DataHomeFollowsTheXdgRules) {
    struct Case {
        const char* xdg;
        const char* expected;
    };
    const Case cases[] = {
        {"/data/me", "/data/me/trovex2"},
        {"/data/me/", "/data/me/trovex2"},
        {"", "/home/me/.local/share/trovex2"},
        {"relative/path", "/home/me/.local/share/trovex2"},  // not absolute: ignored
    };
    for (const Case& c : cases) EXPECT_EQ(frame::DataHomeFolder(c.xdg, "/home/me"), c.expected) << c.xdg;
}

TEST_F(FoldersLayoutTest, FolderTableSplitsProgramFilesFromData) {
    const frame::InstallationLayout layout = installed();
    frame::sbInitFolders(layout);
    const frame::Folders& f = frame::folders();
    const QString share = prefix + "/share/trovex2";
    EXPECT_EQ(f.installation, home);
    EXPECT_EQ(f.programs, prefix + "/bin");
    EXPECT_EQ(f.languageFile, share + "/cfg/lang.ini");
    EXPECT_EQ(f.templates, share + "/tpl/");
    EXPECT_EQ(f.help, share + "/hlp/");
    EXPECT_EQ(f.currentSkin, share + "/img/skins/predeterminado/");
    EXPECT_EQ(f.userFile(), home + "/cfg/usr.ini");
    EXPECT_EQ(f.users, home + "/usr/");
    // Stored paths of the cards' files are relative to the data, as in the build folder, so a
    // catalogue moved from there into the home keeps its pictures.
    EXPECT_EQ(frame::NativePath("usr\\kupro\\cat\\1\\cover.jpg"), home + "/usr/kupro/cat/1/cover.jpg");

    // A self-contained folder holds all of it, as before.
    frame::sbInitFolders(root + "/self");
    EXPECT_EQ(frame::folders().userFile(), root + "/self/cfg/usr.ini");
    EXPECT_EQ(frame::folders().languageFile, root + "/self/cfg/lang.ini");
    EXPECT_EQ(frame::folders().help, root + "/self/hlp/");
    EXPECT_EQ(frame::folders().programs, root + "/self");
}

TEST_F(FoldersLayoutTest, FirstStartMakesAPrivateCopyOfTheUserPart) {
    const frame::InstallationLayout layout = installed();
    const QStringList programFilesBefore = listing(layout.programFiles);
    const frame::DataHomeResult made = frame::PrepareDataHome(layout);
    ASSERT_TRUE(made.ok) << made.path.toStdString() << ": " << made.reason.toStdString();

    EXPECT_EQ(readFile(home + "/cfg/usr.ini"), "[USR1]\r\nname=kupro\r\n");
    EXPECT_EQ(readFile(home + "/usr/kupro/db/dbTrovex2.mdb"), "catalogue");
    EXPECT_EQ(readFile(home + "/usr/user2/db/dbTrovex2.mdb"), "catalogue 2");
    // Only the user part: the program files stay where they are.
    EXPECT_FALSE(QFileInfo::exists(home + "/cfg/lang.ini"));
    EXPECT_FALSE(QFileInfo::exists(home + "/fresh"));
    EXPECT_FALSE(QFileInfo::exists(home + "/tpl"));
    EXPECT_EQ(listing(layout.programFiles), programFilesBefore)
        << "nothing is written beside the program files";

    // Private to the user, parents made on the way included.
    for (const QString& folder : {root + "/home/.local", root + "/home/.local/share", home, home + "/cfg",
                                  home + "/usr", home + "/usr/kupro", home + "/usr/kupro/cat/1"})
        EXPECT_EQ(modeOf(folder), 0700) << folder.toStdString();
    QDirIterator files(home, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    int count = 0;
    while (files.hasNext()) {
        const QString file = files.next();
        EXPECT_EQ(modeOf(file), 0600) << file.toStdString();
        EXPECT_FALSE(file.endsWith(".part") || file.contains(".partial")) << file.toStdString();
        ++count;
    }
    EXPECT_EQ(count, 4);
}

TEST_F(FoldersLayoutTest, UpgradeNeverOverwritesOrRefillsTheUsersData) {
    const frame::InstallationLayout layout = installed();
    ASSERT_TRUE(frame::PrepareDataHome(layout).ok);
    // The user works: cards saved, a user's folder removed on purpose.
    writeFile(home + "/usr/kupro/db/dbTrovex2.mdb", "my cards");
    writeFile(home + "/cfg/usr.ini", "[USR1]\r\nname=me\r\n");
    ASSERT_TRUE(QDir(home + "/usr/user2").removeRecursively());
    // An upgrade brings new program files, a changed template and a new user's folder.
    writeFile(layout.userTemplate + "/usr/kupro/db/dbTrovex2.mdb", "new empty catalogue");
    writeFile(layout.userTemplate + "/usr/user3/db/dbTrovex2.mdb", "catalogue 3");
    const QStringList before = listing(home);

    EXPECT_TRUE(frame::PrepareDataHome(layout).ok);
    EXPECT_EQ(listing(home), before);
    EXPECT_EQ(readFile(home + "/usr/kupro/db/dbTrovex2.mdb"), "my cards");
    EXPECT_EQ(readFile(home + "/cfg/usr.ini"), "[USR1]\r\nname=me\r\n");
}

TEST_F(FoldersLayoutTest, StartCutShortIsFinishedNextTime) {
    const frame::InstallationLayout layout = installed();
    // A first start died while copying user2's folder, after kupro's was in place.
    writeFile(home + "/usr/kupro/db/dbTrovex2.mdb", "kupro's copy");
    writeFile(home + "/usr/.user2.partial/db/dbTrovex2.mdb", "cat");

    ASSERT_TRUE(frame::PrepareDataHome(layout).ok);
    EXPECT_EQ(readFile(home + "/usr/kupro/db/dbTrovex2.mdb"), "kupro's copy") << "a folder in place is kept";
    EXPECT_EQ(readFile(home + "/usr/user2/db/dbTrovex2.mdb"), "catalogue 2");
    EXPECT_FALSE(QFileInfo::exists(home + "/usr/.user2.partial"));
    EXPECT_TRUE(QFileInfo::exists(home + "/cfg/usr.ini"));
}

TEST_F(FoldersLayoutTest, DataHomeThatCannotBeMadeIsReportedWithItsPath) {
    frame::InstallationLayout layout = installed();
    // The place of the data home is taken by a file.
    writeFile(root + "/blocked", "not a folder");
    layout.data = root + "/blocked/trovex2";
    const frame::DataHomeResult made = frame::PrepareDataHome(layout);
    EXPECT_FALSE(made.ok);
    EXPECT_TRUE(made.path.startsWith(root + "/blocked")) << made.path.toStdString();
    EXPECT_FALSE(made.reason.isEmpty());
    EXPECT_TRUE(frame::DataHomeFailureDetail(made).contains(made.path));

    // A template without its user file leaves no user file behind, so the next start tries again.
    layout.data = home;
    ASSERT_TRUE(QFile::remove(layout.userTemplate + "/cfg/usr.ini"));
    EXPECT_FALSE(frame::PrepareDataHome(layout).ok);
    EXPECT_FALSE(QFileInfo::exists(home + "/cfg/usr.ini"));
}

TEST_F(FoldersLayoutTest, PrefixWhoseShareFolderIsTheDataHome) {
    // cmake --install --prefix ~/.local: the program files land in the data home itself.
    const QString local = root + "/home/.local";
    QDir().mkpath(local + "/bin");
    layOutProgramFiles(local + "/share/trovex2", local + "/share/trovex2/fresh");
    const frame::InstallationLayout layout = frame::FindInstallationLayout(local + "/bin", home);
    EXPECT_EQ(layout.programFiles, home);
    EXPECT_EQ(layout.data, home);
    ASSERT_TRUE(frame::PrepareDataHome(layout).ok);
    EXPECT_EQ(readFile(home + "/usr/kupro/db/dbTrovex2.mdb"), "catalogue");
    EXPECT_EQ(modeOf(home), 0700);
    EXPECT_EQ(modeOf(home + "/cfg/usr.ini"), 0600);

    // The user's cards; then the next install lays the program files out again, which never
    // reaches the user's part.
    writeFile(home + "/usr/kupro/db/dbTrovex2.mdb", "my cards");
    layOutProgramFiles(local + "/share/trovex2", local + "/share/trovex2/fresh");
    ASSERT_TRUE(frame::PrepareDataHome(layout).ok);
    EXPECT_EQ(readFile(home + "/usr/kupro/db/dbTrovex2.mdb"), "my cards");
}

TEST_F(FoldersLayoutTest, SelfContainedInstallationIsLeftAlone) {
    layOutProgramFiles(root + "/build/trovex2");
    const QStringList before = listing(root);
    EXPECT_TRUE(frame::PrepareDataHome(frame::FindInstallationLayout(root + "/build/trovex2", home)).ok);
    EXPECT_EQ(listing(root), before);
    EXPECT_FALSE(QFileInfo::exists(root + "/home"));
}

}  // namespace
