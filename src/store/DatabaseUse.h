#pragma once
// "Another program has the database open". A program that works on a catalogue database holds a
// shared use lock on the file for as long as it runs; the maintenance tool, before it checks,
// compacts, copies or replaces the file, takes the lock exclusively and gives up with error 3356
// when it cannot. The lock is an advisory file lock (flock) on the database file itself: the
// operating system drops it when the process ends, so a crash never leaves the file marked, and it
// does not touch the engine's own byte-range locks.

#include <QString>

#include "DbError.h"

namespace store {

namespace err {
inline constexpr int kOpenByAnotherProgram = 3356;
}  // namespace err

class DatabaseUseLock {
public:
    DatabaseUseLock() = default;
    ~DatabaseUseLock();
    DatabaseUseLock(DatabaseUseLock&& other) noexcept;
    DatabaseUseLock& operator=(DatabaseUseLock&& other) noexcept;
    DatabaseUseLock(const DatabaseUseLock&) = delete;
    DatabaseUseLock& operator=(const DatabaseUseLock&) = delete;

    // A program that works on the database: shared with other such programs. Throws DbError 3356
    // while the maintenance tool holds the file. A file that cannot be opened gives an empty lock
    // (the engine reports the missing file when the program opens it).
    static DatabaseUseLock Share(const QString& path);
    // The maintenance tool: the file to itself. Throws DbError 3356 while any other program (or
    // another lock of this process) holds it; a missing file gives an empty lock.
    static DatabaseUseLock Exclusive(const QString& path);

    bool held() const { return fd_ >= 0; }
    // Lets go of the lock (also done when the object goes).
    void release();

    // Only the engine's connections may be open on the file when the lock is released: closing any
    // descriptor of a file ends every engine lock the process holds on it.

private:
    static DatabaseUseLock take(const QString& path, bool exclusive);
    int fd_ = -1;
};

// The error of a database that another program has open.
DbError OpenByAnotherProgram(const QString& path);

}  // namespace store
