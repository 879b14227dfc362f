/*
 * Makes a skin's small pictures. transparentIcon centres a glyph on a clear image using the
 * resting key ink. watermarkIcon starts from that image and pulls each colour channel toward the
 * body colour. separatorPicture draws a groove that fades out, and arrowUpPicture reuses the
 * button painter.
 */
#include "SkinIcons.h"

#include <QPainter>

#include "ButtonPainter.h"

namespace artgen {

QImage transparentIcon(Glyph glyph, int width, int height, int side, const SkinStyle& style) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    QRectF box(0, 0, side, side);
    // Centring example: a side of 46 in a 60 x 57 picture puts the box at (7, 5.5).
    box.moveCenter(QRectF(image.rect()).center());
    paintGlyph(p, glyph, box, keyInk(style, ButtonState::Out, side));
    return image;
}

QImage watermarkIcon(Glyph glyph, int width, int height, int side, const SkinStyle& style) {
    QImage image = transparentIcon(glyph, width, height, side, style);
    const QColor body = style.body;
    constexpr int kInk = 28;  // percent of the symbol's own colour that is left
    // Rounded blend example: ink 255 over ground 0 gives (255*28 + 50)/100 = 71. Alpha is kept, so
    // transparent pixels stay transparent.
    auto fade = [](int ink, int ground) { return (ink * kInk + ground * (100 - kInk) + 50) / 100; };
    for (int y = 0; y < image.height(); ++y) {
        // The direct scanline writes rely on the 32-bit ARGB32 pixels made by transparentIcon.
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb px = row[x];
            row[x] = qRgba(fade(qRed(px), body.red()), fade(qGreen(px), body.green()),
                           fade(qBlue(px), body.blue()), qAlpha(px));
        }
    }
    return image;
}

QImage separatorPicture(const SkinStyle& style) {
    QImage image(8, 48, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    // A groove: shadow and light lines that fade out towards both ends.
    for (int y = 0; y < 48; ++y) {
        // Opacity ramps over ten rows from each end: row 0 gets 0.1, rows 9 through 38 are full,
        // and row 47 gets 0.1 again.
        const double fade = qMin(1.0, qMin(y + 1, 48 - y) / 10.0);
        QColor dark = style.frameShadow, light = style.frameLight;
        dark.setAlpha(int(255 * fade));
        light.setAlpha(int(255 * fade));
        // The dark column 3 beside the light column 4 forms the groove; all other columns stay
        // transparent.
        p.fillRect(3, y, 1, 1, dark);
        p.fillRect(4, y, 1, 1, light);
    }
    return image;
}

QImage arrowUpPicture(const SkinStyle& style) {
    const ButtonSpec spec{"arr_up", QSize(16, 21), Glyph::SpinUp};
    return paintButton(spec, ButtonState::Out, style);
}

}  // namespace artgen
