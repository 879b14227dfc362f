/*
 * Reads a disc's TOC text from a Linux drive in three ways. cSPTI sends a SCSI READ TOC through
 * SG_IO to the drive path. cASPI scans the /dev/sg* devices for the one whose table matches the
 * tracks that cMCI reads from the given drive. cMCI uses the cdrom ioctls. GetMediaTOC tries these
 * in order, limited by the chosen interface. GetMediaTOCWithin runs it on a thread with a
 * deadline, and GetCDDrive picks a default drive.
 */
#include "TocReaders.h"

#include <fcntl.h>
#include <linux/cdrom.h>
#include <scsi/scsi.h>
#include <scsi/sg.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

#include "TocText.h"

namespace cddb {

namespace {

// An open device, closed when it goes out of scope.
class Device {
public:
    explicit Device(const QString& path)
        : fd_(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK)) {}
    ~Device() {
        if (fd_ >= 0) ::close(fd_);
    }
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;
    int fd() const { return fd_; }
    bool isOpen() const { return fd_ >= 0; }

private:
    int fd_;
};

constexpr unsigned kCommandTimeoutMs = 5000;

}  // namespace

QByteArray ReadTocTable(int fd) {
    QByteArray table(kTocTableSize, '\0');
    unsigned char command[kReadTocCommand.size()];
    std::copy(kReadTocCommand.begin(), kReadTocCommand.end(), command);
    unsigned char sense[32] = {};
    sg_io_hdr_t io{};
    io.interface_id = 'S';
    io.cmd_len = sizeof command;
    io.cmdp = command;
    io.mx_sb_len = 14;
    io.sbp = sense;
    io.dxfer_direction = SG_DXFER_FROM_DEV;
    io.dxfer_len = kTocTableSize;
    io.dxferp = table.data();
    io.timeout = kCommandTimeoutMs;
    // The table is returned only when the ioctl succeeds and the host, driver and device status
    // all report success; anything else gives an empty array.
    if (::ioctl(fd, SG_IO, &io) < 0) return {};
    if ((io.info & SG_INFO_OK_MASK) != SG_INFO_OK) return {};
    return table;
}

bool cSPTI::InitMediaToc(const QString& drive) {
    const Device device(drive.trimmed());
    if (!device.isOpen()) return false;
    const TocResult result = TocFromTable(ReadTocTable(device.fd()));
    if (!result.ok) return false;
    toc_ = result.text;
    return true;
}

QStringList cASPI::GenericDevices() {
    QStringList devices;
    // Only the /dev/sg* entries are listed; their order is set by the sort below.
    const QStringList names = QDir("/dev").entryList({"sg*"}, QDir::System | QDir::Files, QDir::Name);
    for (const QString& name : names) devices << "/dev/" + name;
    // sg10 after sg9.
    std::sort(devices.begin(), devices.end(), [](const QString& a, const QString& b) {
        // Names are compared by length first, so "sg10" comes after "sg9".
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    return devices;
}

// The TOC text without its lead-out (the part compared between a device and the reference).
static QString TrackAddresses(const QString& toc) {
    // Everything after the last space is dropped, so "150 20000 30000" becomes "150 20000".
    const qsizetype lastSpace = toc.lastIndexOf(' ');
    return lastSpace < 0 ? toc : toc.left(lastSpace);
}

bool cASPI::InitMediaToc(const QString& drive) {
    // The reference: which table the requested drive holds.
    cMCI reference;
    if (!reference.InitMediaToc(drive)) return false;
    // The lead-out is left out of the comparison, so a device reading matches on the track
    // addresses alone.
    const QString wanted = TrackAddresses(reference.GetTOC());

    for (const QString& path : GenericDevices()) {
        const Device device(path);
        if (!device.isOpen()) continue;
        sg_scsi_id id{};
        // Devices that do not report a CD-ROM type, or do not answer the id query, are skipped.
        if (::ioctl(device.fd(), SG_GET_SCSI_ID, &id) < 0 || id.scsi_type != TYPE_ROM) continue;
        const QByteArray table = ReadTocTable(device.fd());
        if (table.isEmpty()) continue;
        // Bytes 2 and 3 of the READ TOC header are the first and last track numbers.
        const int first = static_cast<uint8_t>(table.at(2));
        const int last = static_cast<uint8_t>(table.at(3));
        // An empty table or one of more than 99 tracks ends the whole search.
        if ((first == 0 && last == 0) || last - first + 1 > kMaxTracks) return false;
        const TocResult result = TocFromTable(table);
        if (result.ok && TrackAddresses(result.text) == wanted) {
            toc_ = result.text;
            return true;
        }
    }
    return false;
}

bool cMCI::InitMediaToc(const QString& drive) {
    const Device device(drive.trimmed());
    if (!device.isOpen()) return false;
    cdrom_tochdr header{};
    if (::ioctl(device.fd(), CDROMREADTOCHDR, &header) < 0) return false;
    const int first = header.cdth_trk0;
    const int last = header.cdth_trk1;
    // The drive must report at least one track, numbered from 1, and no more than kMaxTracks.
    if (first < 1 || last < first || last - first + 1 > kMaxTracks) return false;

    const auto startOf = [&device](int track, int64_t* frames) {
        cdrom_tocentry entry{};
        entry.cdte_track = static_cast<__u8>(track);
        entry.cdte_format = CDROM_MSF;
        if (::ioctl(device.fd(), CDROMREADTOCENTRY, &entry) < 0) return false;
        *frames = FramesOf(entry.cdte_addr.msf.minute, entry.cdte_addr.msf.second, entry.cdte_addr.msf.frame);
        return true;
    };
    QStringList addresses;
    int64_t start = 0;
    for (int track = first; track <= last; ++track) {
        if (!startOf(track, &start)) return false;
        addresses << QString::number(start);
    }
    int64_t leadOut = 0;
    // The lead-out is read through the same entry call with CDROM_LEADOUT as the track number.
    if (!startOf(CDROM_LEADOUT, &leadOut)) return false;
    // The last track's length, counted as the drive's audio device reports it, ends one frame before
    // the lead-out: the lead-out is its start plus that length plus one.
    const int64_t lastLength = leadOut - start - 1;
    addresses << QString::number(start + lastLength + 1);
    toc_ = addresses.join(' ');
    return true;
}

QString GetMediaTOC(const QString& drive, int cddbInterface) {
    try {
        // Each reader is a temporary, so no state carries over from one attempt to the next.
        const auto attempt = [&drive](TocReader&& reader) {
            return reader.InitMediaToc(drive) ? reader.GetTOC() : QString();
        };
        QString toc;
        // In automatic mode the three readers are tried in turn, and a later one runs only when
        // the earlier ones gave an empty text.
        if (cddbInterface == kInterfaceAuto || cddbInterface == kInterfacePassThrough) toc = attempt(cSPTI());
        if (toc.isEmpty() && (cddbInterface == kInterfaceAuto || cddbInterface == kInterfaceScan))
            toc = attempt(cASPI());
        if (toc.isEmpty() && (cddbInterface == kInterfaceAuto || cddbInterface == kInterfaceCdrom))
            toc = attempt(cMCI());
        return toc;
    } catch (...) {
        return {};
    }
}

QString GetMediaTOCWithin(const QString& drive, int cddbInterface, int timeoutMs) {
    struct Shared {
        std::mutex mutex;
        QString toc;
        std::atomic<bool> done{false};
    };
    // The state is shared through a shared_ptr, so this function can return at the deadline while
    // the detached thread is still running.
    auto shared = std::make_shared<Shared>();
    // The reader thread owns a share of the result, so a drive that answers after the deadline writes
    // into memory that still exists.
    std::thread([shared, drive, cddbInterface] {
        const QString toc = GetMediaTOC(drive, cddbInterface);
        std::lock_guard lock(shared->mutex);
        shared->toc = toc;
        shared->done = true;
    }).detach();

    QEventLoop loop;
    QTimer poll;
    QTimer deadline;
    deadline.setSingleShot(true);
    // A 10 ms poll ends the wait once the reader is done, so the wait is not held to the full
    // timeout.
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (shared->done) loop.quit();
    });
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    poll.start(10);
    deadline.start(timeoutMs);
    // The wait is skipped when the reader finished before the loop started. User input is kept out
    // while it runs, but timers and painting go on.
    if (!shared->done) loop.exec(QEventLoop::ExcludeUserInputEvents);
    std::lock_guard lock(shared->mutex);
    // A result that arrives after the deadline is not returned; the caller gets an empty text.
    return shared->done ? shared->toc : QString();
}

QString GetCDDrive() {
    // The kernel's list of CD-ROM drives ("drive name:\tsr1\tsr0"); the lowest-numbered comes first.
    QFile info("/proc/sys/dev/cdrom/info");
    QStringList names;
    if (info.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : info.readAll().split('\n'))
            if (line.startsWith("drive name:")) {
                names =
                    QString::fromLatin1(line.mid(11)).split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
                break;
            }
    }
    // When the kernel list cannot be read, the /dev/sr* entries are used instead.
    if (names.isEmpty()) names = QDir("/dev").entryList({"sr*"}, QDir::System | QDir::Files);
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    for (const QString& name : names)
        if (QFile::exists("/dev/" + name)) return "/dev/" + name;
    return {};
}

}  // namespace cddb
