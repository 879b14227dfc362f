// The program's step after the login: its use lock on the catalogue, and the catalogue opened once.
// A catalogue that does not open at all is reported and ends the start-up, instead of an empty
// browser that would look as if the cards were gone; one damaged further in still opens.

#include <gtest/gtest.h>

#include <QFile>

#include "CatalogueStartUp.h"
#include "store/CatalogueFixture.h"
#include "store/DatabaseUse.h"
#include "store/DbError.h"

namespace {

struct Damage {
    const char* name;
    qint64 keep;       // the file is cut to this many bytes (-1: left whole)
    qint64 garbageAt;  // where garbage overwrites a page (-1: nowhere)
    bool opens;
};

class CatalogueStartUp : public CatalogueTest, public ::testing::WithParamInterface<Damage> {
protected:
    QStringList reported;
    void SetUp() override {
        store::SetErrorReporter(
            [this](int number, const QString& text) { reported << QString::number(number) + ' ' + text; });
    }
    void TearDown() override {
        store::SetErrorReporter({});
        CatalogueTest::TearDown();
    }
};

TEST_P(CatalogueStartUp, ACatalogueThatDoesNotOpenIsReportedAndEndsTheStart) {
    for (int i = 0; i < 40; ++i) addCard(1, QStringLiteral("Card %1 ").arg(i) + QString(300, QChar('x')));
    source.close();
    store::Connection::ReleaseAll();
    const QString db = frame::folders().catalogueDatabase;
    {
        QFile f(db);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        if (GetParam().keep >= 0) {
            ASSERT_TRUE(f.resize(GetParam().keep));
        }
        if (GetParam().garbageAt >= 0) {
            f.seek(GetParam().garbageAt);
            f.write(QByteArray(4096, '\xA5'));
        }
    }

    store::DatabaseUseLock inUse;
    EXPECT_EQ(app::OpenCatalogueForUse(inUse), GetParam().opens) << reported.join('\n').toStdString();
    if (GetParam().opens) {
        EXPECT_TRUE(reported.isEmpty()) << reported.join('\n').toStdString();
        EXPECT_THROW(store::DatabaseUseLock::Exclusive(db), store::DbError)
            << "the maintenance tool must see the catalogue in use";
    } else {
        // One message, with its number, that names the file.
        ASSERT_EQ(reported.size(), 1);
        EXPECT_GT(reported[0].section(' ', 0, 0).toInt(), 0) << reported[0].toStdString();
        EXPECT_TRUE(reported[0].contains("dbTrovex2.mdb")) << reported[0].toStdString();
        EXPECT_NO_THROW(store::DatabaseUseLock::Exclusive(db)) << "a start that ended keeps no lock";
    }
}

INSTANTIATE_TEST_SUITE_P(Files, CatalogueStartUp,
                         ::testing::Values(Damage{"Whole", -1, -1, true}, Damage{"Empty", 0, -1, false},
                                           Damage{"CutInTheFirstPage", 1000, -1, false},
                                           Damage{"HeaderOverwritten", -1, 0, false},
                                           Damage{"DamagedFurtherIn", -1, 4 * 4096, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
