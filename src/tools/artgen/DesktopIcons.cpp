/*
 * Writes the application mark into a hicolor tree as a PNG for each size in kDesktopIconSizes.
 * When the tool is built with ARTGEN_SVG, it also writes the mark as an SVG through QSvgGenerator.
 * Each writer creates its folder first. writeDesktopIcons collects the failing paths and carries
 * on, so one failure does not skip the remaining files.
 */
#include "DesktopIcons.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QRegularExpression>

#ifdef ARTGEN_SVG
#include <QSvgGenerator>
#endif

#include "CreditsArt.h"

namespace artgen {

namespace {

// The drawing in design units of 256, the largest picture's size.
constexpr int kScalableSide = 256;

bool writePng(const QString& path, const QImage& image) {
    // A folder that cannot be made shows up as the write returning false.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImageWriter writer(path, "png");
    return writer.write(image);
}

bool writeSvg(const QString& path) {
#ifdef ARTGEN_SVG
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(QSize(kScalableSide, kScalableSide));
    svg.setViewBox(QRect(0, 0, kScalableSide, kScalableSide));
    svg.setTitle(QStringLiteral("Trovex2"));
    QPainter p;
    // The painter must end before the file is read back, because end() completes the generator's
    // output.
    if (!p.begin(&svg)) return false;
    paintAppMark(p, QRectF(0, 0, kScalableSide, kScalableSide));
    if (!p.end()) return false;
    // The generator gives the size in millimetres; icon themes expect the drawing's own units.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    QString text = QString::fromUtf8(file.readAll());
    file.close();
    // Only the opening tag's millimetre size is rewritten, to width="256" height="256". Without a
    // match, the text is written back unchanged.
    text.replace(QRegularExpression(QStringLiteral("<svg width=\"[0-9.]+mm\" height=\"[0-9.]+mm\"")),
                 QStringLiteral("<svg width=\"%1\" height=\"%1\"").arg(kScalableSide));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    // write returns -1 on error, and the flush is checked as well, so either failure reports the
    // path.
    return file.write(text.toUtf8()) >= 0 && file.flush();
#else
    Q_UNUSED(path);
    return false;
#endif
}

}  // namespace

// The transparent fill keeps the corners outside the rounded square clear.
QImage desktopIcon(int side) {
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    paintAppMark(p, QRectF(0, 0, side, side));
    return image;
}

QStringList writeDesktopIcons(const QString& root, const QString& name) {
    QStringList failed;
    for (const int side : kDesktopIconSizes) {
        const QString size = QString::number(side);
        const QString path = root + "/hicolor/" + size + 'x' + size + "/apps/" + name + ".png";
        if (!writePng(path, desktopIcon(side))) failed << path;
    }
    // Without the SVG module only the PNGs are written, and the missing SVG is not listed as a
    // failure.
    if (canWriteScalableIcon()) {
        const QString path = root + "/hicolor/scalable/apps/" + name + ".svg";
        if (!writeSvg(path)) failed << path;
    }
    return failed;
}

bool canWriteScalableIcon() {
#ifdef ARTGEN_SVG
    return true;
#else
    return false;
#endif
}

}  // namespace artgen
