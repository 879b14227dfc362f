// A catalogue file that was cut short or overwritten with garbage: opening and reading it ends in a
// clear error with a number, never a crash, and never in rows that silently differ from what was saved.

#include <QFile>

#include "CatalogueFixture.h"
#include "store/DbError.h"

namespace {

// Each kind either truncates the file to some length or overwrites a stretch of it with a byte
// pattern.
enum class Damage {
    Empty,
    CutInFirstPage,
    CutMidPage,
    CutToHalf,
    GarbageFirstPage,
    GarbageMiddle,
    GarbageEnd
};

struct DamageCase {
    const char* name;
    Damage damage;
};

// Lets gtest print a case by its name.
void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

class DamagedFile : public CatalogueTest, public ::testing::WithParamInterface<DamageCase> {
protected:
    // What the undamaged file holds, read back for comparison.
    QStringList titlesWritten, elementsWritten;

    // Adds 30 cards in categories 1 to 9 (1 + i % 9), each padded with 200 copies of one letter,
    // with five elements of kinds 1 to 5. That makes 150 elements.
    void fill() {
        for (int i = 0; i < 30; ++i) {
            const int card =
                addCard(1 + i % 9, QStringLiteral("card %1 ").arg(i) + QString(200, QChar('a' + i % 26)));
            for (int e = 0; e < 5; ++e)
                addElement(card, 1 + e, QStringLiteral("element %1.%2").arg(i).arg(e));
        }
        // The written titles and elements are read back before any damage. Connections are
        // released afterwards, so damage() rewrites a file no connection holds.
        source.close();
        titlesWritten = titles("SELECT * FROM [tblSchede] ORDER BY [ID]");
        elementsWritten = titles("SELECT * FROM [tblElementi] ORDER BY [ID]", "sElementi1");
        store::Connection::ReleaseAll();
    }

    void damage(Damage d) {
        QFile f(frame::folders().catalogueDatabase);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        const qint64 size = f.size();
        ASSERT_GT(size, 8 * 1024);
        // The junk is computed from its position, so every run damages the file with the same
        // bytes.
        auto garbage = [&](qint64 at, qint64 length) {
            QByteArray junk(int(length), Qt::Uninitialized);
            for (int i = 0; i < junk.size(); ++i) junk[i] = char((i * 7919 + 13) & 0xFF);
            f.seek(at);
            f.write(junk);
        };
        switch (d) {
            case Damage::Empty:
                f.resize(0);
                break;
            case Damage::CutInFirstPage:
                f.resize(100);
                break;
            case Damage::CutMidPage:
                // For example, a 20,480-byte file is cut to 19,156 bytes: 1024 + 300 bytes come
                // off the end.
                f.resize(size - 1024 - 300);
                break;
            case Damage::CutToHalf:
                // Half the size is rounded down to a multiple of 1024. A 20,000-byte file becomes
                // 9216 bytes.
                f.resize(size / 2 / 1024 * 1024);
                break;
            case Damage::GarbageFirstPage:
                garbage(0, 1024);
                break;
            case Damage::GarbageMiddle:
                // 400 bytes are overwritten starting 200 bytes past that rounded half.
                garbage(size / 2 / 1024 * 1024 + 200, 400);
                break;
            case Damage::GarbageEnd:
                garbage(size - 1024, 1024);
                break;
        }
    }
};

TEST_P(DamagedFile, OpensWithAClearErrorOrReadsWhatWasWritten) {
    fill();
    damage(GetParam().damage);

    std::vector<std::pair<int, QString>> reported;
    // Errors reported without a throw land here. Thrown DbErrors are added in the catch below, so
    // both routes feed one list.
    store::SetErrorReporter([&](int number, const QString& text) { reported.emplace_back(number, text); });
    QStringList cards, elements;
    bool readAll = false;
    try {
        store::RecordSource s;
        // The elements are read only when the cards opened. readAll is set only once MaxId has
        // also gone through.
        if (store::OpenRecordSource(s, "SELECT * FROM [tblSchede] ORDER BY [ID]")) {
            for (auto* rs = s.recordset(); !rs->eof(); rs->moveNext()) cards << rs->text("sMain1");
            if (store::OpenRecordSource(s, "SELECT * FROM [tblElementi] ORDER BY [ID]")) {
                for (auto* rs = s.recordset(); !rs->eof(); rs->moveNext()) elements << rs->text("sElementi1");
                store::MaxId("tblSchede", "ID");
                readAll = true;
            }
        }
    } catch (const store::DbError& e) {
        reported.emplace_back(e.number(), e.description());
    }
    // Resetting the reporter stops later code from writing into this test's destroyed vector.
    store::SetErrorReporter(nullptr);

    // Either everything reads back unchanged with no error, or the first error is a clear open or
    // password failure.
    if (readAll && reported.empty()) {
        // Damage the engine cannot see must not be there: what it returns is what was written.
        EXPECT_EQ(cards, titlesWritten);
        EXPECT_EQ(elements, elementsWritten);
    } else {
        ASSERT_FALSE(reported.empty());
        const auto& [number, text] = reported.front();
        EXPECT_TRUE(number == store::err::kCannotOpen || number == store::err::kBadPassword) << number;
        EXPECT_FALSE(text.isEmpty());
        EXPECT_FALSE(text.contains("does not exist")) << text.toStdString();  // not "no such table"
    }
}

// The last argument names each instance by its case name.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedFile,
                         ::testing::Values(DamageCase{"Empty", Damage::Empty},
                                           DamageCase{"CutInFirstPage", Damage::CutInFirstPage},
                                           DamageCase{"CutMidPage", Damage::CutMidPage},
                                           DamageCase{"CutToHalf", Damage::CutToHalf},
                                           DamageCase{"GarbageFirstPage", Damage::GarbageFirstPage},
                                           DamageCase{"GarbageMiddle", Damage::GarbageMiddle},
                                           DamageCase{"GarbageEnd", Damage::GarbageEnd}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
