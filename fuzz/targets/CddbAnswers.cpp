// The answers of a CDDB server to query and sites, and the texts the windows make of them.

#include "FuzzTargets.h"
#include "cddb/CddbProtocol.h"
#include "cddb/EntryParser.h"
#include "frame/Cp1252.h"

namespace fuzz {

int CddbAnswers(const uint8_t* data, size_t size) {
    const QString answer = frame::fromCp1252(reinterpret_cast<const char*>(data), qsizetype(size));

    const cddb::QueryAnswer query = cddb::ReadQueryAnswer(answer);
    FUZZ_CHECK(query.matchCount >= 0 && query.matchCount <= 2);
    FUZZ_CHECK(query.code == cddb::AnswerCode(answer));
    for (const QString& line : query.matchLines) {
        FUZZ_CHECK(line != QStringLiteral("."));
        const QString title = cddb::MatchTitle(line);
        FUZZ_CHECK(title.size() <= line.size());
        (void)cddb::Word(line, 0);
        (void)cddb::Word(line, 1);
    }

    const QStringList list = cddb::ListLines(answer);
    FUZZ_CHECK(!list.contains(QStringLiteral(".")));
    for (const QString& line : cddb::SitesLines(answer)) {
        FUZZ_CHECK(line.contains(QStringLiteral("http")));
        (void)cddb::ServerRowText(line);
    }
    return 0;
}

}  // namespace fuzz
