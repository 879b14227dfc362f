#include "CddbProtocol.h"

#include <QRegularExpression>

#include "EntryParser.h"

namespace cddb {

bool IsValidEmailAddress(const QString& address) {
    static const QRegularExpression pattern(QStringLiteral("^.*@[A-Za-z0-9,].*\\..*$"),
                                            QRegularExpression::DotMatchesEverythingOption);
    return pattern.match(address).hasMatch();
}

QString GreetingWord(const QString& text) {
    return text.trimmed().replace(' ', '_');
}

QString Greeting(const ClientIdentity& who) {
    const QString user = who.emailAddress.section('@', 0, 0);
    const QString host = who.emailAddress.section('@', 1, 1);
    return QStringLiteral("&hello=") + user + '+' + host + '+' + GreetingWord(who.appName) + '+' +
           GreetingWord(who.appVersion) + QStringLiteral("&proto=5");
}

QString BaseUrl(const QString& server) {
    return QStringLiteral("http://") + server + QStringLiteral("/~cddb/cddb.cgi/?cmd=");
}

QString QueryUrl(const QString& server, const QString& queryArguments, const ClientIdentity& who) {
    return BaseUrl(server) + QStringLiteral("cddb+query+") + queryArguments + Greeting(who);
}

QString ReadUrl(const QString& server, const QString& category, const QString& discId,
                const ClientIdentity& who) {
    return BaseUrl(server) + QStringLiteral("cddb+read+") + category + '+' + discId + Greeting(who);
}

QString SitesUrl(const QString& server, const ClientIdentity& who) {
    return BaseUrl(server) + QStringLiteral("sites+") + Greeting(who);
}

QStringList ListLines(const QString& answer) {
    const QStringList lines = AnswerLines(answer);
    QStringList list;
    for (qsizetype i = 1; i < lines.size() && lines[i] != QLatin1String("."); ++i) list << lines[i];
    // The empty piece after a final line break is no line.
    while (!list.isEmpty() && list.last().isEmpty()) list.removeLast();
    return list;
}

QString Word(const QString& line, int i) {
    const QStringList words = line.split(' ', Qt::SkipEmptyParts);
    return i < words.size() ? words.at(i) : QString();
}

QString MatchTitle(const QString& matchLine) {
    const QStringList words = matchLine.split(' ', Qt::SkipEmptyParts);
    return words.mid(2).join(' ');
}

QueryAnswer ReadQueryAnswer(const QString& answer) {
    QueryAnswer q;
    q.code = AnswerCode(answer);
    switch (q.code) {
        case 200:
            q.matchCount = 2;
            q.category = answer.mid(4).section(' ', 0, 0);
            break;
        case 210:
        case 211:
            q.matchLines = ListLines(answer);
            q.matchLines.removeIf([](const QString& line) { return line.trimmed().isEmpty(); });
            q.matchCount = q.matchLines.isEmpty() ? 0 : 1;
            break;
        default:
            break;
    }
    return q;
}

QStringList SitesLines(const QString& answer) {
    if (AnswerCode(answer) != 210) return {};
    QStringList sites;
    for (const QString& line : ListLines(answer))
        if (line.contains(QLatin1String("http"))) sites << line;
    return sites;
}

QString ServerRowText(const QString& sitesLine) {
    const QStringList words = sitesLine.split(' ', Qt::SkipEmptyParts);
    QString row = words.value(0) + '\t' + words.value(4) + '\t' + words.value(5) + '\t';
    for (qsizetype i = 6; i < words.size(); ++i) row += ' ' + words[i];
    return row;
}

QString ProtocolErrorText(int number, bool german, bool withStop) {
    switch (number) {
        case kErrMissingEmail:
            return german ? QStringLiteral("E-Mail-Adresse fehlt oder ist falsch")
                          : QStringLiteral("Missing or Malformed Email address");
        case kErrNoLocalFolder:
            return german ? QStringLiteral("Der angegebene Ordner für die lokale Datenbank existiert nicht!")
                          : QStringLiteral("The folder for local database does not exist!");
        default:
            return UnknownErrorText(german) + (withStop ? QStringLiteral(".") : QString());
    }
}

QString UnknownErrorText(bool german) {
    return german ? QStringLiteral("Unbekannter Fehler") : QStringLiteral("UnKnown Error");
}

}  // namespace cddb
