// The item tile's picture and texts: pictures decoded at the tile's size with their proportions (and
// their EXIF turn), centred in the picture square, and texts wider than the tile cut with an ellipsis.

#include <gtest/gtest.h>

#include <QImageWriter>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>

#include "browser/GfxItem.h"

using browser::GfxItem;
using browser::ReadTilePicture;

namespace {

// A picture whose left half is red and right half blue, written in the given format, turned by the
// EXIF orientation of `turn` where the format carries one.
bool writePicture(const QString& path, QSize size, const char* format,
                  QImageIOHandler::Transformations turn = QImageIOHandler::TransformationNone) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QPainter(&image).fillRect(0, 0, size.width() / 2, size.height(), Qt::red);
    QImageWriter writer(path, format);
    writer.setTransformation(turn);
    return writer.write(image);
}

bool reddish(QRgb c) {
    return qRed(c) > 200 && qBlue(c) < 60;
}
bool bluish(QRgb c) {
    return qBlue(c) > 200 && qRed(c) < 60;
}

TEST(TilePicture, DecodedAtTheTileSizeWithItsProportions) {
    QTemporaryDir dir;
    struct Case {
        const char* name;
        QSize stored;
        const char* format;
        QImageIOHandler::Transformations turn;
        QSize shown;
    } cases[] = {
        {"wide.png", {400, 100}, "png", QImageIOHandler::TransformationNone, {32, 8}},
        {"tall.png", {100, 400}, "png", QImageIOHandler::TransformationNone, {8, 32}},
        {"small.png", {10, 10}, "png", QImageIOHandler::TransformationNone, {32, 32}},  // grows as before
        {"photo.jpg", {4000, 3000}, "jpeg", QImageIOHandler::TransformationNone, {32, 24}},
        // Stored lying down, shown standing up as its EXIF orientation says.
        {"turned.jpg", {300, 200}, "jpeg", QImageIOHandler::TransformationRotate90, {21, 32}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(writePicture(dir.filePath(c.name), c.stored, c.format, c.turn));
        const QPixmap picture = ReadTilePicture(dir.filePath(c.name));
        EXPECT_EQ(picture.size(), c.shown);
        const QImage image = picture.toImage();
        if (c.turn == QImageIOHandler::TransformationNone) {
            EXPECT_TRUE(reddish(image.pixel(1, image.height() / 2)));
            EXPECT_TRUE(bluish(image.pixel(image.width() - 2, image.height() / 2)));
        } else {
            // Turned clockwise: the left half is now on top.
            EXPECT_TRUE(reddish(image.pixel(image.width() / 2, 1)));
            EXPECT_TRUE(bluish(image.pixel(image.width() / 2, image.height() - 2)));
        }
    }
    // Finer screens get finer pictures of the same size on the tile.
    const QPixmap fine = ReadTilePicture(dir.filePath("wide.png"), 2.0);
    EXPECT_EQ(fine.size(), QSize(64, 16));
    EXPECT_EQ(fine.deviceIndependentSize(), QSizeF(32, 8));

    // Nothing to show: a missing file, a file that is no picture.
    EXPECT_TRUE(ReadTilePicture(dir.filePath("missing.jpg")).isNull());
    QFile text(dir.filePath("words.jpg"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly) && text.write("no picture here") > 0);
    text.close();
    EXPECT_TRUE(ReadTilePicture(text.fileName()).isNull());

    // A picture replaced under the same name is read again, not taken from what was kept.
    ASSERT_TRUE(writePicture(dir.filePath("wide.png"), {100, 300}, "png"));
    EXPECT_EQ(ReadTilePicture(dir.filePath("wide.png")).size(), QSize(10, 32));
}

TEST(Tile, APictureKeepsItsProportionsCentredInItsSquare) {
    GfxItem tile;
    auto* picture = tile.findChild<QWidget*>("imgPicture");
    ASSERT_NE(picture, nullptr);
    tile.setPicture(QPixmap(32, 8));
    EXPECT_EQ(picture->geometry(), QRect(4, 16, 32, 8));
    tile.setPicture(QPixmap(8, 32));
    EXPECT_EQ(picture->geometry(), QRect(16, 4, 8, 32));
    // A picture set at any size is drawn at the tile's, with its proportions.
    tile.setPicture(QPixmap(640, 480));
    EXPECT_EQ(picture->geometry(), QRect(4, 8, 32, 24));
    tile.setPicture(QPixmap());
    EXPECT_EQ(picture->geometry(), QRect(4, 4, 32, 32));
}

TEST(Tile, TextsWiderThanTheTileEndWithAnEllipsis) {
    GfxItem tile;
    tile.resize(185, 41);  // the browser's tiles
    tile.show();
    const QString title = "The Complete Studio Recordings of the Orchestra, Remastered Edition";
    tile.setCaption(title);
    tile.setText1("Short");
    auto* caption = tile.findChild<QLabel*>("lblCaption");
    auto* text1 = tile.findChild<QLabel*>("lblText1");
    EXPECT_EQ(tile.Caption(), title);  // the whole text stays the tile's caption
    EXPECT_TRUE(caption->text().endsWith(QChar(0x2026))) << caption->text().toStdString();
    EXPECT_LE(caption->x() + caption->width(), tile.width());
    EXPECT_EQ(text1->text(), "Short");
    // A wider tile shows more of the same text.
    const int shown = int(caption->text().size());
    tile.resize(600, 41);
    EXPECT_GT(caption->text().size(), shown);
    EXPECT_EQ(caption->text(), title);
}

}  // namespace
