// Opening files from the program (help pages, a card's films and sounds, links): the desktop's handler
// gets them, nothing is ever started, and when no handler opens a page the message names its path.
// A stored picture that is no regular file is not read.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QDesktopServices>
#include <QWidget>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <chrono>
#include <future>

#include "ModalDriver.h"
#include "TestSupport.h"
#include "frame/Dialogs.h"
#include "frame/Language.h"
#include "ui/MsgDialogs.h"
#include "ui/Picture.h"
#include "ui/SkinHolder.h"

namespace {

// Stands in for the desktop: remembers what it was asked to open.
class Desktop : public QObject {
    Q_OBJECT
public:
    Desktop() { QDesktopServices::setUrlHandler("file", this, "open"); }
    ~Desktop() override { QDesktopServices::unsetUrlHandler("file"); }
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

bool writeFile(const QString& path, const QByteArray& bytes, QFile::Permissions mode) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.setPermissions(mode);
}

TEST(ShellOpen, AFileWithTheExecuteBitGoesToTheDesktopAndNeverRuns) {
    QTemporaryDir dir;
    const QString marker = dir.filePath("ran");
    const QString film = dir.filePath("film.avi");  // as on a FAT mount: every file executable
    ASSERT_TRUE(writeFile(film, "#!/bin/sh\ntouch '" + marker.toUtf8() + "'\n",
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    Desktop desktop;
    EXPECT_TRUE(frame::sbShellOpen(nullptr, film));
    EXPECT_TRUE(frame::sbShellOpen(nullptr, QUrl::fromLocalFile(film).toString()));
    EXPECT_FALSE(testsupport::WaitUntil([&] { return QFile::exists(marker); }, 500)) << "the file ran";
    EXPECT_EQ(desktop.opened, QList<QUrl>({QUrl::fromLocalFile(film), QUrl::fromLocalFile(film)}));
}

TEST(ShellOpen, OnlyRegularFilesAndFoldersAreOpened) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("pipe.mp3");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    Desktop desktop;
    EXPECT_FALSE(frame::sbShellOpen(nullptr, fifo));
    EXPECT_FALSE(frame::sbShellOpen(nullptr, "/dev/zero"));
    EXPECT_FALSE(frame::sbShellOpen(nullptr, dir.filePath("gone.htm")));
    EXPECT_TRUE(desktop.opened.isEmpty());
    EXPECT_TRUE(frame::sbShellOpen(nullptr, dir.path()));
    EXPECT_EQ(desktop.opened, QList<QUrl>{QUrl::fromLocalFile(dir.path())});
}

TEST(StoredPictures, AFifoIsNotReadSoTheWindowCannotHang) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("cover.jpg");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    auto reading = std::async(std::launch::async, [&] { return ui::ReadPicture(fifo).isNull(); });
    if (reading.wait_for(std::chrono::seconds(3)) != std::future_status::ready) {
        QFile writer(fifo);  // lets the blocked read end
        ASSERT_TRUE(writer.open(QIODevice::WriteOnly));
        writer.close();
        reading.wait();
        FAIL() << "reading the picture waited on the FIFO";
    }
    EXPECT_TRUE(reading.get());
}

TEST(ShellOpen, WithoutAHandlerTheMessageNamesThePagesPath) {
    // The offscreen platform has no desktop to hand pages to, as a machine without xdg-open.
    testsupport::TempInstallation install;
    frame::sbLoadMessages();
    ui::SkinHolder().sbLoadSkin();
    const QString page = install.file("hlp/index.htm");
    ASSERT_TRUE(QFile::exists(page));
    QString shown;
    testmodal::WhenModal([&](QWidget* dialog) {
        if (auto* error = qobject_cast<ui::frmMsgError*>(dialog)) shown = error->Aggiunte();
        testmodal::PressKey(dialog, Qt::Key_Return);
    });
    EXPECT_FALSE(ui::OpenOrTell(nullptr, page));
    EXPECT_EQ(shown, page);
}

}  // namespace

#include "opening_files_test.moc"
