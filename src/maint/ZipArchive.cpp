#include "ZipArchive.h"

#include <zip.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>
#include <vector>

#include "ArdelMessages.h"
#include "frame/FileUtils.h"
#include "store/DatabaseUse.h"

namespace maint {
namespace {

// The reason for a library error in the user's language; the library's own (English) words for the
// rare errors the table leaves out.
QString zipReason(int code, const QString& libraryText) {
    switch (code) {
        case ZIP_ER_NOZIP:
            return ArdelText("errZipNonZip", QStringLiteral("The file is not a ZIP archive."));
        case ZIP_ER_INCONS:
        case ZIP_ER_CRC:
        case ZIP_ER_EOF:
        case ZIP_ER_ZLIB:
        case ZIP_ER_COMPRESSED_DATA:
            return ArdelText("errZipDanneggiato", QStringLiteral("The archive is damaged."));
        case ZIP_ER_SEEK:
            return ArdelText("errZipAccesso", QStringLiteral("The archive cannot be accessed."));
        case ZIP_ER_READ:
            return ArdelText("errZipLettura", QStringLiteral("The archive cannot be read."));
        case ZIP_ER_WRITE:
        case ZIP_ER_TMPOPEN:
        case ZIP_ER_RENAME:
        case ZIP_ER_CLOSE:
            return ArdelText("errZipScrittura", QStringLiteral("The archive cannot be written."));
        case ZIP_ER_OPEN:
            return ArdelText("errZipApertura", QStringLiteral("The file cannot be opened."));
        case ZIP_ER_MEMORY:
            return ArdelText("errZipMemoria", QStringLiteral("There is not enough memory."));
        case ZIP_ER_COMPNOTSUPP:
            return ArdelText(
                "errZipCompressione",
                QStringLiteral("The archive uses a compression method this program does not read."));
        case ZIP_ER_ENCRNOTSUPP:
        case ZIP_ER_NOPASSWD:
        case ZIP_ER_WRONGPASSWD:
            return ArdelText("errZipCifrato", QStringLiteral("The archive is encrypted."));
        default:
            return libraryText;
    }
}

// The table's reason for a library error, with the system's own reason (a full disk, a missing
// permission) where the library had one.
QString zipReason(const zip_error_t* error) {
    zip_error_t copy;
    zip_error_init_with_code(&copy, zip_error_code_zip(error));
    QString reason = zipReason(zip_error_code_zip(error), QString::fromUtf8(zip_error_strerror(&copy)));
    zip_error_fini(&copy);
    const int system = zip_error_code_system(error);
    if (zip_error_system_type(error) == ZIP_ET_SYS && system != 0) {
        const QString said = QString::fromLocal8Bit(std::strerror(system));
        if (reason.endsWith('.'))
            reason.insert(reason.size() - 1, QStringLiteral(" (") + said + ')');
        else
            reason += QStringLiteral(" (") + said + ')';
    }
    return reason;
}

ZipError openError(int code, const QString& zipPath) {
    if (code == ZIP_ER_NOENT)
        return ZipError(
            code, ArdelText("errNonEsiste", QStringLiteral("The file '%1' does not exist.")).arg(zipPath));
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const ZipError e(code, zipReason(&error));
    zip_error_fini(&error);
    return e;
}

ZipError archiveError(zip_t* archive) {
    const zip_error_t* error = zip_get_error(archive);
    return ZipError(zip_error_code_zip(error), zipReason(error));
}

// The pending archive and the library's temporary files beside it ("<pending>.XXXXXX"), which a
// backup that was killed leaves behind. The names are the backup's own.
void removePending(const QString& pending) {
    const QFileInfo info(pending);
    QFile::remove(pending);
    QDir folder = info.absoluteDir();
    for (const QString& name : folder.entryList({info.fileName() + QStringLiteral(".??????")}, QDir::Files))
        folder.remove(name);
}

void onZipProgress(zip_t*, double fraction, void* state) {
    (*static_cast<const ZipProgress*>(state))(fraction);
}

// Closes a read-only archive whatever happens.
struct ReadArchive {
    zip_t* z = nullptr;
    ~ReadArchive() {
        if (z) zip_discard(z);
    }
};

// Files the backup stores as they are: they are compressed already, and deflating them again only
// costs time.
bool alreadyCompressed(const QString& name) {
    static const QStringList kinds = {"jpg",  "jpeg", "png", "gif", "mp3", "ogg",  "avi",  "mpg",
                                      "mpeg", "mp4",  "mkv", "wmv", "zip", "webm", "flac", "m4a"};
    return kinds.contains(QFileInfo(name).suffix().toLower());
}

// The free space of the disk that holds `folder`, or of its nearest existing parent.
qint64 freeSpace(const QString& folder) {
    QFileInfo at(folder);
    while (!at.exists() && !at.absolutePath().isEmpty() && at.absoluteFilePath() != at.absolutePath())
        at = QFileInfo(at.absolutePath());
    const QStorageInfo disk(at.absoluteFilePath());
    return disk.isValid() ? disk.bytesAvailable() : -1;
}

ZipError writeError(const QString& path, const QString& reason) {
    return ZipError(ZIP_ER_WRITE,
                    ArdelText("errScrittura", QStringLiteral("Cannot write '%1' (%2).")).arg(path, reason));
}

}  // namespace

QString SafeEntryPath(const QString& entryName) {
    QString name = entryName;
    name.replace('\\', '/');
    if (name.isEmpty() || name.startsWith('/')) return {};
    if (name.size() >= 2 && name[1] == ':') return {};  // "C:..." names a drive
    QStringList parts = name.split('/');
    if (parts.last().isEmpty()) parts.removeLast();  // a folder entry ends with "/"
    if (parts.isEmpty()) return {};
    for (const QString& part : parts)
        if (part.isEmpty() || part == "." || part == "..") return {};
    return parts.join('/');
}

void ZipFile(const QString& file, const QString& zipPath, const ZipProgress& progress) {
    ZipFiles({{file, QFileInfo(file).fileName()}}, zipPath, progress);
}

void ZipFiles(const ZipEntries& files, const QString& zipPath, const ZipProgress& progress) {
    for (const auto& [file, name] : files)
        if (!QFileInfo(file).isFile())
            throw ZipError(
                ZIP_ER_OPEN,
                ArdelText("errNonEsiste", QStringLiteral("The file '%1' does not exist.")).arg(file));
    // The archive is written whole under a name of its own, flushed to the disk, and only then takes
    // the place of the earlier backup: a kill or a power cut leaves the earlier backup or the new one.
    const QString pending = zipPath + QStringLiteral(".new");
    removePending(pending);
    int code = 0;
    zip_t* z = zip_open(QFile::encodeName(pending).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!z) throw openError(code, QDir::toNativeSeparators(zipPath));
    for (const auto& [file, entryName] : files) {
        zip_source_t* source = zip_source_file(z, QFile::encodeName(file).constData(), 0, -1);
        const QByteArray name = entryName.toUtf8();
        zip_int64_t index = -1;
        if (!source ||
            (index = zip_file_add(z, name.constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE)) < 0) {
            if (source) zip_source_free(source);
            const ZipError e = archiveError(z);
            zip_discard(z);
            throw e;
        }
        if (alreadyCompressed(entryName))
            zip_set_file_compression(z, zip_uint64_t(index), ZIP_CM_STORE, 0);
        else
            zip_set_file_compression(z, zip_uint64_t(index), ZIP_CM_DEFLATE, 6);
    }
    if (progress)
        zip_register_progress_callback_with_state(z, 0.01, onZipProgress, nullptr, (void*)&progress);
    // The library writes a temporary file beside the pending archive and renames it when complete.
    if (zip_close(z) != 0) {
        const ZipError e = archiveError(z);
        zip_discard(z);
        removePending(pending);
        throw e;
    }
    // The archive holds the user's cards: readable by the owner only, whatever the umask says.
    QFile::setPermissions(pending, QFile::ReadOwner | QFile::WriteOwner);
    if (!frame::SyncToDisk(pending) ||
        ::rename(QFile::encodeName(pending).constData(), QFile::encodeName(zipPath).constData()) != 0) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        removePending(pending);
        throw writeError(zipPath, reason);
    }
    frame::SyncToDisk(QFileInfo(zipPath).absolutePath());
}

std::vector<ArchiveEntry> ListArchive(const QString& zipPath) {
    int code = 0;
    ReadArchive archive;
    archive.z = zip_open(QFile::encodeName(zipPath).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!archive.z) throw openError(code, QDir::toNativeSeparators(zipPath));
    std::vector<ArchiveEntry> entries;
    const zip_int64_t count = zip_get_num_entries(archive.z, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        if (zip_stat_index(archive.z, zip_uint64_t(i), 0, &st) != 0) throw archiveError(archive.z);
        const QString raw = QString::fromUtf8(st.name);
        const QString path = SafeEntryPath(raw);
        if (path.isEmpty())
            throw ZipError(
                ZIP_ER_INCONS,
                ArdelText("errFuori", QStringLiteral("The archive entry '%1' would be written outside the "
                                                     "chosen folder; nothing was restored."))
                    .arg(raw));
        const bool folder = raw.endsWith('/') || raw.endsWith('\\');
        if (!folder && st.size > kRatioFloor &&
            st.size / std::max<zip_uint64_t>(st.comp_size, 1) > kMaxCompressionRatio)
            throw ZipError(ZIP_ER_INCONS,
                           ArdelText("errRapporto",
                                     QStringLiteral("The archive entry '%1' would unpack to %2 bytes from "
                                                    "%3: no backup looks like that. Nothing was restored."))
                               .arg(raw)
                               .arg(st.size)
                               .arg(st.comp_size));
        entries.push_back({zip_uint64_t(i), path, folder, st.size, st.comp_size});
    }
    return entries;
}

void CheckRoomFor(const std::vector<ArchiveEntry>& entries, const QString& folder) {
    zip_uint64_t total = 0;
    for (const ArchiveEntry& e : entries) total += e.size;
    const qint64 room = freeSpace(folder);
    if (room >= 0 && total > zip_uint64_t(room))
        throw ZipError(
            ZIP_ER_WRITE,
            ArdelText("errSpazio", QStringLiteral("The archive unpacks to %1 bytes, but the disk of "
                                                  "'%2' has only %3 bytes free (%4). Nothing was "
                                                  "restored."))
                .arg(total)
                .arg(QDir::toNativeSeparators(folder))
                .arg(room)
                .arg(QString::fromLocal8Bit(std::strerror(ENOSPC))));
}

void UnzipArchive(const QString& zipPath, const QString& folder, const ZipProgress& progress) {
    // Every name and size is checked before anything is written.
    const std::vector<ArchiveEntry> entries = ListArchive(zipPath);
    CheckRoomFor(entries, folder);
    zip_uint64_t total = 0;
    for (const ArchiveEntry& e : entries) total += e.size;

    int code = 0;
    ReadArchive archive;
    archive.z = zip_open(QFile::encodeName(zipPath).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!archive.z) throw openError(code, QDir::toNativeSeparators(zipPath));

    const QString base = QDir(folder).absolutePath() + '/';
    zip_uint64_t done = 0;
    std::vector<char> buffer(1 << 20);
    for (const ArchiveEntry& e : entries) {
        const QString target = base + e.path;
        if (e.folder) {
            if (!QDir().mkpath(target))
                throw ZipError(
                    ZIP_ER_WRITE,
                    ArdelText("errCartella", QStringLiteral("Cannot create the folder '%1'.")).arg(target));
            continue;
        }
        if (!QDir().mkpath(QFileInfo(target).absolutePath()))
            throw ZipError(ZIP_ER_WRITE,
                           ArdelText("errCartella", QStringLiteral("Cannot create the folder '%1'."))
                               .arg(QFileInfo(target).absolutePath()));
        // A database a running program works on is not replaced under it.
        store::DatabaseUseLock inUse = store::DatabaseUseLock::Exclusive(target);
        QSaveFile out(target);
        out.setDirectWriteFallback(false);
        // Written unbuffered, so a short write (a full disk, a file too large) is seen at once with the
        // system's reason, which Qt does not keep for it. The file in place is replaced only by a
        // complete one.
        if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            throw ZipError(ZIP_ER_WRITE, ArdelText("errScrittura", QStringLiteral("Cannot write '%1' (%2)."))
                                             .arg(target, out.errorString()));
        zip_file_t* in = zip_fopen_index(archive.z, e.index, 0);
        if (!in) throw archiveError(archive.z);
        zip_int64_t n = 0;
        zip_uint64_t written = 0;
        while ((n = zip_fread(in, buffer.data(), buffer.size())) > 0) {
            // The directory's size was checked against the disk; an entry that goes on past it lies.
            written += zip_uint64_t(n);
            if (written > e.size) {
                zip_fclose(in);
                out.cancelWriting();
                throw ZipError(
                    ZIP_ER_INCONS,
                    ArdelText("errPiuGrande",
                              QStringLiteral("The archive entry '%1' is larger than its archive says."))
                        .arg(e.path));
            }
            errno = 0;
            if (out.write(buffer.data(), n) != n) {
                const int why = errno;
                zip_fclose(in);
                out.cancelWriting();
                throw ZipError(ZIP_ER_WRITE,
                               ArdelText("errScrittura", QStringLiteral("Cannot write '%1' (%2)."))
                                   .arg(target, frame::WriteFailureReason(why, out)));
            }
            done += zip_uint64_t(n);
            if (progress && total > 0) progress(double(done) / double(total));
        }
        if (n < 0) {
            const ZipError error(zip_error_code_zip(zip_file_get_error(in)),
                                 QString::fromUtf8(zip_error_strerror(zip_file_get_error(in))));
            zip_fclose(in);
            throw error;
        }
        zip_fclose(in);
        if (!out.commit()) throw writeError(target, out.errorString());
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    }
    if (progress) progress(1.0);
}

}  // namespace maint
