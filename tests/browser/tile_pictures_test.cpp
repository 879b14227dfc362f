// The photos of a page away from the window's thread: the page shows the category picture at once and
// each photo as it arrives; the freedesktop thumbnails (name, texts, validity, privacy); a JPEG's EXIF
// thumbnail as a stand-in (turned as the photo); photos that cannot be decoded; a page left early.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "TestSupport.h"
#include "browser/GfxItem.h"
#include "browser/Thumbnails.h"
#include "browser/TilePictures.h"

using namespace browser;

namespace {

QByteArray jpeg(const QImage& image) {
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return out;
}

QImage filled(int w, int h, QColor color) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// A JPEG with an EXIF block (right after its start) carrying an orientation and a thumbnail, as
// cameras write it.
QByteArray withExif(const QByteArray& photo, const QByteArray& thumb, quint16 orientation) {
    QByteArray tiff("II\x2A\x00\x08\x00\x00\x00", 8);
    auto u16 = [&](quint16 v) { tiff.append(char(v & 0xFF)).append(char(v >> 8)); };
    auto u32 = [&](quint32 v) {
        u16(quint16(v & 0xFFFF));
        u16(quint16(v >> 16));
    };
    u16(1);  // IFD0: the orientation
    u16(0x0112), u16(3), u32(1), u16(orientation), u16(0);
    u32(26);  // IFD1 follows
    u16(2);
    u16(0x0201), u16(4), u32(1), u32(56);
    u16(0x0202), u16(4), u32(1), u32(quint32(thumb.size()));
    u32(0);
    tiff += thumb;
    QByteArray app1("\xFF\xE1", 2);
    const int length = 2 + 6 + int(tiff.size());
    app1.append(char(length >> 8)).append(char(length & 0xFF)).append("Exif\0\0", 6).append(tiff);
    return photo.left(2) + app1 + photo.mid(2);
}

class TilePicturesTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QTemporaryDir cache;
    QByteArray oldCache = qgetenv("XDG_CACHE_HOME");
    void SetUp() override {
        qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
        ClearTilePictures();
    }
    void TearDown() override {
        qputenv("XDG_CACHE_HOME", oldCache);
        ClearTilePictures();
    }
    QString write(const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
    static QColor centre(const QPixmap& p) {
        const QImage i = p.toImage();
        return i.pixelColor(i.width() / 2, i.height() / 2);
    }
    // JPEG colours come back a step off.
    static bool green(const QPixmap& p) {
        const QColor c = centre(p);
        return c.green() > 240 && c.red() < 16 && c.blue() < 16;
    }
};

TEST_F(TilePicturesTest, ThumbnailsFollowTheFreedesktopStandard) {
    const QString photo = write("a b.jpg", jpeg(filled(400, 300, Qt::red)));
    const qint64 mtime = QFileInfo(photo).lastModified().toSecsSinceEpoch();
    ASSERT_TRUE(WriteThumbnail(filled(400, 300, Qt::red), photo, mtime, ThumbnailSize::Normal));

    const QByteArray uri = "file://" + QUrl::toPercentEncoding(photo, "/");
    EXPECT_EQ(ThumbnailUri(photo), uri);
    const QString expected = cache.path() + "/thumbnails/normal/" +
                             QCryptographicHash::hash(uri, QCryptographicHash::Md5).toHex() + ".png";
    EXPECT_EQ(ThumbnailPath(photo, ThumbnailSize::Normal), expected);
    const QImage kept(expected, "png");
    EXPECT_EQ(kept.text("Thumb::URI"), QString::fromLatin1(uri));
    EXPECT_EQ(kept.text("Thumb::MTime"), QString::number(mtime));
    EXPECT_EQ(kept.size(), QSize(128, 96));  // at most 128 a side, proportions kept
    // Private to the user: nothing for the group or others.
    const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                        QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFile::permissions(expected) & others, 0);
    EXPECT_EQ(QFile::permissions(cache.path() + "/thumbnails/normal") & others, 0);
    EXPECT_EQ(QFile::permissions(cache.path() + "/thumbnails") & others, 0);

    EXPECT_FALSE(ReadThumbnail(photo, mtime, ThumbnailSize::Normal).isNull());
    EXPECT_TRUE(ReadThumbnail(photo, mtime + 1, ThumbnailSize::Normal).isNull());  // the photo changed
    EXPECT_TRUE(ReadThumbnail(photo, mtime, ThumbnailSize::Large).isNull());
}

TEST_F(TilePicturesTest, ExifThumbnailIsReadAndTurnedAsThePhoto) {
    const QByteArray thumb = jpeg(filled(160, 120, Qt::blue));
    const QString plain = write("plain.jpg", withExif(jpeg(filled(800, 600, Qt::red)), thumb, 1));
    const QString turned = write("turned.jpg", withExif(jpeg(filled(800, 600, Qt::red)), thumb, 6));
    EXPECT_EQ(ExifThumbnail(plain).size(), QSize(160, 120));
    EXPECT_EQ(ExifThumbnail(turned).size(), QSize(120, 160));
    EXPECT_TRUE(ExifThumbnail(write("none.jpg", jpeg(filled(80, 60, Qt::red)))).isNull());
    // Cut short, garbage, or an EXIF block whose thumbnail lies past its end: none, and no crash.
    const QByteArray full = withExif(jpeg(filled(80, 60, Qt::red)), thumb, 1);
    for (int cut : {3, 10, 40, 80, int(thumb.size())})
        EXPECT_TRUE(ExifThumbnail(write("cut.jpg", full.left(cut))).isNull()) << cut;
    EXPECT_TRUE(ExifThumbnail(write("junk.jpg", QByteArray(5000, '\xFF'))).isNull());
}

TEST_F(TilePicturesTest, APageShowsAtOnceAndFillsInAndKeepsThumbnails) {
    const QString category = write("thumb.jpg", jpeg(filled(32, 32, Qt::green)));
    std::array<GfxItem*, kTilesPerPage> tiles{};
    std::vector<std::unique_ptr<GfxItem>> owned;
    for (auto& t : tiles) {
        owned.push_back(std::make_unique<GfxItem>());
        t = owned.back().get();
    }
    PageLoad page;
    const QString photo = write("photo.jpg", jpeg(filled(1600, 1200, Qt::red)));
    const QString broken = write("broken.jpg", QByteArray("\xFF\xD8 not really a picture", 24));
    page.tiles[0] = {true, 1, "photo", "", "", photo, category};
    page.tiles[1] = {true, 2, "broken", "", "", broken, category};
    page.tiles[2] = {true, 3, "plain", "", "", category, category};

    TilePictures pictures;
    QObject::connect(&pictures, &TilePictures::pictureReady,
                     [&](int slot, const QPixmap& p) { tiles[slot]->setPicture(p); });
    ShowPagePictures(pictures, tiles, page, 1.0);
    // At once: the category's picture where the photo is not known yet.
    EXPECT_TRUE(green(tiles[0]->Picture()));
    EXPECT_TRUE(green(tiles[1]->Picture()));
    EXPECT_TRUE(green(tiles[2]->Picture()));
    EXPECT_EQ(pictures.pending(), 2);
    ASSERT_TRUE(pictures.waitForPage(20000));
    EXPECT_NEAR(centre(tiles[0]->Picture()).red(), 254, 3);
    EXPECT_EQ(tiles[0]->Picture().size(), QSize(32, 24));
    EXPECT_TRUE(green(tiles[1]->Picture()));  // cannot be decoded: the category's picture
    EXPECT_TRUE(QFile::exists(ThumbnailPath(photo, ThumbnailSize::Normal)));

    // The next start: nothing in memory, the thumbnail on disk serves.
    ClearTilePictures();
    ShowPagePictures(pictures, tiles, page, 1.0);
    ASSERT_TRUE(pictures.waitForPage(20000));
    EXPECT_NEAR(centre(tiles[0]->Picture()).red(), 254, 3);
    // Paging back: known photos are shown at once.
    ShowPagePictures(pictures, tiles, page, 1.0);
    EXPECT_EQ(pictures.pending(), 1);  // only the broken one is asked for again
    EXPECT_NEAR(centre(tiles[0]->Picture()).red(), 254, 3);
    pictures.waitForPage(20000);
}

TEST_F(TilePicturesTest, EveryStandInArrivesBeforeAnyPhotoIsDecoded) {
    // One thread, so the order is the queue's: the quick look at every photo, then the decoding.
    const QString category = write("thumb.jpg", jpeg(filled(32, 32, Qt::green)));
    const QByteArray thumb = jpeg(filled(160, 120, Qt::blue));
    PageLoad page;
    std::array<GfxItem*, kTilesPerPage> tiles{};
    std::vector<std::unique_ptr<GfxItem>> owned;
    for (int k = 0; k < kTilesPerPage; ++k) {
        owned.push_back(std::make_unique<GfxItem>());
        tiles[k] = owned.back().get();
        if (k >= 6) continue;
        const QString photo =
            write(QString("p%1.jpg").arg(k), withExif(jpeg(filled(800, 600, Qt::red)), thumb, 1));
        page.tiles[k] = {true, k + 1, "photo", "", "", photo, category};
    }
    TilePictures pictures(nullptr, 1);
    std::vector<std::pair<int, bool>> arrivals;
    QObject::connect(&pictures, &TilePictures::pictureReady,
                     [&](int slot, const QPixmap&, bool final) { arrivals.emplace_back(slot, final); });
    ShowPagePictures(pictures, tiles, page, 1.0);
    ASSERT_TRUE(pictures.waitForPage(20000));
    const std::vector<std::pair<int, bool>> expected = {{0, false}, {1, false}, {2, false}, {3, false},
                                                        {4, false}, {5, false}, {0, true},  {1, true},
                                                        {2, true},  {3, true},  {4, true},  {5, true}};
    EXPECT_EQ(arrivals, expected);
}

TEST_F(TilePicturesTest, APageLeftEarlyGetsNoPicturesOfTheOldPage) {
    const QString category = write("thumb.jpg", jpeg(filled(32, 32, Qt::green)));
    std::array<GfxItem*, kTilesPerPage> tiles{};
    std::vector<std::unique_ptr<GfxItem>> owned;
    for (auto& t : tiles) {
        owned.push_back(std::make_unique<GfxItem>());
        t = owned.back().get();
    }
    PageLoad first;
    for (int k = 0; k < kTilesPerPage; ++k) {
        const QString photo = write(QString("p%1.jpg").arg(k), jpeg(filled(2000, 1500, Qt::red)));
        first.tiles[k] = {true, k + 1, "photo", "", "", photo, category};
    }
    TilePictures pictures;
    int arrived = 0;
    QObject::connect(&pictures, &TilePictures::pictureReady, [&](int, const QPixmap&) { ++arrived; });
    ShowPagePictures(pictures, tiles, first, 1.0);
    PageLoad second;  // a page without photos
    second.tiles[0] = {true, 99, "plain", "", "", category, category};
    ShowPagePictures(pictures, tiles, second, 1.0);
    EXPECT_EQ(pictures.pending(), 0);
    pictures.waitForPage(200);
    QTest::qWait(300);
    EXPECT_EQ(arrived, 0);
}

}  // namespace
