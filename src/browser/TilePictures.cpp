#include "TilePictures.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>
#include <mutex>

#include <sys/resource.h>
#include <unistd.h>

#include "GfxItem.h"
#include "Thumbnails.h"
#include "frame/Paths.h"

namespace browser {

namespace {

// Decoding yields to the window's thread, so a page paints at once while its photos decode on every
// core. The nice value is the thread's own on this platform; a refusal only costs smoothness.
const auto kStartDecoding = static_cast<QEvent::Type>(QEvent::registerEventType());

void yieldToTheWindow() {
    thread_local bool lowered = false;
    if (lowered) return;
    lowered = true;
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
}

}  // namespace

TilePictures::TilePictures(QObject* parent, int threads)
    : QObject(parent), page_(std::make_shared<std::atomic<quint64>>(0)) {
    pool_.setMaxThreadCount(threads > 0 ? threads : qMax(2, QThread::idealThreadCount()));
}

TilePictures::~TilePictures() {
    ++*page_;
    pool_.clear();
    pool_.waitForDone();
}

void TilePictures::startPage() {
    ++*page_;
    pool_.clear();  // work not started yet goes; work under way stops at its next step
    waiting_.clear();
    pending_ = 0;
}

QPixmap TilePictures::request(int slot, const QString& file, qreal deviceScale) {
    if (QPixmap kept = KeptTilePicture(file, deviceScale); !kept.isNull()) return kept;
    const QFileInfo info(frame::ResolvePath(file));
    if (!info.isFile()) return {};
    ++pending_;
    const quint64 page = *page_;
    const auto current = page_;
    const QString path = info.absoluteFilePath();
    const qint64 modified = info.lastModified().toSecsSinceEpoch();
    const int side = TilePictureSide(deviceScale);
    auto deliver = [this, page, slot, file, deviceScale](const QImage& image, bool final) {
        QMetaObject::invokeMethod(
            this,
            [this, page, slot, file, deviceScale, image, final] {
                arrive(page, slot, file, deviceScale, image, final);
            },
            Qt::QueuedConnection);
    };
    // Posted below the priority of the window's paint requests, so it comes after the page's paint.
    if (waiting_.empty())
        QCoreApplication::postEvent(this, new QEvent(kStartDecoding), Qt::LowEventPriority - 1);
    const auto size = side > int(ThumbnailSize::Normal) ? ThumbnailSize::Large : ThumbnailSize::Normal;
    // Decoded once to the thumbnail's size: kept for the next start and for file managers.
    auto decode = [current, page, path, modified, side, size, deliver] {
        if (current->load() != page) return;
        QImage thumb = DecodePicture(path, int(size));
        if (!thumb.isNull()) WriteThumbnail(thumb, path, modified, size);
        deliver(thumb.isNull() ? QImage() : FitTilePicture(std::move(thumb), side), true);
    };
    // First what is quick for every photo of the page (its kept thumbnail, or else its EXIF stand-in);
    // the look hands back the decoding still to do, which starts once every look of the page is done.
    waiting_.push_back(
        [current, page, path, modified, side, size, deliver, decode]() -> std::function<void()> {
            if (current->load() != page) return {};
            yieldToTheWindow();
            if (QImage kept = ReadThumbnail(path, modified, size); !kept.isNull()) {
                deliver(FitTilePicture(std::move(kept), side), true);
                return {};
            }
            if (QImage exif = ExifThumbnail(path); exif.width() >= side || exif.height() >= side)
                deliver(FitTilePicture(std::move(exif), side), false);
            return decode;
        });
    return {};
}

bool TilePictures::event(QEvent* e) {
    if (e->type() != kStartDecoding) return QObject::event(e);
    startWaiting();
    return true;
}

void TilePictures::startWaiting() {
    // The decodes wait for the last quick look: a thread that finished its own look early must not
    // start decoding while other tiles still show no stand-in.
    struct Batch {
        std::mutex lock;
        std::vector<std::function<void()>> decodes;
        size_t left = 0;
    };
    auto batch = std::make_shared<Batch>();
    batch->decodes.resize(waiting_.size());
    batch->left = waiting_.size();
    const quint64 page = *page_;
    const auto current = page_;
    for (size_t k = 0; k < waiting_.size(); ++k) {
        pool_.start([this, batch, k, look = std::move(waiting_[k]), page, current] {
            std::function<void()> decode = look();
            const std::lock_guard<std::mutex> hold(batch->lock);
            batch->decodes[k] = std::move(decode);
            if (--batch->left > 0 || current->load() != page) return;
            for (auto& d : batch->decodes)
                if (d) pool_.start(std::move(d));
        });
    }
    waiting_.clear();
}

void TilePictures::arrive(quint64 page, int slot, const QString& file, qreal scale, const QImage& image,
                          bool final) {
    if (page != *page_) return;  // a page left meanwhile
    if (!image.isNull()) {
        // The kept picture is the photo's own, never a stand-in.
        const QPixmap picture = final ? KeepTilePicture(file, scale, image) : [&] {
            QPixmap p = QPixmap::fromImage(image);
            p.setDevicePixelRatio(scale);
            return p;
        }();
        emit pictureReady(slot, picture, final);
    }
    if (final) --pending_;  // every photo of the page has arrived when none is pending
}

void ShowPagePictures(TilePictures& pictures, const std::array<GfxItem*, kTilesPerPage>& tiles,
                      const PageLoad& page, qreal deviceScale) {
    pictures.startPage();
    QString lastFallback;
    QPixmap fallbackPixmap;
    for (int k = 0; k < kTilesPerPage; ++k) {
        GfxItem* tile = tiles[k];
        const TileText& t = page.tiles[k];
        if (t.picture.isEmpty()) {
            tile->setPicture(QPixmap());
            continue;
        }
        // Neighbouring tiles often share the category picture: read it once per page (it is kept).
        if (t.fallback != lastFallback) {
            lastFallback = t.fallback;
            fallbackPixmap = ReadTilePicture(t.fallback, deviceScale);
        }
        if (t.picture == t.fallback) {
            tile->setPicture(fallbackPixmap);
            continue;
        }
        const QPixmap known = pictures.request(k, t.picture, deviceScale);
        tile->setPicture(known.isNull() ? fallbackPixmap : known);
    }
}

bool TilePictures::waitForPage(int ms) {
    QElapsedTimer timer;
    timer.start();
    while (pending_ > 0 && timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (pending_ > 0) QThread::msleep(1);
    }
    return pending_ == 0;
}

}  // namespace browser
