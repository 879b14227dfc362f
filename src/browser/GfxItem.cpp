/*
 * The item tile and the reading of its pictures. The constructor stacks a picture box, three
 * labels and a hidden focus frame, then raises a transparent area widget over the whole tile; that
 * area's event filter turns mouse presses into Click, DblClick and MouseButtonRight, and moves the
 * focus frame onto the pressed tile among its sibling tiles. ReadTilePicture resolves the file,
 * looks in one process-wide cache costed in bytes, and on a miss decodes at the tile's device size
 * through DecodePicture, then stores the result through KeepTilePicture. The tile paints only a
 * copy of its parent SkinnedWindow's background, taken on first show or by sbGfxCopyParent.
 */
#include "GfxItem.h"

#include <QCache>
#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "frame/Paths.h"
#include "ui/Picture.h"
#include "ui/SkinnedWindow.h"
#include "ui/Theme.h"

namespace browser {

namespace {

// The picture square's top-left corner; placePicture centres the fitted picture inside the
// kPictureSide square that starts here.
constexpr int kPictureLeft = 4;
constexpr int kPictureTop = 4;
// The labels' left edge; showText leaves width minus kTextLeft minus kTextRightMargin for text,
// 209 - 44 - 2 = 163 pixels at the design width.
constexpr int kTextLeft = 44;
constexpr int kTextRightMargin = 2;

// A size scaled to fit a side x side square, proportions kept; small pictures grow to fit as before.
QSize fitInSquare(const QSize& size, int side) {
    // An empty size, as a reader gives when it cannot tell the size before reading, yields an
    // invalid QSize, which DecodePicture takes as "do not shrink while reading".
    if (size.isEmpty()) return {};
    // The 1 x 1 floor keeps a very thin picture visible: 1000 x 10 into 32 gives 32 x 0 by integer
    // scaling, raised to 32 x 1. A 16 x 16 icon grows to 32 x 32.
    return size.scaled(side, side, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

// The focus frame: a rectangle outline in the focus colour.
class FocusFrame : public QWidget {
public:
    // The frame is transparent to the mouse, so it never takes clicks meant for the area widget.
    explicit FocusFrame(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }
    QColor color;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(color);
        // Shrunk by one pixel so the one-pixel pen's right and bottom edges fall inside the widget
        // and are not clipped.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

}  // namespace

GfxItem::GfxItem(QWidget* parent) : QWidget(parent) {
    // The caption walk of the language tables leaves the tile's inner parts alone.
    setProperty("userControl", true);
    setFont(ui::SkinFont());
    // The area widget and the focus frame take their size from resizeEvent, not from this call.
    resize(kDesignWidth, kDesignHeight);

    // Stretch does not distort here, because placePicture sizes the box to the picture's own
    // fitted proportions.
    imgPicture_ = new ui::PictureBox(this, ui::PictureBox::Fit::Stretch);
    imgPicture_->setObjectName("imgPicture");
    imgPicture_->setGeometry(kPictureLeft, kPictureTop, kPictureSide, kPictureSide);
    imgPicture_->setAttribute(Qt::WA_TransparentForMouseEvents);

    // Each label ignores the mouse so input lands on the area widget, shows plain text so markup
    // in card values is not rendered, and starts black, matching the colour fields' defaults.
    auto makeLabel = [this](const char* name, int top, bool bold) {
        auto* label = new QLabel(this);
        label->setObjectName(name);
        label->setFont(ui::SkinFont(bold));
        label->setTextFormat(Qt::PlainText);
        label->move(kTextLeft, top);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        colorLabel(label, Qt::black, bold);
        return label;
    };
    // The three lines are 12 pixels apart, at 2, 14 and 26.
    lblCaption_ = makeLabel("lblCaption", 2, true);
    lblText1_ = makeLabel("lblText1", 14, false);
    lblText2_ = makeLabel("lblText2", 26, false);

    auto* frame = new FocusFrame(this);
    frame->setObjectName("shpFocus");
    frame->hide();
    shpFocus_ = frame;

    // The input layer: it covers the tile, its enabled state is what Enabled() reports, and it
    // starts disabled, so a new tile ignores the mouse until enabled. Raised last so it sits above
    // the labels and the frame.
    lblArea_ = new QWidget(this);
    lblArea_->setObjectName("lblArea");
    lblArea_->setAttribute(Qt::WA_NoSystemBackground);
    lblArea_->installEventFilter(this);
    lblArea_->setEnabled(false);
    lblArea_->raise();
}

void GfxItem::colorLabel(QLabel* label, const QColor& color, bool bold) {
    // A style sheet set here replaces the label's whole sheet, so colour and weight are always set
    // together and bold is passed on every call.
    label->setStyleSheet(QStringLiteral("background: transparent; color: %1;%2")
                             .arg(color.name(), bold ? QStringLiteral(" font-weight: bold;") : QString()));
}

namespace {

// Tile pictures already decoded, by file, size, time of change and scale; the cost is in bytes.
QCache<QString, QPixmap>& keptPictures() {
    // An 8 MB budget; each entry costs width x height x 4, so at scale 1 a 32 x 32 picture costs
    // 4096 bytes and about 2048 fit.
    static QCache<QString, QPixmap> kept(8 * 1024 * 1024);
    return kept;
}

// The size and time of change in the key make a replaced file miss the cache; the scale makes a
// finer screen decode again.
QString keyOf(const QFileInfo& info, qreal deviceScale) {
    return QStringLiteral("%1|%2|%3|%4")
        .arg(info.absoluteFilePath())
        .arg(info.size())
        .arg(info.lastModified().toMSecsSinceEpoch())
        .arg(deviceScale);
}

}  // namespace

QImage DecodePicture(const QString& path, int side) {
    QImageReader reader(path);
    // The format comes from the bytes, not the extension, and the EXIF orientation is applied on
    // reading.
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    // The square is fitted on the picture as stored; turning it afterwards keeps it inside the square.
    const QSize target = fitInSquare(reader.size(), side);
    // Only a picture larger than its target is shrunk while reading: 4000 x 3000 gets a 32 x 24
    // target; a 16 x 16 icon reads at its own size and is enlarged by FitTilePicture.
    const bool shrink = target.isValid() && target.width() < reader.size().width();
    // A JPEG decoder that is told the size skips most of the work and memory of a large photo.
    if (shrink) reader.setScaledSize(target);
    QImage image = reader.read();
    // A missing or unreadable file gives a null image.
    if (image.isNull()) return {};
    // Pictures that do not know their size before reading, or that grow, are scaled afterwards.
    return FitTilePicture(std::move(image), side);
}

QImage FitTilePicture(QImage image, int side) {
    const QSize fitted = fitInSquare(image.size(), side);
    // The fitted size already keeps the proportions, so ignoring them here does not distort.
    if (image.size() != fitted) image = image.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

int TilePictureSide(qreal deviceScale) {
    // For example scale 1.5 gives 48 device pixels; the floor of 1 keeps a tiny scale from giving
    // zero.
    return qMax(1, qRound(GfxItem::kPictureSide * deviceScale));
}

QPixmap KeptTilePicture(const QString& file, qreal deviceScale) {
    if (file.isEmpty()) return {};
    const QFileInfo info(frame::ResolvePath(file));
    if (!info.isFile()) return {};
    // The cache owns its pixmap and may drop it later, so the caller gets a copy.
    const QPixmap* kept = keptPictures().object(keyOf(info, deviceScale));
    return kept ? *kept : QPixmap();
}

QPixmap KeepTilePicture(const QString& file, qreal deviceScale, const QImage& image) {
    if (image.isNull()) return {};
    QPixmap picture = QPixmap::fromImage(image);
    // The ratio makes a 48-pixel picture at scale 1.5 paint in 32 tile pixels.
    picture.setDevicePixelRatio(deviceScale);
    const QFileInfo info(frame::ResolvePath(file));
    // When the path does not resolve to a file, the picture is still returned, just not kept.
    if (info.isFile()) {
        const qsizetype bytes = qsizetype(picture.width()) * picture.height() * 4;
        // The cache takes ownership of the new pixmap; inserting may evict older entries to stay
        // within the budget.
        keptPictures().insert(keyOf(info, deviceScale), new QPixmap(picture), bytes);
    }
    return picture;
}

QPixmap ReadTilePicture(const QString& file, qreal deviceScale) {
    if (file.isEmpty()) return {};
    const QFileInfo info(frame::ResolvePath(file));
    if (!info.isFile()) return {};
    if (const QPixmap* kept = keptPictures().object(keyOf(info, deviceScale))) return *kept;
    // Decoding uses the resolved path; KeepTilePicture resolves `file` again to build the same key
    // as the lookup above.
    return KeepTilePicture(file, deviceScale,
                           DecodePicture(info.absoluteFilePath(), TilePictureSide(deviceScale)));
}

void ClearTilePictures() {
    keptPictures().clear();
}

QString OneLineText(const QString& text) {
    QString line = text;
    // Each control character and each Unicode line or paragraph separator becomes one space, so
    // the text keeps its length.
    for (QChar& c : line)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    return line;
}

void GfxItem::showText(QLabel* label, const QString& text) {
    // qMax keeps the elide width at zero rather than negative on a tile narrower than the text's
    // margins.
    const int room = width() - kTextLeft - kTextRightMargin;
    label->setText(label->fontMetrics().elidedText(OneLineText(text), Qt::ElideRight, qMax(0, room)));
    // The label is sized to the elided text, so it never reaches past the tile's right edge.
    label->adjustSize();
}

QString GfxItem::Caption() const {
    return caption_;
}
void GfxItem::setCaption(const QString& text) {
    // The whole text is kept so resizeEvent can elide it again for a new width.
    caption_ = text;
    showText(lblCaption_, text);
}
QString GfxItem::Text1() const {
    return text1_;
}
void GfxItem::setText1(const QString& text) {
    text1_ = text;
    showText(lblText1_, text);
}
QString GfxItem::Text2() const {
    return text2_;
}
void GfxItem::setText2(const QString& text) {
    text2_ = text;
    showText(lblText2_, text);
}

void GfxItem::setCaptionColor(const QColor& color) {
    captionColor_ = color;
    colorLabel(lblCaption_, color, true);
}
void GfxItem::setText1Color(const QColor& color) {
    text1Color_ = color;
    colorLabel(lblText1_, color, false);
}
void GfxItem::setText2Color(const QColor& color) {
    text2Color_ = color;
    colorLabel(lblText2_, color, false);
}

const QPixmap& GfxItem::Picture() const {
    return imgPicture_->picture();
}
void GfxItem::setPicture(const QPixmap& picture) {
    imgPicture_->setPicture(picture);
    // The box's geometry follows the new picture's proportions.
    placePicture();
}

void GfxItem::placePicture() {
    const QPixmap& picture = imgPicture_->picture();
    // With no picture the box fills the square. Otherwise the device-independent size is fitted: a
    // 48 x 36 pixmap at scale 1.5 is 32 x 24, placed at x 4 and y 4 + 8 / 2 = 8.
    const QSize shown = picture.isNull()
                            ? QSize(kPictureSide, kPictureSide)
                            : fitInSquare(picture.deviceIndependentSize().toSize(), kPictureSide);
    imgPicture_->setGeometry(kPictureLeft + (kPictureSide - shown.width()) / 2,
                             kPictureTop + (kPictureSide - shown.height()) / 2, shown.width(),
                             shown.height());
}

void GfxItem::setFocus(bool focus) {
    focus_ = focus;
    shpFocus_->setVisible(focus);
    // In front of its neighbours, so their backgrounds do not cover the frame.
    if (focus) raise();
}

void GfxItem::setFocusColor(const QColor& color) {
    focusColor_ = color;
    // The cast holds because shpFocus_ is the FocusFrame made in the constructor; update repaints
    // it in the new colour.
    static_cast<FocusFrame*>(shpFocus_)->color = color;
    shpFocus_->update();
}

bool GfxItem::Enabled() const {
    // The enabled state lives on the area widget, so disabling stops input without greying the
    // tile's labels.
    return lblArea_->isEnabled();
}
void GfxItem::setEnabled(bool enabled) {
    lblArea_->setEnabled(enabled);
}

void GfxItem::setMousePointer(const QCursor& cursor) {
    lblArea_->setCursor(cursor);
}

void GfxItem::sbGfxCopyParent() {
    // copied_ is set first so showEvent does not copy again. The old copy is dropped each time;
    // with no SkinnedWindow parent or no background picture it stays null and paintEvent draws
    // nothing.
    copied_ = true;
    background_ = QPixmap();
    auto* window = qobject_cast<ui::SkinnedWindow*>(parentWidget());
    if (window && !window->backgroundPicture().isNull())
        background_ = window->backgroundPicture().copy(geometry());
    update();
}

void GfxItem::paintEvent(QPaintEvent*) {
    if (background_.isNull()) return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, background_);
}

void GfxItem::resizeEvent(QResizeEvent* event) {
    // The input layer and the focus frame always cover the whole tile.
    lblArea_->setGeometry(rect());
    shpFocus_->setGeometry(rect());
    // The room for the texts changed: cut them again from the whole texts.
    showText(lblCaption_, caption_);
    showText(lblText1_, text1_);
    showText(lblText2_, text2_);
    QWidget::resizeEvent(event);
}

void GfxItem::showEvent(QShowEvent* event) {
    // Only the first show copies the background; after a move the holder must call sbGfxCopyParent
    // again.
    if (!copied_) sbGfxCopyParent();
    QWidget::showEvent(event);
}

void GfxItem::mousePressEvent(QMouseEvent* event) {
    // A press that reaches the tile itself (its area is deaf) goes no further: it is no drag.
    event->accept();
}

void GfxItem::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
}

void GfxItem::pressed(Qt::MouseButton button) {
    // Exactly one tile of the window carries the focus frame after a press.
    if (QWidget* parent = parentWidget())
        for (GfxItem* tile : parent->findChildren<GfxItem*>(Qt::FindDirectChildrenOnly))
            tile->setFocus(tile == this);
    // Any other button moves the focus but emits nothing.
    if (button == Qt::LeftButton)
        emit Click();
    else if (button == Qt::RightButton)
        emit MouseButtonRight();
}

bool GfxItem::eventFilter(QObject* watched, QEvent* event) {
    // Only the area widget's events are handled here; anything else goes to the base filter.
    if (watched != lblArea_) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            // A press on a disabled area is swallowed without moving the focus; returning true
            // keeps the area from handling it further.
            if (lblArea_->isEnabled()) pressed(static_cast<QMouseEvent*>(event)->button());
            return true;
        case QEvent::MouseButtonDblClick: {
            // Qt sends a press before the double click, so the first press's Click has already
            // been emitted. A left double click adds DblClick; any other button runs as one more
            // press.
            if (!lblArea_->isEnabled()) return true;
            // The first press has run already; a second right press is a press like any other.
            const auto button = static_cast<QMouseEvent*>(event)->button();
            if (button == Qt::LeftButton)
                emit DblClick();
            else
                pressed(button);
            return true;
        }
        // Releases are consumed so a click never reaches anything under the area.
        case QEvent::MouseButtonRelease:
            return true;
        default:
            return QWidget::eventFilter(watched, event);
    }
}

}  // namespace browser
