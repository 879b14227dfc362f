#pragma once
// The table of contents of an audio CD as the drive returns it for the SCSI command READ TOC (format
// 0, addresses in minute-second-frame form), and its one text form, the TOC text: the decimal frame
// address (75 frames a second, counted from the very start of the disc) of every track start and then
// of the lead-out, separated by single spaces.
//
// Layout of the table (big-endian): bytes 0-1 the length of the data that follows, byte 2 the first
// track number, byte 3 the last; from byte 4 one 8-byte descriptor per track and one for the lead-out:
// byte 1 ADR and control, byte 2 track number, bytes 5, 6, 7 minute, second and frame.

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

namespace cddb {

// Room for 100 descriptors behind the 4-byte header: the readers always ask for this many bytes.
inline constexpr int kTocTableSize = 804;
inline constexpr int kMaxTracks = 99;
// The ADR-and-control byte of an audio track without pre-emphasis or copy permission.
inline constexpr uint8_t kAudioControl = 0x10;

// The 10-byte READ TOC command block: addresses in minute-second-frame form, format 0, from track 0,
// allocation length 804.
inline constexpr std::array<uint8_t, 10> kReadTocCommand = {0x43, 0x02, 0x00, 0x00, 0x00,
                                                            0x00, 0x00, 0x03, 0x24, 0x00};

struct TocResult {
    QString text;     // built whenever the header is sound, even when the read does not succeed
    bool ok = false;  // 1 to 99 tracks, at least one audio descriptor (0x10), addresses ascending
};

// Turns a READ TOC table into the TOC text. A table whose first and last track are both 0, that
// names fewer than 1 or more than 99 tracks, or that is shorter than its descriptors fails with an
// empty text; a table without an audio descriptor, or whose addresses do not ascend (a lead-out
// before a track), gives its text but fails.
TocResult TocFromTable(const QByteArray& table);

// The frame address of a minute-second-frame time.
inline int64_t FramesOf(int minute, int second, int frame) {
    return int64_t(minute) * 4500 + int64_t(second) * 75 + frame;
}

}  // namespace cddb
