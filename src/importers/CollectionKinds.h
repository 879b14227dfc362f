#pragma once
// Which of the nine categories a collection of another program goes into: music albums to records,
// or to MP3 albums when most of their media say MP3; books, bibliographies and comics to books; videos
// to VHS or DVD films by the medium most of them name; stamps to stamps; file catalogues and software
// to data CDs. Wine, coins, games and the rest have no category and are skipped.

#include <QString>

#include "SourceData.h"

namespace importers {

struct KindChoice {
    int category = 0;    // 1 to 9, or 0: the collection is skipped
    bool known = false;  // the kind is one the program knows (false: an unknown kind)
    QString kindName;    // the kind as the other program names it ("Wine", "GCwines")
};

KindChoice ChooseCategory(const SourceCollection& collection);

}  // namespace importers
