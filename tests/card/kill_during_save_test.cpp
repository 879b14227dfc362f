// A card save killed at any moment (SIGKILL: no clean-up of any kind) leaves a catalogue that opens,
// passes its integrity check, and holds every card either wholly as it was or wholly as it was being
// saved: the title, the other fields and every element row of one save. A helper program
// (helpers/card_save_worker.cpp) saves cards with 200 to 1,000 elements through the card window's save
// routine; this test kills it 200 times, at random moments, and checks the file after every kill.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QSet>
#include <QThread>
#include <map>
#include <random>

#include "TestSupport.h"
#include "frame/Folders.h"
#include "store/Connection.h"
#include "store/RecordSource.h"

namespace {

constexpr int kCards = 4;
constexpr int kKills = 200;

int elementCount(long long g) {
    return 200 + int(g % 5) * 200;  // as the worker writes them
}

struct Progress {
    std::map<int, long long> committed;  // the last generation of each card known to be saved
    int inProgressCard = 0;              // a save that started and did not report its end
    long long inProgressGeneration = -1;
};

// Reads the worker's "S card g" / "E card g" lines.
void follow(const QByteArray& output, Progress& p) {
    p.inProgressCard = 0;
    for (const QByteArray& line : output.split('\n')) {
        const QList<QByteArray> f = line.split(' ');
        if (f.size() != 3) continue;
        if (f[0] == "S") {
            p.inProgressCard = f[1].toInt();
            p.inProgressGeneration = f[2].toLongLong();
        } else if (f[0] == "E") {
            p.committed[f[1].toInt()] = f[2].toLongLong();
            p.inProgressCard = 0;
        }
    }
}

QString integrityCheck(const std::shared_ptr<store::Connection>& c) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(c->handle(), "PRAGMA integrity_check", -1, &stmt, nullptr);
    QStringList out;
    while (stmt && sqlite3_step(stmt) == SQLITE_ROW)
        out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    return out.join('\n');
}

// The generation a card holds, checking that all of its rows belong to it; -1 with a failure otherwise.
long long wholeGeneration(int card) {
    store::RecordSource s;
    if (!store::OpenRecordSource(s, "SELECT * FROM [tblSchede] WHERE [ID] = " + QString::number(card)) ||
        s.recordset()->eof()) {
        ADD_FAILURE() << "card " << card << " is missing";
        return -1;
    }
    const QString title = s.recordset()->text("sMain1");
    EXPECT_EQ(s.recordset()->text("sDescrizione1"), title) << "card " << card;
    const long long g = title.mid(1).toLongLong();
    EXPECT_TRUE(store::OpenRecordSource(
        s, "SELECT * FROM [tblElementi] WHERE [IDScheda] = " + QString::number(card) + " ORDER BY [ID]"));
    QSet<int> indices;
    const QString prefix = title + " #";
    for (auto* rs = s.recordset(); !rs->eof(); rs->moveNext()) {
        const QString text = rs->text("sElementi1");
        if (!text.startsWith(prefix)) {
            ADD_FAILURE() << "card " << card << " (" << title.toStdString() << ") holds element "
                          << text.toStdString();
            return -1;
        }
        indices.insert(text.mid(prefix.size()).toInt());
    }
    EXPECT_EQ(indices.size(), elementCount(g)) << "card " << card << " " << title.toStdString();
    return g;
}

TEST(KillDuringSave, EveryCardIsWhollyOldOrWhollyNewAfterEachKill) {
    testsupport::TempInstallation install;
    Progress progress;
    QElapsedTimer prepareTime;
    prepareTime.start();
    {
        QProcess prepare;
        prepare.start(CARD_SAVE_WORKER, {install.path(), "0", "1", QString::number(kCards)});
        ASSERT_TRUE(prepare.waitForFinished(120000));
        ASSERT_EQ(prepare.exitCode(), 0) << prepare.readAllStandardError().toStdString();
        follow(prepare.readAllStandardOutput(), progress);
        ASSERT_EQ(progress.committed.size(), size_t(kCards));
    }
    // Kills fall anywhere in a few saves' time after the worker has opened the catalogue.
    const int saveMs = int(prepareTime.elapsed() / kCards);
    std::mt19937 random(20261212);

    int insideSave = 0, beforeOpen = 0;
    QElapsedTimer total;
    total.start();
    for (int kill = 0; kill < kKills; ++kill) {
        QProcess worker;
        worker.start(CARD_SAVE_WORKER,
                     {install.path(), QString::number((kill + 1) * 1000000LL), QString::number(random())});
        ASSERT_TRUE(worker.waitForStarted());
        QByteArray output;
        if (random() % 10 == 0) {
            QThread::msleep(random() % 50);  // while the program starts and opens the file
            ++beforeOpen;
        } else {
            while (!output.startsWith("R\n") && worker.waitForReadyRead(10000))
                output += worker.readAllStandardOutput();
            QThread::msleep(random() % (saveMs + saveMs / 2 + 1));
        }
        worker.kill();  // SIGKILL, and only while it runs: a finished one has no pid left to aim at
        ASSERT_TRUE(worker.waitForFinished(10000));
        EXPECT_NE(worker.exitCode(), 2) << worker.readAllStandardError().toStdString();
        follow(output + worker.readAllStandardOutput(), progress);
        if (progress.inProgressCard) ++insideSave;

        {
            auto c = store::Connection::Open(frame::folders().catalogueDatabase,
                                             QString::fromLatin1(frame::kDatabasePassword));
            ASSERT_EQ(integrityCheck(c), "ok") << "after kill " << kill;
            for (int card = 1; card <= kCards; ++card) {
                const long long g = wholeGeneration(card);
                const bool old = g == progress.committed[card];
                const bool fresh = progress.inProgressCard == card && g == progress.inProgressGeneration;
                ASSERT_TRUE(old || fresh) << "after kill " << kill << " card " << card << " holds g" << g
                                          << ", saved g" << progress.committed[card];
                progress.committed[card] = g;  // a save that ended just before the kill counts from now
            }
        }
        store::Connection::ReleaseAll();
    }
    // The figures of the run, for whoever reads the log.
    std::printf("%d kills in %lld ms: %d inside a save, %d while the program opened the file\n", kKills,
                total.elapsed(), insideSave, beforeOpen);
    EXPECT_GT(insideSave, kKills / 4);  // the kills really hit saves
}

}  // namespace
