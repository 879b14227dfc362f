// The table of contents: READ TOC tables turned into the TOC text, and the arithmetic on that text
// (disc identifier, lengths, query arguments).

#include <gtest/gtest.h>

#include <QFile>

#include "TestSupport.h"
#include "cddb/TocMath.h"
#include "cddb/TocText.h"

using namespace cddb;

namespace {

QByteArray Table(const QString& name) {
    QFile file(testsupport::fixture("cddb/fixtures/toc/" + name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

}  // namespace

TEST(TocTable, ReadTocTablesGiveTheTocTextAndTheAudioRule) {
    struct Case {
        const char* file;
        bool ok;
        const char* text;
    };
    const Case cases[] = {
        {"audio3.bin", true, "150 18051 35547 246212"},
        // Every descriptor data (0x14) or copy permitted (0x12): the text is built, the read fails.
        {"data_only.bin", false, "150 300000"},
        {"copy_permitted.bin", false, "150 18051 35547 246212"},
        // One audio descriptor among data descriptors is enough.
        {"mixed.bin", true, "150 20000 40000 90000"},
        {"empty.bin", false, ""},
        {"tracks100.bin", false, ""},
    };
    for (const Case& c : cases) {
        const TocResult r = TocFromTable(Table(c.file));
        EXPECT_EQ(r.ok, c.ok) << c.file;
        EXPECT_EQ(r.text, QString(c.text)) << c.file;
    }
}

TEST(TocTable, NinetyNineTracksFillTheWholeTable) {
    const TocResult r = TocFromTable(Table("tracks99.bin"));
    ASSERT_TRUE(r.ok);
    const QStringList parts = r.text.split(' ');
    ASSERT_EQ(parts.size(), 100);
    EXPECT_EQ(parts.first(), "150");
    EXPECT_EQ(parts.last(), QString::number(150 + 2000 * 99));
}

TEST(TocTable, ShortOrUnsoundTablesFailWithoutReadingPastTheEnd) {
    QByteArray audio = Table("audio3.bin");
    EXPECT_FALSE(TocFromTable(audio.left(4 + 8 * 3)).ok);  // the lead-out descriptor is missing
    EXPECT_FALSE(TocFromTable(QByteArray()).ok);
    QByteArray leadOutFirst = audio;
    leadOutFirst[4 + 8 * 3 + 5] = 0;  // the lead-out at 0:00, before every track
    leadOutFirst[4 + 8 * 3 + 6] = 0;
    const TocResult backwards = TocFromTable(leadOutFirst);
    EXPECT_FALSE(backwards.ok);
    EXPECT_EQ(CalMediaID(backwards.text).left(6).mid(2), "0000") << "no length, and hexadecimal digits only";
    audio[2] = 5;  // first track after the last one
    EXPECT_FALSE(TocFromTable(audio).ok);
    EXPECT_EQ(kReadTocCommand[0], 0x43);
    EXPECT_EQ(kReadTocCommand[7] * 256 + kReadTocCommand[8], kTocTableSize);
}

TEST(TocMath, ExamplesGiveIdentifierLengthsAndQueryArguments) {
    const QString toc = "150 18051 35547 246212";
    EXPECT_EQ(CalMediaID(toc), "160cd003");
    EXPECT_EQ(CalAlbumlength(toc), 3280);
    EXPECT_EQ(CalTracklength(toc), "238 233 2808");
    EXPECT_EQ(QueryArguments(toc), "160cd003+3+150+18051+35547+3282");
    EXPECT_EQ(TrackCount(toc), 3);

    const QString six = "150 23457 45678 67890 89012 111234";
    EXPECT_EQ(CalMediaID(six), "3505c905");
    EXPECT_EQ(CalAlbumlength(six), 1481);
    // Surrounding blanks are trimmed; the addresses are sent as written.
    EXPECT_EQ(QueryArguments("  150 018051 35547 246212 "), "160cd003+3+150+018051+35547+3282");
}

TEST(TocMath, AlbumLongerThan65535SecondsWidensTheIdentifier) {
    const QString toc = "150 5000000";  // 66666 seconds
    EXPECT_EQ(CalAlbumlength(toc), 66664);
    EXPECT_EQ(CalMediaID(toc), "021046801");
}

TEST(TocMath, EmptyOrSinglePartTextsGiveNothing) {
    for (const QString& toc : {QString(), QString("   "), QString("150")}) {
        EXPECT_EQ(CalMediaID(toc), "");
        EXPECT_EQ(CalAlbumlength(toc), 0);
        EXPECT_EQ(CalTracklength(toc), "");
        EXPECT_EQ(QueryArguments(toc), "");
        EXPECT_EQ(TrackCount(toc), 0);
    }
}

TEST(TocMath, AtMostOneHundredPartsAreRead) {
    QStringList parts;
    for (int i = 0; i < 120; ++i) parts << QString::number(150 + 1000 * i);
    const QStringList read = TocParts(parts.join(' '));
    ASSERT_EQ(read.size(), 100);
    EXPECT_EQ(TrackCount(parts.join(' ')), 99);
    // The last part keeps the rest and reads as the number it begins with.
    EXPECT_EQ(LeadingNumber(read.last()), 150 + 1000 * 99);
}

TEST(TocMath, SecondsToTimeString) {
    EXPECT_EQ(SecondsToTimeString(245), "4:05");
    EXPECT_EQ(SecondsToTimeString(3280), "54:40");
    EXPECT_EQ(SecondsToTimeString(0), "0:00");
    EXPECT_EQ(SecondsToTimeString(59), "0:59");
    EXPECT_EQ(SecondsToTimeString(6000), "100:00");
}
