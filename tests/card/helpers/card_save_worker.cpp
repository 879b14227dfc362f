// Saves cards through the card window's save routine, over and over, until it is killed; used by the
// kill-during-save test. Every save of a card writes one generation g: the title and every element text
// carry "g<g>", and the element count depends on g, so a half-written card is plain to see.
//
//     card_save_worker <installation folder> <first generation> <seed> [saves]
//
// Prints "R" once the catalogue is open, "S <card> <g>" before and "E <card> <g>" after each save,
// each line flushed. Without a count of saves it runs until killed. Exits 2 when a save fails.

#include <QCoreApplication>
#include <QDate>
#include <cstdio>
#include <random>

#include "card/CardLoader.h"
#include "card/CardSaver.h"
#include "frame/Folders.h"
#include "store/RecordSource.h"

namespace {

constexpr int kCards = 4;

// The element count of a generation: 200 to 1,000 rows over the five lists.
int elementCount(long long g) {
    return 200 + int(g % 5) * 200;
}

card::ElementLists elementsOf(long long g) {
    card::ElementLists lists;
    const int n = elementCount(g);
    for (int i = 0; i < n; ++i)
        lists.of(1 + i % card::kKinds)
            .push_back({QStringLiteral("g%1 #%2").arg(g).arg(i), "b", "c", "d", "e", "f", "g", ""});
    return lists;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 4) return 1;
    frame::sbInitFolders(QString::fromLocal8Bit(argv[1]));
    frame::SetUserFolders(QStringLiteral("kupro"));
    long long g = std::atoll(argv[2]);
    std::mt19937 random(unsigned(std::atoll(argv[3])));
    const long long saves = argc > 4 ? std::atoll(argv[4]) : -1;

    store::RecordSource dcMain{"dcMain"}, dcSupport{"dcSupport"};
    card::CardValues existing;
    if (!card::LoadCardRow(dcMain, 1, existing)) return 2;
    std::printf("R\n");
    std::fflush(stdout);

    for (long long done = 0; saves < 0 || done < saves; ++done, ++g) {
        // Until every card exists, the next save adds the next one.
        const int card = saves > 0 && done < kCards ? 0 : 1 + int(random() % kCards);
        const int shown = card == 0 ? int(done) + 1 : card;
        card::CardValues values;
        if (!card::LoadCardRow(dcMain, card, values)) return 2;
        const card::ElementLists lists = elementsOf(g);
        card::SaveRequest r;
        r.isNew = card == 0;
        r.category = 1;
        r.card = card;
        r.values = {{"sMain1", QStringLiteral("g%1").arg(g)},
                    {"sDescrizione1", QStringLiteral("g%1").arg(g)}};
        r.elements = &lists;
        r.today = QDate(2026, 12, 12);
        std::printf("S %d %lld\n", shown, g);
        std::fflush(stdout);
        const card::StoreOutcome out = card::SaveCard(dcMain, dcSupport, r);
        if (!out.ok) {
            std::fprintf(stderr, "save failed: %d %s\n", out.errorNumber, qPrintable(out.errorDescription));
            return 2;
        }
        std::printf("E %d %lld\n", out.card, g);
        std::fflush(stdout);
    }
    return 0;
}
