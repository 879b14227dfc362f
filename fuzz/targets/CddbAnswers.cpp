// The answers of a CDDB server to query and sites, and the texts the windows make of them.

#include "FuzzTargets.h"
#include "cddb/CddbProtocol.h"
#include "cddb/EntryParser.h"
#include "cddb/TextCodec.h"

namespace fuzz {

int CddbAnswers(const uint8_t* data, size_t size) {
    const QString answer = cddb::DecodeUtf8Or1252(reinterpret_cast<const char*>(data), qsizetype(size));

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

    // The protocol level: only a 5xx answer may refuse it, and the reason shown is one short line.
    if (cddb::RefusesProtocolLevel(answer)) FUZZ_CHECK(query.code >= 500 && query.code <= 599);
    const QString status = cddb::StatusLine(answer);
    FUZZ_CHECK(status.size() <= 200 && !status.contains(QLatin1Char('\n')));

    // The first line as an e-mail address: one the client keeps reaches the server as one greeting
    // whose fields cannot be split or cut by what the address holds.
    const QString address = answer.section(QLatin1Char('\n'), 0, 0);
    if (cddb::IsSendableEmailAddress(address)) {
        const QString hello = cddb::Greeting({address, QStringLiteral("A p#p"), QStringLiteral("1 .0")});
        FUZZ_CHECK(hello.count(QLatin1Char('+')) == 3 && hello.count(QLatin1Char('&')) == 2);
        FUZZ_CHECK(!hello.contains(QLatin1Char(' ')) && !hello.contains(QLatin1Char('#')));
        FUZZ_CHECK(cddb::IsSafeHeaderValue(address.toUtf8()));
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
