/*
 * Takes and gives up the advisory use lock on one database file. take opens the file read-only and
 * asks for a shared or exclusive flock without waiting; a conflict closes the descriptor and
 * throws the 3356 error. The lock object alone owns the descriptor: a move hands it over and
 * leaves the source at -1, and release or the destructor closes it.
 */
#include "DatabaseUse.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <utility>

namespace store {

DatabaseUseLock::~DatabaseUseLock() {
    release();
}

DatabaseUseLock::DatabaseUseLock(DatabaseUseLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

DatabaseUseLock& DatabaseUseLock::operator=(DatabaseUseLock&& other) noexcept {
    // The self-move check keeps release from closing the very descriptor about to be kept.
    if (this != &other) {
        release();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

void DatabaseUseLock::release() {
    if (fd_ >= 0) ::close(fd_);  // closing the descriptor drops the lock
    fd_ = -1;
}

DatabaseUseLock DatabaseUseLock::Share(const QString& path) {
    return take(path, false);
}

DatabaseUseLock DatabaseUseLock::Exclusive(const QString& path) {
    return take(path, true);
}

DatabaseUseLock DatabaseUseLock::take(const QString& path, bool exclusive) {
    DatabaseUseLock lock;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    // A file that cannot be opened returns the lock with fd_ still -1, so held() is false and no
    // error is raised here.
    if (fd < 0) return lock;
    if (::flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
        ::close(fd);
        throw OpenByAnotherProgram(path);
    }
    lock.fd_ = fd;
    return lock;
}

DbError OpenByAnotherProgram(const QString& path) {
    return DbError(err::kOpenByAnotherProgram,
                   QStringLiteral("The database '%1' is open in another program; close it first.")
                       .arg(QFileInfo(path).fileName()));
}

}  // namespace store
