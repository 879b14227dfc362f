/*
 * Finds the ID3 version 2 tags that open a file and reads one tag's fields with TagLib.
 * FindId3v2Tags steps from tag to tag by the size Id3v2TagSize takes from each header.
 * ReadId3v2Fields parses the first tag's bytes in memory, and GenreNumberOf turns the genre
 * frame's values into a number of the local table.
 */
#include "Id3v2Tag.h"

#include <taglib/id3v1genres.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/tbytevectorstream.h>
#include <taglib/textidentificationframe.h>

#include <QRegularExpression>
#include <algorithm>

#include "BoundedFileReader.h"

namespace media {

namespace {

constexpr int64_t kHeaderSize = 10;
constexpr unsigned char kFooterFlag = 0x10;
// Single-line texts go into element fields that take this many characters when typed; a tag may hold
// any length, and nothing longer is of use on a card.
constexpr int kLineLimit = 255;

QString fromTagLib(const TagLib::String& text) {
    return QString::fromStdWString(text.toWString());
}

QString line(const TagLib::String& text) {
    return fromTagLib(text).left(kLineLimit);
}

}  // namespace

int64_t Id3v2TagSize(const unsigned char* h) {
    if (h[0] != 'I' || h[1] != 'D' || h[2] != '3') return 0;
    if (h[3] < 2 || h[3] > 4 || h[4] == 0xFF) return 0;
    for (int i = 6; i < 10; ++i)
        if (h[i] >= 0x80) return 0;
    // Syncsafe: seven bits from each byte. Example: size bytes 00 00 02 01 give 2×128 + 1 = 257, a
    // 267-byte tag, or 277 with a version 4 footer.
    const int64_t body = (int64_t(h[6]) << 21) | (int64_t(h[7]) << 14) | (int64_t(h[8]) << 7) | int64_t(h[9]);
    const bool footer = h[3] == 4 && (h[5] & kFooterFlag) != 0;
    return kHeaderSize + body + (footer ? kHeaderSize : 0);
}

Id3v2Span FindId3v2Tags(BoundedFileReader& file) {
    Id3v2Span span;
    for (int64_t pos = 0;;) {
        const QByteArray header = file.bytes(pos, kHeaderSize);
        if (header.size() < kHeaderSize) break;
        const int64_t size = Id3v2TagSize(reinterpret_cast<const unsigned char*>(header.constData()));
        // A tag that would overrun the file ends the walk uncounted. Example: tags of 267 and 1034
        // bytes give firstTagEnd 267 and audioStart 1301.
        if (size == 0 || pos + size > file.size()) break;
        pos += size;
        if (span.firstTagEnd == 0) span.firstTagEnd = pos;
        span.audioStart = pos;
    }
    return span;
}

int GenreNumberOf(const QStringList& values) {
    // Each parenthesis is optional on its own, so "(17" and "17)" match too; four digits or more
    // fail here and are tried as a name.
    static const QRegularExpression number(QStringLiteral("^\\(?(\\d{1,3})\\)?$"));
    for (const QString& raw : values) {
        const QString value = raw.trimmed();
        if (value.isEmpty()) continue;
        const QRegularExpressionMatch m = number.match(value);
        // Numbers past the table are cut to kLastGenre: "255" gives 148.
        if (m.hasMatch()) return std::min(m.captured(1).toInt(), kLastGenre);
        const int ours = genreNumber(value);
        if (ours >= 0) return ours;
        // The standard table spells a few names differently ("Psychedelic", "Synthpop"); its numbers
        // are ours up to the last name we know.
        const int standard = TagLib::ID3v1::genreIndex(TagLib::String(value.toStdWString()));
        // A standard number at or past kLastGenre is not taken; the loop moves on to the next
        // value.
        if (standard >= 0 && standard < kLastGenre) return standard;
    }
    return kLastGenre;
}

bool ReadId3v2Fields(const QByteArray& bytes, Id3v2Fields* fields) {
    TagLib::ByteVector data(bytes.constData(), static_cast<unsigned int>(bytes.size()));
    TagLib::ByteVectorStream stream(data);
    TagLib::MPEG::File file(&stream, TagLib::ID3v2::FrameFactory::instance(), false);
    // On false, *fields stays as it was; it is reset only for a readable tag.
    if (!file.isValid() || !file.hasID3v2Tag()) return false;
    const TagLib::ID3v2::Tag* tag = file.ID3v2Tag();
    *fields = Id3v2Fields();
    fields->title = line(tag->title());
    fields->artist = line(tag->artist());
    fields->album = line(tag->album());
    fields->comment = fromTagLib(tag->comment());
    // A year of 0 leaves the text empty; the comment, unlike the single-line fields, is not cut to
    // kLineLimit.
    if (tag->year() > 0) fields->year = QString::number(tag->year());
    fields->track = static_cast<int>(tag->track());
    // The genre frame itself: TagLib's genre() joins several values into one text.
    QStringList genres;
    for (const TagLib::ID3v2::Frame* frame : tag->frameList("TCON")) {
        if (const auto* text = dynamic_cast<const TagLib::ID3v2::TextIdentificationFrame*>(frame)) {
            for (const TagLib::String& value : text->fieldList()) genres << fromTagLib(value);
        }
    }
    if (!genres.isEmpty()) fields->genre = GenreNumberOf(genres);
    return true;
}

}  // namespace media
