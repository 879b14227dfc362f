/*
 * Builds a category's card list query and reads one page of it into tile texts. A fixed table of
 * seven views gives each view its extra condition, its order and the columns of the two tile
 * lines. ListQuery and countQuery build statements from the category, the search filter and the
 * view. load binds the caller's source to the whole list, counts its rows with a second statement,
 * then fetches the page alone with LIMIT and OFFSET, reading from the far end in reversed order
 * when the page lies in the second half; tileFromRow turns each row into a TileText. PageCount and
 * PageLabel turn the count into "page/pages".
 */
#include "ListViewLoader.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

#include "cFilter.h"
#include "frame/FileUtils.h"
#include "frame/Folders.h"
#include "frame/Language.h"
#include "frame/Paths.h"
#include "store/DbError.h"

namespace browser {

namespace {

// condition follows the category test; order is the whole ORDER BY clause; text1 and text2 name
// the columns of the two tile lines, shown after their prefixes.
struct View {
    const char* condition;
    const char* order;
    const char* text1;
    const char* text1Prefix;
    const char* text2;
    const char* text2Prefix;
};

// The seven views: their clause and the columns of the two tile lines. Every order ends with the ID, so
// equal titles, dates and counts stand in one order in the tiles, the pages and the printed list; the
// name order reads the titles' sort keys (CardIndex.h). Each order matches an index of its category.
constexpr View kViewTable[kViews] = {
    {"", " ORDER BY [kNome] ASC, [ID] ASC", "sDescrizione2", "", "sDescrizione1", ""},
    {"", " ORDER BY [dtUltimo] DESC, [ID] DESC", "dtUltimo", "", "sDescrizione1", ""},
    {" AND [bAltro8]", " ORDER BY [dtAltro10] ASC, [ID] ASC", "sAltro9", "", "dtAltro10", "\u00BB "},
    {" AND [bAltro11]", " ORDER BY [dtAltro13] ASC, [ID] ASC", "sAltro12", "", "dtAltro13", "\u00AB "},
    {"", " ORDER BY [kNome] ASC, [ID] ASC", "sDescrizione2", "", "sDescrizione1", ""},
    {"", " ORDER BY [nAccessi] DESC, [ID] DESC", "nAccessi", "", "sDescrizione1", ""},
    {"", " ORDER BY [dtCaricamento] ASC, [ID] ASC", "dtCaricamento", "", "sDescrizione1", ""},
};

const View* viewOf(int view) {
    // A view outside the table gives nullptr: empty condition and order, and tiles with empty
    // lines.
    return view >= 0 && view < kViews ? &kViewTable[view] : nullptr;
}

}  // namespace

QString ViewCondition(int view) {
    const View* v = viewOf(view);
    return v ? QString::fromUtf8(v->condition) : QString();
}

QString ViewOrder(int view) {
    const View* v = viewOf(view);
    return v ? QString::fromUtf8(v->order) : QString();
}

QString ListQuery(int category, const QString& filterSql, int view) {
    return "SELECT * FROM [tblSchede]" + (" WHERE [IDCategoria] = " + QString::number(category)) +
           WithCategory(filterSql, category) + ViewClause(view);
}

int PageCount(int rows) {
    if (rows <= 0) return 1;
    // Whole pages plus one for a remainder: 48 rows give 2, 49 give 3; no rows still give 1, so an
    // empty list shows "1/1".
    return rows / kTilesPerPage + (rows % kTilesPerPage != 0 ? 1 : 0);
}

QString PageLabel(int page, int pages) {
    // The page is counted from 0 and shown from 1: page 0 of 3 is "1/3".
    return QString::number(page + 1) + '/' + QString::number(pages);
}

QString TileValueText(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return QString();
    const QLocale locale = QLocale::system();
    switch (value.typeId()) {
        case QMetaType::QDate:
            return locale.toString(value.toDate(), QLocale::ShortFormat);
        case QMetaType::QDateTime: {
            const QDateTime dt = value.toDateTime();
            // A date-time at exactly midnight shows only its date.
            if (dt.time() == QTime(0, 0)) return locale.toString(dt.date(), QLocale::ShortFormat);
            return locale.toString(dt, QLocale::ShortFormat);
        }
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            return locale.toString(value.toLongLong());
        case QMetaType::Double:
            // Fractions are rounded before grouping: 12.6 shows as 13.
            return locale.toString(qRound64(value.toDouble()));
        default:
            return value.toString();
    }
}

QString OpenedTimesText(qlonglong times) {
    // The count's text comes through the language tables under these keys, with the English
    // singular and plural forms as fallbacks.
    return frame::CountText(QStringLiteral("BTNHOME"), QStringLiteral("cntAccessi"), times,
                            QStringLiteral("Opened %1 time"), QStringLiteral("Opened %1 times"));
}

ListViewLoader::ListViewLoader(int category, int view, QString filterSql)
    : category_(category), view_(view), filterSql_(WithCategory(filterSql, category)) {
    // The category's picture, shown when a card has none of its own and as every tile's fallback.
    thumbnail_ = frame::CategoryFolder(category) + "thumb.jpg";
}

QString ListViewLoader::countQuery() const {
    // No order clause, since the count needs none.
    return "SELECT COUNT(*) AS [nRighe] FROM [tblSchede] WHERE [IDCategoria] = " +
           QString::number(category_) + filterSql_ + ViewCondition(view_);
}

TileText ListViewLoader::tileFromRow(store::RecordSet& rs) const {
    TileText tile;
    tile.filled = true;
    tile.id = rs.value("ID").toInt();
    tile.caption = rs.text("sMain1");
    if (const View* v = viewOf(view_)) {
        const QVariant value1 = rs.value(QString::fromUtf8(v->text1));
        // The most opened view shows a sentence with the count rather than the bare number.
        tile.text1 = view_ == kMostOpenedView ? OpenedTimesText(value1.toLongLong())
                                              : QString::fromUtf8(v->text1Prefix) + TileValueText(value1);
        tile.text2 = QString::fromUtf8(v->text2Prefix) + TileValueText(rs.value(QString::fromUtf8(v->text2)));
    }
    const QString stored = rs.text("sMain2");
    const QString own = stored.isEmpty() ? QString() : frame::NativePath(stored);
    // The card's own picture is used only when the stored path is not empty and the file exists.
    tile.picture = (!own.isEmpty() && frame::FileExists(own)) ? own : thumbnail_;
    tile.fallback = thumbnail_;
    return tile;
}

QString ReversedOrder(const QString& order) {
    QString reversed;
    // Each comma-separated term has its direction swapped, and a term with none gets DESC: " ORDER
    // BY [dtUltimo] DESC, [ID] DESC" becomes " ORDER BY [dtUltimo] ASC, [ID] ASC". Terms are
    // joined with a bare comma, so the original spacing comes back.
    const QStringList terms = order.split(u',');
    for (const QString& term : terms) {
        QString t = term;
        if (t.endsWith(QLatin1String(" DESC")))
            t.replace(t.size() - 5, 5, QStringLiteral(" ASC"));
        else if (t.endsWith(QLatin1String(" ASC")))
            t.replace(t.size() - 4, 4, QStringLiteral(" DESC"));
        else
            t += QStringLiteral(" DESC");
        reversed += (reversed.isEmpty() ? QString() : QStringLiteral(",")) + t;
    }
    return reversed;
}

PageLoad ListViewLoader::load(store::RecordSource& source, int page) const {
    PageLoad result;
    // Set first so an early return still carries a label, with pages left at 1 and rows at 0.
    result.label = PageLabel(page, 1);
    // dcMain keeps the whole list (report printing reads it); the page itself is fetched by a
    // statement of its own that asks the engine for just those rows. The engine reaches them by
    // walking the order's index from its nearer end: a page in the second half of the list is read
    // in the reversed order from the last row, so the last page costs what the first does.
    if (!store::OpenRecordSource(source, query())) return result;
    try {
        store::RecordSource counter;
        // The count runs on the same database; if it fails or gives no row, rows stays 0.
        if (store::OpenRecordSource(counter, countQuery(), source.databaseName()) && counter.recordset() &&
            !counter.recordset()->eof())
            result.rows = counter.recordset()->value("nRighe").toInt();
        // 64-bit so page x 24 cannot overflow.
        const qint64 offset = qint64(page) * kTilesPerPage;
        const QString order = ViewOrder(view_);
        // For 100 rows, page 3 has offset 72, more than 50 and less than 100, so it is read from
        // the end: count min(24, 28) = 24 at reversed offset 100 - 72 - 24 = 4. Page 4 gives count
        // 4 at offset 0. An offset past the rows takes the forward query, which returns nothing.
        const bool fromEnd = !order.isEmpty() && offset > result.rows / 2 && offset < result.rows;
        QString pageQuery;
        int count = kTilesPerPage;
        if (fromEnd) {
            count = int(qMin<qint64>(kTilesPerPage, result.rows - offset));
            pageQuery = "SELECT * FROM [tblSchede] WHERE [IDCategoria] = " + QString::number(category_) +
                        filterSql_ + ViewCondition(view_) + ReversedOrder(order) +
                        QStringLiteral(" LIMIT %1 OFFSET %2").arg(count).arg(result.rows - offset - count);
        } else {
            pageQuery = query() + QStringLiteral(" LIMIT %1 OFFSET %2").arg(kTilesPerPage).arg(offset);
        }
        store::RecordSource pageSource;
        if (!store::OpenRecordSource(pageSource, pageQuery, source.databaseName())) return result;
        store::RecordSet* rs = pageSource.recordset();
        for (int k = 0; k < count && !rs->eof(); ++k, rs->moveNext())
            result.tiles[fromEnd ? count - 1 - k : k] = tileFromRow(*rs);
        // ok is set only once the page's rows were read.
        result.ok = true;
    } catch (const store::DbError& e) {
        store::ReportError(e);
    }
    // Recomputed after a database error too, from whatever count was read.
    result.pages = PageCount(result.rows);
    result.label = PageLabel(page, result.pages);
    return result;
}

}  // namespace browser
