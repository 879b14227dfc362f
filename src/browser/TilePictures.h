#pragma once
// The photos of a browser page, decoded away from the window's thread. A page shows at once, each
// tile with its category's picture; every photo takes its place as it arrives: first the thumbnail
// kept for it by the freedesktop standard (shared with file managers, so a later start shows known
// photos at once) or else, while the photo decodes, the small picture its EXIF data carries when that
// is large enough; then the photo itself, whose thumbnail is kept for next time. A page left before
// its photos arrive drops their work. A photo that cannot be decoded leaves the category picture.

#include <QObject>
#include <QPixmap>
#include <QThreadPool>
#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "ListViewLoader.h"

namespace browser {

class TilePictures : public QObject {
    Q_OBJECT
public:
    // `threads` decode at once; 0 is one per core.
    explicit TilePictures(QObject* parent = nullptr, int threads = 0);
    ~TilePictures() override;

    // A new page: the photos still asked for the last one are dropped.
    void startPage();
    // Asks for the photo of tile `slot` (a file); pictureReady tells when it, or a stand-in, arrives.
    // A photo already kept in memory is given at once by the return value (null otherwise).
    QPixmap request(int slot, const QString& file, qreal deviceScale);
    // Photos of the current page still on their way.
    int pending() const { return pending_; }
    // Lets the window's events run until every photo of the page has arrived (tests, benchmarks).
    bool waitForPage(int ms);

signals:
    // A picture for a tile of the current page; `final` is false for a stand-in.
    void pictureReady(int slot, const QPixmap& picture, bool final);

protected:
    bool event(QEvent* e) override;

private:
    void arrive(quint64 page, int slot, const QString& file, qreal scale, const QImage& image, bool final);

    // The photos asked for while a page is laid out start once the page has painted: first the quick
    // look at each (its kept thumbnail or EXIF stand-in), then, once every quick look is done, the
    // decoding of those that still need it, in the page's order.
    void startWaiting();

    // A quick look gives back the decoding still to do for its photo, or nothing.
    using QuickLook = std::function<std::function<void()>()>;

    QThreadPool pool_;
    std::vector<QuickLook> waiting_;
    std::shared_ptr<std::atomic<quint64>> page_;  // shared with the work, which drops itself when stale
    int pending_ = 0;
};

class GfxItem;

// Shows the pictures of a page's tiles: the category's picture at once where the photo is not known
// yet, the photos as they arrive (connect pictureReady to the tiles beforehand).
void ShowPagePictures(TilePictures& pictures, const std::array<GfxItem*, kTilesPerPage>& tiles,
                      const PageLoad& page, qreal deviceScale);

}  // namespace browser
