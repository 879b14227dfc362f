// Paging through browser tiles whose cards carry 12-megapixel JPEG photos (4000 x 3000, as phones
// take them), beside a page of cards without pictures (every tile shows the category thumbnail),
// on the real browser window over a copy of a fresh installation: once as a first visit (no photo
// known: the page shows with the category picture and the photos are decoded away from the window),
// once as the first visit after a new start (the photos' thumbnails kept in the freedesktop cache,
// here a temporary XDG_CACHE_HOME) and once paging back to a page already shown. "Shown" is the time
// until the page is on the screen; "AllPictures" until every photo has arrived too. Each case
// reports how much memory the page holds once shown (rss_MB, against the program before the first
// page) and the highest the process's memory went while loading it (peak_MB, the same base).
// Phones write a small thumbnail into each photo's EXIF data: a third category holds the same photos
// with a 160 x 120 one, and "EveryTileShowsAPicture" times until every tile shows a picture of its
// own (the stand-in or the photo).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>

#include "BenchProcess.h"
#include "browser/GfxItem.h"
#include "browser/TilePictures.h"
#include "browser/frmBrowser.h"
#include "frame/Folders.h"
#include "frame/Language.h"
#include "store/Connection.h"
#include "store/RecordSource.h"

namespace {

// The browser opens on the first category: memory is measured from its page without pictures.
constexpr int kPlainCategory = 1;
constexpr int kPhotoCategory = 2;
constexpr int kPhonePhotoCategory = 3;

// A photo-like picture: soft colour fields and fine grain, so it compresses as a real photo does.
QByteArray photoJpeg(int seed) {
    QImage photo(4000, 3000, QImage::Format_RGB32);
    QPainter painter(&photo);
    QLinearGradient sky(0, 0, 4000, 3000);
    sky.setColorAt(0, QColor::fromHsv((seed * 37) % 360, 120, 230));
    sky.setColorAt(1, QColor::fromHsv((seed * 37 + 120) % 360, 200, 90));
    painter.fillRect(photo.rect(), sky);
    painter.end();
    QRandomGenerator random(seed);
    for (int y = 0; y < photo.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x) {
            const int grain = int(random.bounded(21)) - 10;
            const QRgb p = line[x];
            line[x] = qRgb(qBound(0, qRed(p) + grain, 255), qBound(0, qGreen(p) + grain, 255),
                           qBound(0, qBlue(p) + grain, 255));
        }
    }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    photo.save(&buffer, "JPEG", 90);
    return jpeg;
}

// The photo with an EXIF block right after its start holding the thumbnail, as phones write it.
QByteArray withExifThumbnail(const QByteArray& photo, const QImage& small) {
    QByteArray thumb;
    QBuffer out(&thumb);
    out.open(QIODevice::WriteOnly);
    small.save(&out, "JPEG", 85);
    QByteArray tiff("II\x2A\x00\x08\x00\x00\x00", 8);
    auto u16 = [&](quint16 v) { tiff.append(char(v & 0xFF)).append(char(v >> 8)); };
    auto u32 = [&](quint32 v) {
        u16(quint16(v & 0xFFFF));
        u16(quint16(v >> 16));
    };
    u16(0), u32(14);  // an empty IFD0, then IFD1 with the thumbnail's place and length
    u16(2);
    u16(0x0201), u16(4), u32(1), u32(44);
    u16(0x0202), u16(4), u32(1), u32(quint32(thumb.size()));
    u32(0);
    tiff += thumb;
    const int length = 2 + 6 + int(tiff.size());
    QByteArray app1("\xFF\xE1", 2);
    app1.append(char(length >> 8)).append(char(length & 0xFF)).append("Exif\0\0", 6).append(tiff);
    return photo.left(2) + app1 + photo.mid(2);
}

struct Installation {
    QTemporaryDir dir;
    QTemporaryDir cache;  // XDG_CACHE_HOME
    QString path;
    std::unique_ptr<browser::frmBrowser> window;
    long baseKb = 0;
    double photoBytes = 0;

    Installation() {
        path = dir.path() + "/trovex2";
        qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
        if (!bench::CopyTree(QString::fromUtf8(TROVEX2_FRESH_DIR), path))
            qFatal("cannot copy the fresh installation");
        frame::sbInitFolders(path);
        frame::SetUserFolders("kupro");
        frame::sbLoadMessages();
        // 24 cards with their own photo each, the same with the phones' EXIF thumbnail, and 24 without
        // a picture.
        store::RecordSource source;
        for (int i = 0; i < 24; ++i) {
            const QString name = QString("photo%1.jpg").arg(i, 2, 10, QChar('0'));
            const QByteArray photo = photoJpeg(i + 1);
            photoBytes += double(photo.size());
            const QByteArray phone = withExifThumbnail(photo, QImage::fromData(photo).scaled(160, 120));
            for (const auto& [category, bytes] :
                 {std::pair{kPhotoCategory, photo}, {kPhonePhotoCategory, phone}}) {
                QFile file(frame::CategoryFolder(category) + name);
                if (!file.open(QIODevice::WriteOnly) || file.write(bytes) < 0) qFatal("cannot write a photo");
                addCard(source, category, i, QString("usr\\kupro\\cat\\%1\\").arg(category) + name);
            }
            addCard(source, kPlainCategory, i, QString());
        }
        source.close();
        window = std::make_unique<browser::frmBrowser>();
        window->sbInit();
        window->show();
        QApplication::processEvents();
        baseKb = bench::StatusKb("VmRSS:");
    }

    static void addCard(store::RecordSource& source, int category, int i, const QString& picture) {
        const int id = store::MaxId("tblSchede", "ID") + 1;
        if (!store::OpenRecordSource(source, "SELECT * FROM [tblSchede] WHERE [ID] = -1"))
            qFatal("no catalogue");
        auto* rs = source.recordset();
        rs->addNew();
        rs->setValue("ID", id);
        rs->setValue("IDCategoria", category);
        rs->setValue("sMain1", QString("Card %1 of category %2").arg(i).arg(category));
        rs->setValue("sMain2", picture);
        rs->update();
    }
};

Installation& installation() {
    static Installation i;
    return i;
}

enum class Visit { First, AfterRestart, Again };
enum class Until { Shown, EveryTileShowsAPicture, AllPictures };

void pageThrough(benchmark::State& state, int category, Visit visit, Until until) {
    browser::frmBrowser& window = *installation().window;
    QSet<int> tilesWithAPicture;
    const QMetaObject::Connection counting =
        QObject::connect(window.tilePictures(), &browser::TilePictures::pictureReady,
                         [&](int slot, const QPixmap&, bool) { tilesWithAPicture.insert(slot); });
    window.setIDCategoria(category);
    QApplication::processEvents();
    window.tilePictures()->waitForPage(60000);
    long peakKb = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench::ResetPeak();
        if (visit != Visit::Again) browser::ClearTilePictures();
        if (visit == Visit::First) QDir(installation().cache.path() + "/thumbnails").removeRecursively();
        state.ResumeTiming();
        tilesWithAPicture.clear();
        window.setPagina(0);  // the page is read again, pictures and all
        QApplication::processEvents();
        if (until == Until::EveryTileShowsAPicture) {
            while (tilesWithAPicture.size() < browser::kTilesPerPage && window.tilePictures()->pending() > 0)
                QApplication::processEvents(QEventLoop::WaitForMoreEvents);
            if (tilesWithAPicture.size() < browser::kTilesPerPage) state.SkipWithError("pictures missing");
        }
        if (until == Until::AllPictures && !window.tilePictures()->waitForPage(60000))
            state.SkipWithError("pictures missing");
        state.PauseTiming();
        peakKb = std::max(peakKb, bench::StatusKb("VmHWM:"));
        window.tilePictures()->waitForPage(60000);  // nothing left over for the next round
        state.ResumeTiming();
    }
    QObject::disconnect(counting);
    state.counters["rss_MB"] = double(bench::StatusKb("VmRSS:") - installation().baseKb) / 1024.0;
    state.counters["peak_MB"] = double(peakKb - installation().baseKb) / 1024.0;
}

// Every load decodes the photos anew (a page the program has not shown before, no thumbnails kept).
void BM_Page_NoPictures_FirstVisit(benchmark::State& s) {
    pageThrough(s, kPlainCategory, Visit::First, Until::Shown);
}
void BM_Page_12MegapixelPhotos_FirstVisit_Shown(benchmark::State& s) {
    pageThrough(s, kPhotoCategory, Visit::First, Until::Shown);
    s.counters["photo_MB"] = installation().photoBytes / 24.0 / (1024 * 1024);
}
void BM_Page_12MegapixelPhotos_FirstVisit_AllPictures(benchmark::State& s) {
    pageThrough(s, kPhotoCategory, Visit::First, Until::AllPictures);
}
// Phones' photos: the EXIF thumbnail stands in at once while the photo decodes.
void BM_Page_PhonePhotos_FirstVisit_EveryTileShowsAPicture(benchmark::State& s) {
    pageThrough(s, kPhonePhotoCategory, Visit::First, Until::EveryTileShowsAPicture);
}
void BM_Page_PhonePhotos_FirstVisit_AllPictures(benchmark::State& s) {
    pageThrough(s, kPhonePhotoCategory, Visit::First, Until::AllPictures);
}
// A new start: nothing in memory, the thumbnails kept on disk.
void BM_Page_12MegapixelPhotos_AfterRestart_AllPictures(benchmark::State& s) {
    pageThrough(s, kPhotoCategory, Visit::AfterRestart, Until::AllPictures);
}
// Paging back to a page already shown: the tile pictures are kept.
void BM_Page_NoPictures(benchmark::State& s) {
    pageThrough(s, kPlainCategory, Visit::Again, Until::Shown);
}
void BM_Page_12MegapixelPhotos(benchmark::State& s) {
    pageThrough(s, kPhotoCategory, Visit::Again, Until::AllPictures);
}

BENCHMARK(BM_Page_NoPictures_FirstVisit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Page_12MegapixelPhotos_FirstVisit_Shown)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Page_12MegapixelPhotos_FirstVisit_AllPictures)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Page_PhonePhotos_FirstVisit_EveryTileShowsAPicture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Page_PhonePhotos_FirstVisit_AllPictures)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Page_12MegapixelPhotos_AfterRestart_AllPictures)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Page_NoPictures)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Page_12MegapixelPhotos)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    installation();  // lay out and generate before timing
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    installation().window.reset();
    store::Connection::ReleaseAll();
    return 0;
}
