#pragma once
// A disk that runs out of room, for the full-disk tests, in two kinds:
//   - kTmpfs: a small tmpfs mounted on a temporary folder and filled with a filler file, so every
//     write of every file there (the database, its journal, temporary copies) ends with "No space
//     left on device", as on a full disk. Mounting needs the right to mount (root, CAP_SYS_ADMIN);
//     without it the disk is not ready and the test skips.
//   - kFileSizeLimit: a plain temporary folder, and the process's file size limit (RLIMIT_FSIZE, with
//     SIGXFSZ ignored) lowered while the disk is full, so a file that would grow past it fails with
//     "File too large". The limit holds for every file the process writes, and programs started while
//     it holds inherit it. Needs no rights, so it runs everywhere.
// fill() leaves the room the scenario needs; relieve() gives the disk back.

#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <vector>

namespace testsupport {

class SmallDisk {
public:
    enum Kind { kTmpfs, kFileSizeLimit };

    // `size`: the tmpfs's size (the file size limit kind has no size of its own).
    explicit SmallDisk(Kind kind, qint64 size = 32LL * 1024 * 1024) : kind_(kind) {
        root_ = dir_.filePath("disk");
        QDir().mkpath(root_);
        if (kind_ == kFileSizeLimit) {
            ready_ = true;
            return;
        }
        const QByteArray options = "size=" + QByteArray::number(size) + ",mode=0700";
        if (::mount("tmpfs", QFile::encodeName(root_).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                    options.constData()) == 0) {
            ready_ = mounted_ = true;
        } else {
            whyNot_ = QStringLiteral(
                          "cannot mount a small tmpfs here (%1): the full-disk test needs the right "
                          "to mount")
                          .arg(QString::fromLocal8Bit(std::strerror(errno)));
        }
    }
    ~SmallDisk() {
        relieve();
        if (mounted_) ::umount2(QFile::encodeName(root_).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool ready() const { return ready_; }
    const QString& whyNot() const { return whyNot_; }
    // The folder on the disk.
    const QString& path() const { return root_; }
    QString file(const QString& relative) const { return root_ + '/' + relative; }
    Kind kind() const { return kind_; }

    // From now on the tmpfs has about `freeBytes` left (to the page), or no file may grow beyond
    // `largestFile` bytes.
    void fill(qint64 freeBytes, qint64 largestFile) {
        relieve();
        if (kind_ == kFileSizeLimit) {
            ::signal(SIGXFSZ, SIG_IGN);
            ::getrlimit(RLIMIT_FSIZE, &saved_);
            rlimit lowered = saved_;
            lowered.rlim_cur = rlim_t(largestFile);
            limited_ = ::setrlimit(RLIMIT_FSIZE, &lowered) == 0;
            return;
        }
        const QByteArray filler = QFile::encodeName(file(".filler"));
        const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0) return;
        const std::vector<char> block(1 << 16, 'f');
        qint64 written = 0;
        for (;;) {
            const ssize_t n = ::write(fd, block.data(), block.size());
            if (n <= 0) break;
            written += n;
        }
        (void)::ftruncate(fd, std::max<qint64>(0, written - freeBytes));
        ::close(fd);
    }
    void relieve() {
        if (limited_) {
            ::setrlimit(RLIMIT_FSIZE, &saved_);
            limited_ = false;
        }
        if (mounted_) QFile::remove(file(".filler"));
    }

private:
    Kind kind_;
    QTemporaryDir dir_;
    QString root_;
    bool ready_ = false;
    bool mounted_ = false;
    bool limited_ = false;
    rlimit saved_{};
    QString whyNot_;
};

inline const char* SmallDiskName(SmallDisk::Kind kind) {
    return kind == SmallDisk::kTmpfs ? "FullTmpfs" : "FileSizeLimit";
}

// What the user reads of a full disk, in either kind: the store's words or the system's.
inline bool NamesTheFullDisk(const QString& message) {
    return message.contains("disk is full") || message.contains("No space left on device") ||
           message.contains("File too large");
}

}  // namespace testsupport
