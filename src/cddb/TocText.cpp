/*
 * Turns a READ TOC table into the TOC text: it reads the track range from the header, checks that
 * the table holds every descriptor, then walks each track's descriptor and the lead-out's,
 * converting their minute-second-frame bytes to frame addresses.
 */
#include "TocText.h"

#include <QStringList>

namespace cddb {

TocResult TocFromTable(const QByteArray& table) {
    TocResult result;
    if (table.size() < 4) return result;
    const auto byte = [&table](int i) { return static_cast<uint8_t>(table.at(i)); };
    const int first = byte(2);
    const int last = byte(3);
    if (first == 0 && last == 0) return result;
    // For first track 1 and last 12 the count is 12, so thirteen descriptors must follow: 4 + 8 *
    // 13 = 108 bytes.
    const int count = last - first + 1;
    if (count < 1 || count > kMaxTracks) return result;
    // count track descriptors and the lead-out's.
    if (table.size() < 4 + 8 * (count + 1)) return result;

    QStringList addresses;
    bool audio = false;
    bool ascending = true;  // a real disc's tracks, and then its lead-out, start ever later
    int64_t previous = -1;
    for (int k = 0; k <= count; ++k) {
        const int at = 4 + 8 * k;
        if (byte(at + 1) == kAudioControl) audio = true;
        // Minute 0, second 2, frame 0 gives 0 * 4500 + 2 * 75 + 0 = 150.
        const int64_t address = FramesOf(byte(at + 5), byte(at + 6), byte(at + 7));
        ascending = ascending && address > previous;
        previous = address;
        addresses << QString::number(address);
    }
    result.text = addresses.join(' ');
    result.ok = audio && ascending;
    return result;
}

}  // namespace cddb
