// The name order and the searches at their fast path give exactly what the catalogue's text order and
// its folding LIKE give: over random catalogues (titles and elements with case, accents, ties, empty
// and missing values) and random search texts. The pages, walked one by one, give the same order as
// the whole list that printing reads.

#include <QRandomGenerator>
#include <algorithm>

#include "browser/ListViewLoader.h"
#include "browser/cFilter.h"
#include "store/CatalogueFixture.h"
#include "store/TextFold.h"

using namespace browser;

namespace {

const QStringList kPieces = {"a",      "A", "à", "À", "á", "b", "B", "e", "é", "É", "ß", "s", "S", "ſ", "K",
                             "\u212A", "k", " ", "'", "*", "?", "#", "[", "]", "1", "œ", "Œ", "ü", "ǖ", "中"};

QString randomText(QRandomGenerator& random, int most) {
    QString text;
    const int n = random.bounded(0, most + 1);
    for (int i = 0; i < n; ++i) text += kPieces[random.bounded(int(kPieces.size()))];
    return text;
}

class SearchOrderTest : public CatalogueTest {
protected:
    struct Card {
        int id;
        QVariant title;
    };
    std::vector<Card> cards;

    static void exec(const QString& sql) {
        store::Connection::Open(frame::folders().catalogueDatabase, frame::folders().databasePassword)
            ->Execute(sql);
    }

    void fill(quint32 seed, int count) {
        QRandomGenerator random(seed);
        store::RecordSource s;
        for (int i = 0; i < count; ++i) {
            // Titles repeat often (ties), some are empty or missing.
            QVariant title = random.bounded(10) == 0 ? QVariant() : QVariant(randomText(random, 4));
            if (random.bounded(4) == 0 && !cards.empty())
                title = cards[random.bounded(int(cards.size()))].title;
            const int id = store::MaxId("tblSchede", "ID") + 1;
            EXPECT_TRUE(store::OpenRecordSource(s, "SELECT * FROM [tblSchede] WHERE [ID] = -1"));
            s.recordset()->addNew();
            s.recordset()->setValue("ID", id);
            s.recordset()->setValue("IDCategoria", 1);
            s.recordset()->setValue("sMain1", title);
            s.recordset()->update();
            cards.push_back({id, title});
            for (int e = random.bounded(0, 4); e > 0; --e) {
                if (random.bounded(8) == 0) {
                    exec("INSERT INTO [tblElementi] ([ID], [IDScheda], [IDTipo]) VALUES (" +
                         QString::number(store::MaxId("tblElementi", "ID") + 1) + ", " + QString::number(id) +
                         ", 1)");  // an element without a first column
                } else {
                    addElement(id, 1 + random.bounded(5), randomText(random, 6));
                }
            }
        }
    }

    // The IDs of every page of a view and search, walked page by page.
    std::vector<int> walk(int view, const QString& filter) {
        std::vector<int> ids;
        store::RecordSource dcMain{"dcMain"};
        const ListViewLoader loader(1, view, filter);
        for (int page = 0;; ++page) {
            const PageLoad p = loader.load(dcMain, page);
            EXPECT_TRUE(p.ok);
            for (const TileText& t : p.tiles)
                if (t.filled) ids.push_back(t.id);
            if (page + 1 >= p.pages) break;
        }
        return ids;
    }
};

TEST_F(SearchOrderTest, SearchesFindExactlyWhatTheFoldingLikeFinds) {
    for (quint32 seed : {1u, 2u, 3u}) {
        cards.clear();
        exec("DELETE FROM [tblElementi]");
        exec("DELETE FROM [tblSchede]");
        fill(seed, 120);
        QRandomGenerator random(seed * 7);
        QStringList texts{"", "'", "*", "[", "a", "SS", "ss", "k", "\u212A", "œ"};
        for (int i = 0; i < 40; ++i) texts << randomText(random, 3);
        for (const QString& text : texts)
            for (const char* field : {"sMain1", "sElementi1"}) {
                const std::vector<int> fast = walk(0, SearchClause(field, text));
                const std::vector<int> like = walk(0, LikeSearchClause(field, text));
                EXPECT_EQ(fast, like) << field << " / " << text.toStdString() << " / seed " << seed;
            }
    }
}

TEST_F(SearchOrderTest, NameOrderIsTheTextOrderWithTiesByIdInPagesAndInThePrintedList) {
    fill(11, 150);
    std::vector<Card> expected = cards;
    std::stable_sort(expected.begin(), expected.end(), [](const Card& a, const Card& b) {
        if (a.title.isNull() != b.title.isNull()) return a.title.isNull();
        if (!a.title.isNull()) {
            const QByteArray ta = a.title.toString().toUtf8(), tb = b.title.toString().toUtf8();
            const int c = store::CompareText(ta.constData(), int(ta.size()), tb.constData(), int(tb.size()));
            if (c != 0) return c < 0;
        }
        return a.id < b.id;
    });
    std::vector<int> expectedIds;
    for (const Card& c : expected) expectedIds.push_back(c.id);
    for (int view : {0, 4}) EXPECT_EQ(walk(view, QString()), expectedIds) << view;

    // The whole list as printing reads it, in every view: the same order as the pages.
    for (int view = 0; view < kViews; ++view) {
        std::vector<int> printed;
        store::RecordSource list;
        ASSERT_TRUE(store::OpenRecordSource(list, ListQuery(1, QString(), view)));
        for (auto* rs = list.recordset(); !rs->eof(); rs->moveNext())
            printed.push_back(rs->value("ID").toInt());
        EXPECT_EQ(walk(view, QString()), printed) << view;
    }
}

}  // namespace
