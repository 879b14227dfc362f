/*
 * Unpacks a Tellico ZIP archive with libzip into a given folder, in two passes. The first pass
 * walks the archive's directory: it checks every entry name and stated size and picks the document
 * and the pictures, and nothing is written yet. Only then does unpack copy those entries out,
 * counting the bytes that actually come out against the same limits. Every failure becomes an
 * ImportError built through Say. The archive and each opened entry are released by unique_ptr
 * deleters on every path, throws included.
 */
#include "TellicoArchive.h"

#include <zip.h>

#include <QDir>
#include <QFile>
#include <memory>

#include "BoundedXml.h"
#include "ImportTexts.h"

namespace importers {
namespace {

struct ZipCloser {
    // zip_discard closes the archive without writing anything back, which fits an archive opened
    // read-only.
    void operator()(zip_t* z) const { zip_discard(z); }
};
struct ZipFileCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

QString shown(const QString& archive) {
    return QDir::toNativeSeparators(archive);
}

// Every unreadable-archive case ends here, with the archive's native path and the libzip reason in
// the message.
[[noreturn]] void damaged(const QString& archive, const QString& why) {
    throw ImportError(Say("errArchivio", QStringLiteral("%1 is not a readable Tellico archive (%2)."))
                          .arg(shown(archive), why));
}

// Copies one entry into `to`, never more than `limit` bytes.
void unpack(zip_t* z, zip_uint64_t index, const QString& name, const QString& to, qint64 limit,
            const QString& archive) {
    std::unique_ptr<zip_file_t, ZipFileCloser> in(zip_fopen_index(z, index, 0));
    if (!in) damaged(archive, QString::fromUtf8(zip_strerror(z)));
    QFile out(to);
    if (!out.open(QIODevice::WriteOnly))
        throw ImportError(Say("errNonScrivibile", QStringLiteral("%1 cannot be written (%2)."))
                              .arg(QDir::toNativeSeparators(to), out.errorString()));
    // Reads in 64 KiB chunks and checks the running total before each write. A file written here
    // therefore never holds more than `limit` bytes, even when the directory understated the
    // entry's size.
    char buffer[64 * 1024];
    qint64 total = 0;
    for (;;) {
        const zip_int64_t n = zip_fread(in.get(), buffer, sizeof buffer);
        if (n < 0) damaged(archive, QString::fromUtf8(zip_file_strerror(in.get())));
        if (n == 0) break;
        total += n;
        // The limit shows in MB by a shift of 20 bits, so the 32 MB picture default (33554432
        // bytes) prints as 32.
        if (total > limit)
            throw ImportError(Say("errVoceTroppoGrande", QStringLiteral("%1: \"%2\" is larger than %3 MB."))
                                  .arg(shown(archive), name)
                                  .arg(limit >> 20));
        if (out.write(buffer, n) != n)
            throw ImportError(Say("errNonScrivibile", QStringLiteral("%1 cannot be written (%2)."))
                                  .arg(QDir::toNativeSeparators(to), out.errorString()));
    }
}

}  // namespace

QString UnpackTellicoArchive(const QString& archive, const QString& folder, const ReadLimits& limits) {
    int error = 0;
    // QFile::encodeName gives the path in the file system's 8-bit encoding, which libzip's C API
    // takes.
    std::unique_ptr<zip_t, ZipCloser> z(zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &error));
    // On failure zip_open leaves only an error code. It is wrapped in a zip_error_t to get its
    // text, which is freed before damaged throws.
    if (!z) {
        zip_error_t e;
        zip_error_init_with_code(&e, error);
        const QString why = QString::fromUtf8(zip_error_strerror(&e));
        zip_error_fini(&e);
        damaged(archive, why);
    }
    const zip_int64_t count = zip_get_num_entries(z.get(), 0);
    zip_int64_t document = -1;
    qint64 pictures = 0;
    struct Picture {
        zip_uint64_t index;
        QString name;
    };
    QList<Picture> wanted;
    // First every name and size, before anything is written.
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        if (zip_stat_index(z.get(), zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
            damaged(archive, QString::fromUtf8(zip_strerror(z.get())));
        QString name = QString::fromUtf8(st.name);
        // A folder entry ends in '/'. The slash is dropped so the name check sees a plain name,
        // and isFolder keeps folders out of the picture list.
        const bool isFolder = name.endsWith('/');
        if (isFolder) name.chop(1);
        // One rejected name refuses the whole archive, not only that entry.
        if (!SafeRelativeName(name))
            throw ImportError(
                Say("errFuoriRadice",
                    QStringLiteral("%1 holds an entry outside its folder (\"%2\"): it is not read."))
                    .arg(shown(archive), QString::fromUtf8(st.name)));
        // An entry whose directory gives no size counts as 0 here, and unpack still bounds its
        // real bytes.
        const qint64 size = (st.valid & ZIP_STAT_SIZE) ? qint64(st.size) : 0;
        // Only the document at the archive's root is taken; when several entries carry that name,
        // the last one wins.
        if (name == QLatin1String("tellico.xml")) {
            if (size > limits.maxDocumentBytes)
                throw ImportError(
                    Say("errTroppoGrande", QStringLiteral("%1 is larger than %2 MB: it is not read."))
                        .arg(name)
                        .arg(limits.maxDocumentBytes >> 20));
            document = i;
        } else if (name.startsWith(QLatin1String("images/")) && name.count('/') == 1 && !isFolder) {
            if (size > limits.maxPictureBytes) continue;  // the plan reports the picture as missing
            // The sum of stated sizes bounds all the pictures together. With the 2048 MB default,
            // 70 pictures of 30 MB (2100 MB) refuse the file.
            pictures += size;
            if (pictures > limits.maxPicturesBytes)
                throw ImportError(
                    Say("errVoceTroppoGrande", QStringLiteral("%1: \"%2\" is larger than %3 MB."))
                        .arg(shown(archive), QStringLiteral("images/"))
                        .arg(limits.maxPicturesBytes >> 20));
            wanted << Picture{zip_uint64_t(i), name};
        }
    }
    // An archive without a root tellico.xml is refused, with that name given as the reason.
    if (document < 0) damaged(archive, QStringLiteral("tellico.xml"));
    const QString xmlPath = QDir(folder).filePath(QStringLiteral("tellico.xml"));
    // The document is bounded by the same limit as its stated size.
    unpack(z.get(), zip_uint64_t(document), QStringLiteral("tellico.xml"), xmlPath, limits.maxDocumentBytes,
           archive);
    // images/ is made even when no picture is wanted.
    QDir(folder).mkpath(QStringLiteral("images"));
    // Pictures keep their archive names, so "images/<id>" lands at <folder>/images/<id>.
    for (const Picture& p : wanted)
        unpack(z.get(), p.index, p.name, QDir(folder).filePath(p.name), limits.maxPictureBytes, archive);
    return xmlPath;
}

}  // namespace importers
