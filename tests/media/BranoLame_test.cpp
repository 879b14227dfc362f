// The MP3 file reader on real files made by the lame encoder at test time, checked against known
// values and against the independent reader mp3info where it is installed: plain files, files with an
// ID3 version 1 tag, and files that begin with a version 2 tag (with a UTF-16 title, with a cover).

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cmath>
#include <memory>

#include "Mp3Fixtures.h"
#include "media/Brano.h"
#include "media/GenreNames.h"

using media::Brano;
using namespace mp3fixtures;

namespace {

const QString kYes = QStringLiteral("S\u00EC");
// The default length of each encoded sound; an Encoding keeps it unless it gives its own seconds,
// as mpeg25vbr.mp3 does with 20.
constexpr int kSeconds = 3;

// A 16-bit PCM WAV file of a few seconds of two tones.
QByteArray wav(int rate, int channels, int seconds) {
    QByteArray samples;
    QDataStream pcm(&samples, QIODevice::WriteOnly);
    pcm.setByteOrder(QDataStream::LittleEndian);
    // Samples are interleaved within each instant, channel after channel; a 3-second stereo sound
    // at 44100 Hz takes 132300 steps, 529200 bytes.
    for (int i = 0; i < rate * seconds; ++i) {
        for (int c = 0; c < channels; ++c) {
            // The first channel rises by 1 Hz every 400 samples while any other channel holds 660
            // Hz, so the two stereo channels never carry the same signal.
            const double hz = c == 0 ? 440.0 + i / 400.0 : 660.0;
            // An amplitude of 9000 stays well inside the 16-bit range of ±32767, so the cast to
            // qint16 never wraps.
            pcm << qint16(9000 * std::sin(2 * M_PI * hz * i / rate));
        }
    }
    QByteArray out;
    QDataStream w(&out, QIODevice::WriteOnly);
    w.setByteOrder(QDataStream::LittleEndian);
    w.writeRawData("RIFF", 4);
    // The RIFF size counts what follows these eight bytes: "WAVE" (4), the fmt chunk (24) and the
    // data header (8), making 36, plus the samples.
    w << quint32(36 + samples.size());
    w.writeRawData("WAVEfmt ", 8);
    // The fmt body is 16 bytes: format 1 (PCM), channels, rate, bytes a second, bytes per instant,
    // 16 bits; 44100 Hz stereo gives 176400 bytes a second and 4-byte instants.
    w << quint32(16) << quint16(1) << quint16(channels) << quint32(rate) << quint32(rate * channels * 2)
      << quint16(channels * 2) << quint16(16);
    w.writeRawData("data", 4);
    w << quint32(samples.size());
    // The header is joined to the samples only at the end, because its two sizes need the finished
    // sample count.
    return out + samples;
}

// One file for lame to make: its output name, the WAV's rate and channels, lame's options and the
// sound's length.
struct Encoding {
    const char* name;
    int rate, channels;
    QStringList lameArgs;
    int seconds = kSeconds;
};

// The output names are looked up again by the test cases, and cbr.mp3 and vbr.mp3 also feed the
// derived files in makeFiles.
const Encoding kEncodings[] = {
    {"cbr.mp3", 44100, 2, {"-b", "128", "--cbr"}},
    {"stereo.mp3", 48000, 2, {"-m", "s", "-b", "320", "--cbr"}},
    {"flags.mp3", 32000, 1, {"-m", "m", "-b", "96", "--cbr", "-p", "-c", "-o", "-e", "5"}},
    {"dual.mp3", 44100, 2, {"-m", "d", "-b", "192", "--cbr"}},
    {"vbr.mp3", 44100, 2, {"-V", "2"}},
    {"mpeg2.mp3", 22050, 2, {"-b", "64", "--cbr"}},
    {"mpeg2vbr.mp3", 22050, 2, {"-V", "4"}},
    {"mpeg25.mp3", 11025, 1, {"-m", "m", "-b", "32", "--cbr"}},
    // Long enough that timing the frames at the displayed rate (half the length) cannot pass.
    {"mpeg25vbr.mp3", 8000, 1, {"-m", "m", "-V", "4"}, 20},
};

// The length behind every kTagged file, expected below as "0:12" or "00:12".
constexpr int kTaggedSeconds = 12;

// Files that begin with an ID3 version 2 tag: 12 seconds of the same sound each, lame's arguments
// after the sound's. "cover.jpg" is a noisy picture of some hundred kilobytes, so its bytes would
// change a duration counted from the file size by minutes.
struct Tagged {
    const char* name;
    QStringList lameArgs;
};
// An argument that is exactly "cover.jpg" is replaced by the picture's full path in the temporary
// folder before lame runs.
const Tagged kTagged[] = {
    {"v2only.mp3",
     {"-V", "2", "--id3v2-only", "--tt", "Song title", "--ta", "The Artist", "--tl", "The Album", "--ty",
      "2004", "--tn", "3/12", "--tg", "Rock", "--tc", "A comment"}},
    {"v2utf16.mp3",
     {"-V", "2", "--id3v2-only", "--id3v2-utf16", "--tt", "Caff\u00E8 \u03A9mega", "--tg", "Jazz"}},
    {"v2cover.mp3", {"-V", "2", "--id3v2-only", "--tt", "With a cover", "--ti", "cover.jpg"}},
    {"v2cbrcover.mp3", {"-b", "128", "--cbr", "--id3v2-only", "--tt", "Constant", "--ti", "cover.jpg"}},
    // Both versions: the version 1 tag's fields are taken, its title cut at 30 characters.
    {"both.mp3",
     {"-b", "128", "--cbr", "--add-id3v2", "--tt", "A title longer than thirty characters", "--tg", "Jazz"}},
};

QByteArray noisyJpeg() {
    // Random pixels compress badly, which keeps the JPEG large; the last check of
    // FilesThatBeginWithAVersionTwoTag relies on it being over 200000 bytes.
    QImage picture(700, 700, QImage::Format_RGB32);
    // The fixed seed 7 gives the same picture, and so the same file sizes, on every run.
    QRandomGenerator random(7);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, random.generate() | 0xFF000000u);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPEG", 90);
    return jpeg;
}

QByteArray contents(const QString& path) {
    QFile f(path);
    // A file that cannot be opened gives an empty array rather than an error.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The files are made once for the whole suite in one shared temporary folder; a failure is kept as
// text in problem_, and each test then stops with that text.
class LameFiles : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // The folder and its files live until TearDownTestSuite resets the pointer.
        dir_ = std::make_unique<QTemporaryDir>();
        problem_ = makeFiles();
    }
    static void TearDownTestSuite() { dir_.reset(); }
    // When making the files failed, for instance because lame is missing, each test stops here
    // before its body runs.
    void SetUp() override { ASSERT_TRUE(problem_.isEmpty()) << problem_.toStdString(); }

    static QString file(const QString& name) { return dir_->filePath(name); }
    // setNomeFile is what reads the file; the Brano returned is then checked only through its
    // getters.
    static Brano read(const QString& name) {
        Brano b;
        b.setNomeFile(file(name));
        return b;
    }

    // The files of kTagged, made by the tests that read them (once for the suite).
    static void needTaggedFiles() {
        // A function-local static runs makeTaggedFiles on the first call only; later tests reuse
        // its result, including a failure message.
        static const QString problem = makeTaggedFiles();
        ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
    }

    static QString makeTaggedFiles() {
        const QString lame = QStandardPaths::findExecutable("lame");
        if (!writeFile(file("cover.jpg"), noisyJpeg())) return "cannot write the cover";
        const QString sound = file("tagged.wav");
        if (!writeFile(sound, wav(44100, 2, kTaggedSeconds))) return "cannot write " + sound;
        for (const Tagged& t : kTagged) {
            QStringList args = t.lameArgs;
            args.replaceInStrings(QRegularExpression("^cover.jpg$"), file("cover.jpg"));
            QProcess p;
            // lame turns the arguments into UTF-16 from the locale's character set.
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("LC_ALL", "C.UTF-8");
            p.setProcessEnvironment(env);
            // The input WAV and the output path follow the options; "--quiet" keeps lame's
            // standard output empty.
            p.start(lame, QStringList{"--quiet"} + args + QStringList{sound, file(t.name)});
            // A run that takes over 60 seconds or exits with non-zero status ends the making, and
            // lame's error output becomes the problem text.
            if (!p.waitForFinished(60000) || p.exitCode() != 0)
                return QString("lame failed on %1: %2").arg(t.name, QString(p.readAllStandardError()));
        }
        return QString();
    }

    static QString makeFiles() {
        const QString lame = QStandardPaths::findExecutable("lame");
        // Without lame no file is made, and every test in the suite fails in SetUp with this text.
        if (lame.isEmpty()) return "the lame encoder is not installed";
        for (const Encoding& e : kEncodings) {
            const QString input = file(QString(e.name) + ".wav");
            if (!writeFile(input, wav(e.rate, e.channels, e.seconds))) return "cannot write " + input;
            QProcess p;
            p.start(lame, QStringList{"--quiet"} + e.lameArgs + QStringList{input, file(e.name)});
            if (!p.waitForFinished(60000) || p.exitCode() != 0)
                return QString("lame failed on %1: %2").arg(e.name, QString(p.readAllStandardError()));
        }
        // Files made from the encoded ones.
        const QByteArray cbr = contents(file("cbr.mp3"));
        const QByteArray vbr = contents(file("vbr.mp3"));
        // The comment fills all 30 bytes, so no zero comes before its last byte, and VersionOneTag
        // reads that '9' as track 57.
        const TagFields v10{.title = "Title one",
                            .artist = "Artist",
                            .album = "Album",
                            .year = "2001",
                            .comment = "A comment of thirty bytes....9",
                            .genre = 17};
        // "\xE8" is a single byte in the tag; genre 255 lies beyond the table and reads as 148.
        const TagFields v11{.title = "Caff\xE8", .comment = "Track twelve", .track = 12, .genre = 255};
        // 40000 bytes that start with "ID3" but hold no valid version 2 header, so the reader has
        // to scan through them to vbr.mp3's first frame.
        const QByteArray leading = "ID3" + QByteArray(40000 - 3, 'T');
        const bool ok =
            writeFile(file("v10.mp3"), cbr + id3v1(v10)) && writeFile(file("v11.mp3"), cbr + id3v1(v11)) &&
            writeFile(file("late.mp3"), leading + vbr) && writeFile(file("truncated.mp3"), cbr.left(10001)) &&
            writeFile(file("vbrcut.mp3"), vbr.left(44));
        // The writes are chained with &&, so the first one that fails skips the rest.
        return ok ? QString() : "cannot write the derived files";
    }

    // Static inline members need no definition outside the class.
    static inline std::unique_ptr<QTemporaryDir> dir_;
    static inline QString problem_;
};

TEST_F(LameFiles, HeadersOfRealFiles) {
    struct Case {
        const char* name;
        const char* version;
        const char* bitRate;
        const char* sampleRate;
        const char* channelMode;
        const char* emphasis;
        // These fields are QString because kYes is a QString and cannot be stored as a const
        // char*.
        QString crc, copyright, original, vbr;
        const char* duration;
    };
    const char* v1 = "MPEG 1.0 (ISO/IEC 11172-3)";
    const char* v2 = "MPEG 2.0 (ISO/IEC 13818-3)";
    const char* v25 = "MPEG 2.5 (unofficial)";
    // The expected durations use two formats: "0:03" where a Xing frame count gives the time, and
    // "00:03" where the file size does.
    const Case cases[] = {
        {"cbr.mp3", v1, "128", "44100", "Joint Stereo (Stereo)", "No", "No", "No", kYes, "No", "00:03"},
        {"stereo.mp3", v1, "320", "48000", "Stereo", "No", "No", "No", kYes, "No", "00:03"},
        {"flags.mp3", v1, "96", "32000", "Single Channel (Mono)", "50/15 ms", kYes, kYes, "No", "No",
         "00:03"},
        {"dual.mp3", v1, "192", "44100", "Dual Channel (Stereo)", "No", "No", "No", kYes, "No", "00:03"},
        // The Xing frame's own bit rate; the duration comes from the frame count.
        {"vbr.mp3", v1, nullptr, "44100", "Joint Stereo (Stereo)", "No", "No", "No", kYes, kYes, "0:03"},
        // MPEG 2 and 2.5 show the rate they were made at.
        {"mpeg2.mp3", v2, "64", "22050", "Joint Stereo (Stereo)", "No", "No", "No", kYes, "No", "00:03"},
        {"mpeg2vbr.mp3", v2, nullptr, "22050", "Joint Stereo (Stereo)", "No", "No", "No", kYes, kYes, "0:03"},
        {"mpeg25.mp3", v25, "32", "11025", "Single Channel (Mono)", "No", "No", "No", kYes, "No", "00:03"},
        // Its frame count is timed at 8000 Hz, 576 samples a frame.
        {"mpeg25vbr.mp3", v25, nullptr, "8000", "Single Channel (Mono)", "No", "No", "No", kYes, kYes,
         "0:20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Brano b = read(c.name);
        EXPECT_EQ(b.NomeFile(), c.name);
        EXPECT_EQ(b.VersionID(), c.version);
        EXPECT_EQ(b.LayerDescription(), "Layer III");
        if (c.bitRate) {
            EXPECT_EQ(b.BitRate(), c.bitRate);
        }
        EXPECT_NE(b.BitRate(), "0");
        EXPECT_EQ(b.SampleRate(), c.sampleRate);
        EXPECT_EQ(b.ChannelMode(), c.channelMode);
        EXPECT_EQ(b.Emphasis(), c.emphasis);
        EXPECT_EQ(b.CRC(), c.crc);
        EXPECT_EQ(b.Copyright(), c.copyright);
        EXPECT_EQ(b.Original(), c.original);
        EXPECT_EQ(b.VBR(), c.vbr);
        EXPECT_EQ(b.Durata(), c.duration);
        // None of these encodings carries a tag, so the title stays empty and the genre stays 0.
        EXPECT_EQ(b.Titolo(), "");
        EXPECT_EQ(b.Genere(), 0);
    }
}

TEST_F(LameFiles, VersionOneTag) {
    const Brano b = read("v10.mp3");
    EXPECT_EQ(b.BitRate(), "128");
    EXPECT_EQ(b.Titolo(), "Title one");
    EXPECT_EQ(b.Autore(), "Artist");
    EXPECT_EQ(b.Album(), "Album");
    EXPECT_EQ(b.Anno(), "2001");
    EXPECT_EQ(b.Commenti(), "A comment of thirty bytes....");
    EXPECT_EQ(b.Traccia(), "57");  // the comment's last letter, "9"
    EXPECT_EQ(b.Genere(), 17);
}

TEST_F(LameFiles, VersionOnePointOneTag) {
    const Brano b = read("v11.mp3");
    // The tag's one byte 0xE8 comes back as the letter è.
    EXPECT_EQ(b.Titolo(), QString::fromUtf8("Caff\u00E8"));
    EXPECT_EQ(b.Autore(), "");
    EXPECT_EQ(b.Commenti(), "Track twelve");
    EXPECT_EQ(b.Traccia(), "12");
    // Genre 255 is beyond the table, so it reads as the last entry, 148.
    EXPECT_EQ(b.Genere(), 148);
}

TEST_F(LameFiles, FrameAfterALongLeadingBlockIsFound) {
    const Brano late = read("late.mp3");
    const Brano plain = read("vbr.mp3");
    // The 40000 leading bytes change nothing, because the duration comes from the Xing frame count
    // and not from the file size.
    EXPECT_EQ(late.VersionID(), plain.VersionID());
    EXPECT_EQ(late.BitRate(), plain.BitRate());
    EXPECT_EQ(late.VBR(), kYes);
    EXPECT_EQ(late.Durata(), plain.Durata());
}

TEST_F(LameFiles, TruncatedFilesAreReadUpToTheirEnd) {
    const Brano cut = read("truncated.mp3");
    EXPECT_EQ(cut.BitRate(), "128");
    EXPECT_EQ(cut.Durata(), "00:01");  // 10,001 bytes at 128 kbit/s: 0.63 seconds
    EXPECT_EQ(cut.NomeFile(), "truncated.mp3");

    // Ends inside the "Xing" header, before its frame count.
    const Brano vbr = read("vbrcut.mp3");
    // The Xing letters are there, so VBR is set; with no frame count the size rule gives 44 bytes,
    // which is 00:00.
    EXPECT_EQ(vbr.VBR(), kYes);
    EXPECT_EQ(vbr.Durata(), "00:00");
}

TEST_F(LameFiles, FilesThatBeginWithAVersionTwoTag) {
    needTaggedFiles();
    const char* v1 = "MPEG 1.0 (ISO/IEC 11172-3)";
    struct Case {
        const char* name;
        QString vbr;
        const char* duration;
        QString title;
        const char* artist;
        const char* album;
        const char* year;
        const char* track;
        const char* comment;
        int genre;
    } cases[] = {
        {"v2only.mp3", kYes, "0:12", "Song title", "The Artist", "The Album", "2004", "3", "A comment", 17},
        {"v2utf16.mp3", kYes, "0:12", QString::fromUtf8("Caff\u00E8 \u03A9mega"), "", "", "", "0", "", 8},
        {"v2cover.mp3", kYes, "0:12", "With a cover", "", "", "", "0", "", media::kLastGenre},
        // 12 seconds at 128 kbit/s counted from the size that follows the tag.
        {"v2cbrcover.mp3", "No", "00:12", "Constant", "", "", "", "0", "", media::kLastGenre},
        {"both.mp3", "No", "00:12", "A title longer than thirty cha", "", "", "", "0", "", 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Brano b = read(c.name);
        EXPECT_EQ(b.VersionID(), v1);
        EXPECT_EQ(b.LayerDescription(), "Layer III");
        EXPECT_EQ(b.SampleRate(), "44100");
        EXPECT_EQ(b.ChannelMode(), "Joint Stereo (Stereo)");
        EXPECT_EQ(b.VBR(), c.vbr);
        // Only the constant-bit-rate files have a bit rate fixed by lame's arguments.
        if (c.vbr == "No") {
            EXPECT_EQ(b.BitRate(), "128");
        }
        EXPECT_EQ(b.Durata(), c.duration);
        // The reader keeps trailing padding, so fields are trimmed before they are compared.
        EXPECT_EQ(b.Titolo().trimmed(), c.title);
        EXPECT_EQ(b.Autore().trimmed(), c.artist);
        EXPECT_EQ(b.Album().trimmed(), c.album);
        EXPECT_EQ(b.Anno().trimmed(), c.year);
        // "3/12" reads as track 3, and a file without a track reads "0"; the files made without
        // "--tg" expect media::kLastGenre.
        EXPECT_EQ(b.Traccia(), c.track);
        EXPECT_EQ(b.Commenti().trimmed(), c.comment);
        EXPECT_EQ(b.Genere(), c.genre);
    }
    // At 128 kbit/s, 200000 bytes would add 200000*8/128000 = 12.5 seconds, yet v2cbrcover.mp3
    // still reads 00:12, so the tag's size is left out of the count.
    EXPECT_GT(QFileInfo(file("v2cover.mp3")).size(), QFileInfo(file("v2only.mp3")).size() + 200000);
}

// mp3info's texts for the fields both readers show.
QString fromMp3info(const QString& field, const QString& value) {
    // Field "o" is the channel mode; a value not listed falls through unchanged.
    if (field == "o") {
        if (value == "joint stereo") return "Joint Stereo (Stereo)";
        if (value == "stereo") return "Stereo";
        if (value == "dual channel") return "Dual Channel (Stereo)";
        if (value == "mono") return "Single Channel (Mono)";
    }
    // For emphasis, anything that is neither "none" nor 50/15 is taken as CCT J.17.
    if (field == "e") {
        if (value == "none") return "No";
        if (value.startsWith("50/15")) return "50/15 ms";
        return "CCT J.17";
    }
    // The flag fields agree on "No"; only "Yes" needs mapping to kYes.
    if (value == "Yes") return kYes;
    return value;
}

TEST_F(LameFiles, AgreesWithMp3info) {
    const QString mp3info = QStandardPaths::findExecutable("mp3info");
    // Without mp3info this test is skipped rather than failed, while the lame files are still
    // required by SetUp.
    if (mp3info.isEmpty()) GTEST_SKIP() << "mp3info is not installed";
    needTaggedFiles();
    QStringList names = {"cbr.mp3",      "stereo.mp3", "flags.mp3",     "dual.mp3", "vbr.mp3", "mpeg2.mp3",
                         "mpeg2vbr.mp3", "mpeg25.mp3", "mpeg25vbr.mp3", "v10.mp3",  "v11.mp3"};
    for (const Tagged& t : kTagged) names << t.name;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        QProcess p;
        // A full scan: a quick one may take a variable-bit-rate file for a constant one.
        p.start(mp3info, {"-F", "-p", "%.1v|%L|%r|%o|%e|%E|%C|%O|%S|%t|%a|%l|%y|%n|%G|%Q", file(name)});
        ASSERT_TRUE(p.waitForFinished(60000));
        const QStringList v = QString::fromLatin1(p.readAllStandardOutput()).split('|');
        ASSERT_EQ(v.size(), 16) << p.readAllStandardOutput().toStdString();
        const Brano b = read(name);
        // The version comes with one decimal, such as "2.5", and must prefix the reader's "MPEG
        // 2.5 (unofficial)" up to its space.
        EXPECT_TRUE(b.VersionID().startsWith("MPEG " + v[0] + " "));
        EXPECT_EQ(b.LayerDescription(), "Layer " + v[1]);
        // A bit rate of "Variable" cannot be compared as a number; it checks the VBR flag instead.
        if (v[2] != "Variable") {
            EXPECT_EQ(b.BitRate(), v[2]);
        }
        EXPECT_EQ(b.VBR(), v[2] == "Variable" ? kYes : "No");
        EXPECT_EQ(b.ChannelMode(), fromMp3info("o", v[3]));
        EXPECT_EQ(b.Emphasis(), fromMp3info("e", v[4]));
        EXPECT_EQ(b.CRC(), fromMp3info("E", v[5]));
        EXPECT_EQ(b.Copyright(), fromMp3info("C", v[6]));
        EXPECT_EQ(b.Original(), fromMp3info("O", v[7]));
        EXPECT_EQ(b.SampleRate(), v[15]);  // 22,050 and 11,025 Hz files too
        // Both duration formats split on ':' into minutes and seconds; "0:20" gives 20, which is
        // compared with mp3info's whole seconds.
        const QStringList parts = b.Durata().split(':');
        ASSERT_EQ(parts.size(), 2);
        const int ours = parts[0].toInt() * 60 + parts[1].toInt();
        EXPECT_EQ(ours, v[8].toInt()) << "mp3info " << v[8].toStdString();
        // mp3info reads version 1 tags only.
        if (name.startsWith("v2")) continue;
        // mp3info's title is taken as Latin-1, so v11.mp3's single byte è compares as one letter.
        EXPECT_EQ(b.Titolo().trimmed(), QString::fromLatin1(v[9].toLatin1()).trimmed());
        EXPECT_EQ(b.Autore().trimmed(), v[10].trimmed());
        EXPECT_EQ(b.Album().trimmed(), v[11].trimmed());
        EXPECT_EQ(b.Anno().trimmed(), v[12].trimmed());
        // The track is compared only for v11.mp3, the one file here with a version 1.1 track byte.
        if (name == "v11.mp3") {
            EXPECT_EQ(b.Traccia(), v[13]);
        }
        // The genre number is compared only for v10.mp3; v11.mp3's 255 reads as 148 in this
        // reader.
        if (name == "v10.mp3") {
            EXPECT_EQ(QString::number(b.Genere()), v[14]);
        }
    }
}

}  // namespace
