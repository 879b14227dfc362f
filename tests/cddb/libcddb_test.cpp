// The disc identifier against an independent implementation: libcddb computes the identifier of the
// same tables of contents (random discs of 1 to 99 tracks, short and long).

#include <cddb/cddb.h>
#include <gtest/gtest.h>

#include <QStringList>
#include <random>

#include "cddb/TocMath.h"

namespace {

QString LibcddbId(const std::vector<int>& frames) {
    cddb_disc_t* disc = cddb_disc_new();
    for (size_t k = 0; k + 1 < frames.size(); ++k) {
        cddb_track_t* track = cddb_track_new();
        cddb_track_set_frame_offset(track, frames[k]);
        cddb_disc_add_track(disc, track);
    }
    cddb_disc_set_length(disc, unsigned(frames.back() / 75));
    cddb_disc_calc_discid(disc);
    const QString id = QString::number(cddb_disc_get_discid(disc), 16).rightJustified(8, '0');
    cddb_disc_destroy(disc);
    return id;
}

}  // namespace

TEST(Libcddb, DiscIdentifiersAgreeOnRandomTables) {
    std::mt19937 random(20261212);
    for (int disc = 0; disc < 400; ++disc) {
        const int tracks = std::uniform_int_distribution<int>(1, 99)(random);
        // Short discs (a few seconds a track) and long ones (up to about 18 hours).
        const int maxLength = disc % 2 ? 75 * 60 : 75 * 650;
        std::uniform_int_distribution<int> length(75, maxLength);
        std::vector<int> frames{std::uniform_int_distribution<int>(0, 75 * 5)(random)};
        for (int t = 0; t < tracks; ++t) frames.push_back(frames.back() + length(random));
        QStringList parts;
        for (int f : frames) parts << QString::number(f);
        const QString toc = parts.join(' ');
        ASSERT_EQ(cddb::CalMediaID(toc), LibcddbId(frames)) << toc.toStdString();
    }
}
