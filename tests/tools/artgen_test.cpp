// Tests of the picture generator: the GIF encoder against Qt's GIF reader, the frame pieces
// against the window they are cut from, and the complete list of written pictures.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#ifdef ARTGEN_SVG
#include <QSvgRenderer>
#endif

#include "ButtonCatalogue.h"
#include "CategoryArt.h"
#include "ChromePainter.h"
#include "DesktopIcons.h"
#include "GifWriter.h"
#include "PictureWriter.h"
#include "SkinStyle.h"
#include "SkinWriter.h"

using namespace artgen;

namespace {

// Decodes with Qt's own GIF reader, then converts to 32-bit ARGB so that pixel() values compare
// directly with the ARGB source images; if Qt cannot read the bytes the image stays null and the
// callers' size checks fail.
QImage decodeGif(const QByteArray& bytes) {
    QImage image;
    image.loadFromData(bytes, "GIF");
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Builds a w by h picture whose pixels are drawn from `colours` distinct values, and the same seed
// always gives the same picture, so a failing case can be rerun exactly.
QImage noise(int w, int h, int colours, quint32 seed) {
    QRandomGenerator rng(seed);
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int v = rng.bounded(colours);
            // Because 37 is odd, v * 37 % 256 differs for every v below 256, so each index gets
            // its own colour and a 256-colour noise image still fits one GIF palette; for example,
            // v = 3 gives (111, 17, 39).
            image.setPixel(x, y, qRgb(v * 37 % 256, v * 91 % 256, v * 13 % 256));
        }
    return image;
}

}  // namespace

// Every image here is opaque and holds at most 256 distinct colours, so a lossless palette exists
// and every pixel must come back unchanged.
TEST(GifWriter, ExactColoursSurviveARoundTrip) {
    struct Case {
        const char* what;
        QImage image;
    };
    QImage single(1, 1, QImage::Format_ARGB32);
    single.fill(qRgb(10, 200, 30));
    // 40 by 7: the left 20 columns are red and the right 20 are blue.
    QImage bars(40, 7, QImage::Format_ARGB32);
    for (int x = 0; x < 40; ++x)
        for (int y = 0; y < 7; ++y) bars.setPixel(x, y, x < 20 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    // The sizes run from 1x1 to 500x400 and the palettes hold 1, 2, 256, 3 and 100 colours.
    const Case cases[] = {
        {"one pixel", single},
        {"two colours", bars},
        {"256 colours, long runs reset the code table", noise(300, 200, 256, 7)},
        {"few colours, long repeats grow long codes", noise(500, 400, 3, 11)},
        {"width not a multiple of anything", noise(37, 53, 100, 3)},
    };
    for (const Case& c : cases) {
        // The black matte plays no part here, because qRgb gives every pixel full alpha.
        const QImage decoded = decodeGif(encodeGif(quantize(c.image, Qt::black)));
        ASSERT_EQ(decoded.size(), c.image.size()) << c.what;
        // Counting the wrong pixels, rather than asserting each one, keeps a failing case to one
        // message.
        int wrong = 0;
        for (int y = 0; y < decoded.height(); ++y)
            for (int x = 0; x < decoded.width(); ++x)
                if (decoded.pixel(x, y) != c.image.pixel(x, y)) ++wrong;
        EXPECT_EQ(wrong, 0) << c.what;
    }
}

// An alpha of 128 must be blended and an alpha of 100 must become transparent, so the encoder's
// cut-off has to lie between those two values.
TEST(GifWriter, TransparentPixelsStayTransparentAndEdgesAreBlendedOverTheMatte) {
    QImage image(4, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(0, 0, 0, 0));
    image.setPixel(1, 0, qRgba(255, 255, 255, 255));
    image.setPixel(2, 0, qRgba(255, 255, 255, 128));  // half covered: blended over the matte
    image.setPixel(3, 0, qRgba(255, 0, 0, 100));      // mostly uncovered: dropped
    const QImage decoded = decodeGif(encodeGif(quantize(image, QColor(0, 0, 0))));
    ASSERT_EQ(decoded.size(), image.size());
    EXPECT_EQ(qAlpha(decoded.pixel(0, 0)), 0);
    EXPECT_EQ(decoded.pixel(1, 0), qRgb(255, 255, 255));
    // White at alpha 128 over a black matte: 255 * 128 / 255 + 0 = 128 in each channel.
    EXPECT_EQ(decoded.pixel(2, 0), qRgb(128, 128, 128));
    EXPECT_EQ(qAlpha(decoded.pixel(3, 0)), 0);
}

TEST(GifWriter, ManyColoursAreReducedCloseToTheOriginal) {
    // r = x, g = 4y, b = 255 - x gives 256 * 64 = 16384 distinct colours, far more than one
    // palette holds, so some loss is expected and only its size is bounded.
    QImage gradient(256, 64, QImage::Format_ARGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 256; ++x) gradient.setPixel(x, y, qRgb(x, y * 4, 255 - x));
    const QImage decoded = decodeGif(encodeGif(quantize(gradient, Qt::black)));
    ASSERT_EQ(decoded.size(), gradient.size());
    int worst = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 256; ++x) {
            const QRgb a = decoded.pixel(x, y), b = gradient.pixel(x, y);
            // `worst` is the largest error in any single channel at any pixel, not an average, so
            // one badly placed palette entry is enough to fail.
            worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b))});
        }
    EXPECT_LE(worst, 24);
}

// The windows paint their chrome by repeating the nine pieces; the result must be the window the
// pieces were cut from, at any size, with no seam.
TEST(Chrome, PiecesRepeatedByTheWindowsRebuildTheFrameWithoutSeams) {
    // The check runs for every skin the generator knows, at every size listed below.
    for (const SkinStyle& style : allSkins()) {
        const QList<FramePiece> pieces = framePieces(style);
        ASSERT_EQ(pieces.size(), 9);
        // An unknown name gives a null image, and drawing a null image paints nothing, so a
        // misnamed piece shows up as a mismatch at the final comparison.
        auto piece = [&](const char* name) {
            for (const FramePiece& f : pieces)
                if (f.fileName == name) return f.image;
            return QImage();
        };
        // Three sizes are wider than tall and one (138x161) is taller than wide.
        for (QSize size : {QSize(217, 149), QSize(337, 178), QSize(421, 277), QSize(138, 161)}) {
            const int W = size.width(), H = size.height();
            QImage painted(size, QImage::Format_RGB32);
            QPainter p(&painted);
            const QImage c = piece("center.jpg");
            // The centre is tiled over the whole window from the origin; the border pieces drawn
            // afterwards cover its outer rows and columns.
            for (int y = 0; y < H; y += c.height())
                for (int x = 0; x < W; x += c.width()) p.drawImage(x, y, c);
            const QImage tl = piece("top_left.jpg"), t = piece("top.jpg"), tr = piece("top_right.jpg");
            const QImage l = piece("left.jpg"), r = piece("right.jpg");
            const QImage bl = piece("bottom_left.jpg"), b = piece("bottom.jpg"),
                         br = piece("bottom_right.jpg");
            p.drawImage(0, 0, tl);
            int x = tl.width();
            // For example, with a 20-pixel corner and a 10-pixel top in a 217-wide window, tops go
            // at 20, 30, … 210; the last one runs past the edge until top_right is drawn over it.
            p.drawImage(x, 0, t);
            while (x + t.width() < W) p.drawImage(x += t.width(), 0, t);
            p.drawImage(W - tr.width(), 0, tr);
            // The left column starts below the top-left corner and repeats until it passes the
            // corner's height above the bottom; bottom_left, drawn later, covers any overshoot.
            int y = tl.height();
            p.drawImage(0, y, l);
            while (y < H - tl.height()) p.drawImage(0, y += l.height(), l);
            // The right column is measured from top_right, since the two corners need not be the
            // same size.
            y = tr.height();
            p.drawImage(W - r.width(), y, r);
            while (y < H - tr.height()) p.drawImage(W - r.width(), y += r.height(), r);
            // The bottom corners and the bottom row are drawn last, so they lie over the ends of
            // both side columns.
            p.drawImage(0, H - bl.height(), bl);
            x = bl.width();
            p.drawImage(x, H - b.height(), b);
            while (x + b.width() < W - bl.width()) p.drawImage(x += b.width(), H - b.height(), b);
            p.drawImage(W - br.width(), H - br.height(), br);
            p.end();
            // QImage equality compares every pixel, so a seam, a one-pixel shift or a wrong piece
            // anywhere fails the case.
            EXPECT_EQ(painted, paintedWindow(W, H, style))
                << style.name.toStdString() << " " << W << "x" << H;
        }
    }
}

TEST(Catalogue, EveryButtonNameOfTheWindowsIsDrawnAtASizeThatFitsItsName) {
    // The list is kept in sorted order because it is compared with the sorted names that were
    // drawn, which also catches a missing name, an extra name or a duplicate.
    const QStringList names = {"about32",       "back32",      "backup48",
                               "byall",         "bydate",      "bylend",
                               "byname",        "byrecent",    "bytoreturn",
                               "byusage",       "cancel21",    "cancel48",
                               "cat_books",     "cat_cddata",  "cat_dvdfilm",
                               "cat_mp3",       "cat_music",   "cat_singers_and_actors",
                               "cat_stamps",    "cat_vhsfilm", "cat_writers",
                               "cddb48",        "clear",       "close32",
                               "close48",       "delete21",    "delete48",
                               "edit21",        "edit48",      "find",
                               "first48",       "forward32",   "getdir48",
                               "getfolder21",   "goto",        "helpbrowser32",
                               "helpcard32",    "html48",      "importexport48",
                               "last48",        "minimize32",  "new21",
                               "new48",         "next48",      "ok",
                               "play32",        "previous48",  "print48",
                               "save21",        "save48",      "settings48",
                               "skinbrowser32", "skincard32",  "spindown",
                               "spinup"};
    QStringList drawn;
    for (const ButtonSpec& spec : imageButtons()) {
        drawn << spec.name;
        // A name ending in 48, 32 or 21 must be that many pixels high; for example, "cancel21"
        // must be 21 high, while "ok" and "find" have no suffix and are not checked.
        for (int size : {48, 32, 21}) {
            if (spec.name.endsWith(QString::number(size))) {
                EXPECT_EQ(spec.size.height(), size) << spec.name.toStdString();
            }
        }
    }
    drawn.sort();
    EXPECT_EQ(drawn, names);
    // The expected names differ in case: the over picture is named with a capital C, while the out
    // and disabled pictures are all in lower case.
    const ButtonSpec clear{"clear", QSize(21, 21), Glyph::Clear};
    EXPECT_EQ(buttonFileName(clear, ButtonState::Over), "over_Clear.jpg");
    EXPECT_EQ(buttonFileName(clear, ButtonState::Out), "out_clear.jpg");
    EXPECT_EQ(buttonFileName(clear, ButtonState::Disabled), "dis_clear.jpg");
}

// The paths below show where the night skin is written (img/skins/notte) and where the default
// user's category folders are written (usr/kupro/cat).
TEST(SkinFolder, HoldsEveryPictureTheWindowsLoadAndEachOneReads) {
    QTemporaryDir dir;
    PictureWriter out(dir.path());
    writeSkin(out, nightSkin());
    writeCategoryFolders(out, "usr/kupro");
    ASSERT_TRUE(out.ok()) << out.failed().join(", ").toStdString();

    QStringList expected = {"top_left.jpg",     "top.jpg",
                            "top_right.jpg",    "left.jpg",
                            "center.jpg",       "right.jpg",
                            "bottom_left.jpg",  "bottom.jpg",
                            "bottom_right.jpg", "browser.jpg",
                            "card.jpg",         "msg_critical.gif",
                            "msg_info.gif",     "msg_exclamation.gif",
                            "gif_new.gif",      "gif_edit.gif",
                            "gif_print.gif",    "gif_designer.gif",
                            "gif_delete.gif",   "arr_up.jpg",
                            "separator48.gif",  "preview.jpg"};
    // Each button adds its three state pictures to the nine frame pieces and the other fixed
    // pictures.
    for (const ButtonSpec& spec : imageButtons())
        for (ButtonState s : {ButtonState::Out, ButtonState::Over, ButtonState::Disabled})
            expected << buttonFileName(spec, s);
    for (const QString& name : expected) {
        // canRead only checks that a reader recognises the file's format; the three size checks
        // below look further into chosen files.
        QImageReader reader(dir.filePath("img/skins/notte/" + name));
        EXPECT_TRUE(reader.canRead()) << name.toStdString();
    }
    EXPECT_EQ(QImageReader(dir.filePath("img/skins/notte/preview.jpg")).size(), QSize(150, 103));
    EXPECT_EQ(QImageReader(dir.filePath("img/skins/notte/msg_info.gif")).size(), QSize(60, 57));
    EXPECT_EQ(QImageReader(dir.filePath("img/skins/notte/out_ok.jpg")).size(), QSize(60, 21));
    // Category folders 1 to 9 each need a thumbnail and the first and sixteenth gif_tecnici
    // pictures.
    for (int c = 1; c <= 9; ++c) {
        const QString cat = dir.filePath(QString("usr/kupro/cat/%1/").arg(c));
        EXPECT_TRUE(QImageReader(cat + "thumb.jpg").canRead()) << c;
        EXPECT_TRUE(QImageReader(cat + "gif_tecnici01.gif").canRead()) << c;
        EXPECT_TRUE(QImageReader(cat + "gif_tecnici16.gif").canRead()) << c;
    }
}

TEST(PictureWriter, ReportsAFileThatCannotBeWritten) {
    QTemporaryDir dir;
    // A plain file named img stops the writer from creating img/skins/x, so both writes below must
    // fail.
    QFile blocker(dir.filePath("img"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));  // a file where a folder is needed
    blocker.close();
    PictureWriter out(dir.path());
    out.jpg("img/skins/x/top.jpg", QImage(4, 4, QImage::Format_RGB32));
    out.gif("img/skins/x/a.gif", QImage(4, 4, QImage::Format_ARGB32), Qt::black);
    EXPECT_FALSE(out.ok());
    // Two failures show that the writer goes on after the first failed file and records each
    // failure.
    EXPECT_EQ(out.failed().size(), 2);
}

TEST(DesktopIcons, EverySizeOfTheHicolorThemeAndTheScalableDrawing) {
    QTemporaryDir dir;
    // The result lists what could not be written, so an empty list means every icon was written.
    EXPECT_TRUE(writeDesktopIcons(dir.path(), "trovex2").isEmpty());
    for (const int side : kDesktopIconSizes) {
        const QString size = QString::number(side);
        QImage icon(dir.filePath("hicolor/" + size + 'x' + size + "/apps/trovex2.png"));
        ASSERT_FALSE(icon.isNull()) << side;
        EXPECT_EQ(icon.size(), QSize(side, side));
        // A rounded square: see-through corners, an opaque middle.
        EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0) << side;
        EXPECT_EQ(qAlpha(icon.pixel(side / 2, side / 2)), 255) << side;
    }
    const QString svg = dir.filePath("hicolor/scalable/apps/trovex2.svg");
    // The skip comes after the PNG checks, so the raster icons are still tested in a build without
    // the SVG module.
    if (!canWriteScalableIcon()) GTEST_SKIP() << "built without Qt's SVG module";
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("<svg")) << "an SVG drawing";
    EXPECT_TRUE(text.contains("width=\"256\" height=\"256\"")) << "in the drawing's units, not millimetres";
    EXPECT_TRUE(text.contains("viewBox=\"0 0 256 256\""));
    EXPECT_TRUE(text.contains("<path") || text.contains("<rect")) << "with shapes in it";
#ifdef ARTGEN_SVG
    // Drawn by an SVG renderer, it looks like the 256 px picture.
    QSvgRenderer renderer(svg);
    ASSERT_TRUE(renderer.isValid());
    QImage drawn(256, 256, QImage::Format_ARGB32);
    // The canvas starts transparent so that what the drawing leaves uncovered compares as alpha 0
    // against the picture's see-through corners.
    drawn.fill(Qt::transparent);
    QPainter p(&drawn);
    renderer.render(&p);
    p.end();
    const QImage picture(dir.filePath("hicolor/256x256/apps/trovex2.png"));
    qint64 difference = 0;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const QRgb a = drawn.pixel(x, y), b = picture.pixel(x, y);
            // Sums the absolute differences over all four channels of every pixel.
            difference += qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b)) +
                          qAbs(qAlpha(a) - qAlpha(b));
        }
    // Integer division rounds the mean down, so a mean of 7.9 counts as 7 and still passes.
    EXPECT_LT(difference / (256 * 256 * 4), 8) << "mean difference per channel";
#endif
}

TEST(DesktopIcons, ReportsWhatCannotBeWritten) {
    QTemporaryDir dir;
    // A plain file named hicolor stops every icon folder from being created.
    QFile blocker(dir.filePath("hicolor"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));  // a file where the theme's folder is needed
    blocker.close();
    // Expects five failures when the scalable drawing can be written and four when it cannot, so
    // the scalable drawing accounts for exactly one of them.
    EXPECT_EQ(writeDesktopIcons(dir.path(), "trovex2").size(), canWriteScalableIcon() ? 5 : 4);
}
