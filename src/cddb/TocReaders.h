#pragma once
// The readers of an audio CD's table of contents on Linux. Three routes give the same TOC text (see
// TocText.h), and a chooser tries them in a fixed order or uses one of them only:
//   cSPTI  the READ TOC command sent to the drive's device through the kernel's SCSI pass-through
//          (SG_IO), with a 5 second command timeout;
//   cASPI  a scan of the SCSI generic devices (/dev/sg*) of CD-ROM type, each sent the same command,
//          the requested drive recognised by comparing the track addresses with the table the
//          kernel's CD-ROM calls give for it (the reference);
//   cMCI   the kernel's CD-ROM calls (CDROMREADTOCHDR, CDROMREADTOCENTRY) on the drive's device.
// No reader reports an error: no drive, no disc, a data disc, a refused command all end in
// InitMediaToc returning false. Devices are opened without blocking and closed before InitMediaToc
// returns. A drive is a device path such as "/dev/sr0".

#include <QString>
#include <QStringList>

namespace cddb {

// The routes of the chooser (the client's CDDBInterface).
enum CddbInterface { kInterfaceAuto = 0, kInterfacePassThrough = 1, kInterfaceScan = 2, kInterfaceCdrom = 3 };

class TocReader {
public:
    virtual ~TocReader() = default;
    // Reads the table of the CD in the drive; true when a usable table was read.
    virtual bool InitMediaToc(const QString& drive) = 0;
    // The TOC text of the last successful InitMediaToc.
    QString GetTOC() const { return toc_; }

protected:
    QString toc_;
};

class cSPTI : public TocReader {
public:
    bool InitMediaToc(const QString& drive) override;
};

class cASPI : public TocReader {
public:
    bool InitMediaToc(const QString& drive) override;
    // The SCSI generic devices scanned, in order (tests may point the scan elsewhere).
    static QStringList GenericDevices();
};

class cMCI : public TocReader {
public:
    bool InitMediaToc(const QString& drive) override;
};

// The chooser: with CDDBInterface 0 tries cSPTI, cASPI, cMCI in this order; 1, 2 or 3 use only that
// reader. The first successful reader's TOC text, or the empty text.
QString GetMediaTOC(const QString& drive, int cddbInterface);

// The same, run aside so that a drive that does not answer cannot hold the caller: the caller's
// events are processed while it waits (the windows keep painting) and after `timeoutMs` the empty
// text is returned whatever the drive does.
QString GetMediaTOCWithin(const QString& drive, int cddbInterface, int timeoutMs);

// The device of the first CD-ROM drive ("/dev/sr0"), in the order of the kernel's drive names; empty
// when the computer has none.
QString GetCDDrive();

// Sends READ TOC to an open device through SG_IO; the 804-byte table, or empty when the command fails.
QByteArray ReadTocTable(int fd);

}  // namespace cddb
