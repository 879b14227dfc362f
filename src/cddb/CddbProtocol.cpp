/*
 * Builds the CDDB HTTP command addresses (query, read, sites, submit), each ending in a hello
 * greeting with a protocol level, and parses the server's answers by their status code and the
 * list lines that follow. It also checks e-mail addresses and header values before they are sent.
 * Most user-facing texts come from section "CDDB" of the language file, with built-in English as
 * the fallback, while the protocol error texts are fixed English or German strings.
 */
#include "CddbProtocol.h"

#include <QRegularExpression>
#include <QUrl>

#include "EntryParser.h"
#include "frame/Folders.h"
#include "frame/Ini.h"

namespace cddb {

bool IsValidEmailAddress(const QString& address) {
    static const QRegularExpression pattern(QStringLiteral("^.*@[A-Za-z0-9,].*\\..*$"),
                                            QRegularExpression::DotMatchesEverythingOption);
    return pattern.match(address).hasMatch();
}

// Stricter than IsValidEmailAddress: it needs exactly one "@" and only characters from 0x21 to
// 0x7E, so a space or an accented letter refuses the address.
bool IsSendableEmailAddress(const QString& address) {
    if (!IsValidEmailAddress(address) || address.count('@') != 1) return false;
    for (QChar c : address)
        if (c.unicode() <= 0x20 || c.unicode() >= 0x7F) return false;
    return true;
}

// Code 501 always counts. Any other 5xx counts only when its status line mentions "level" or
// "proto" in any case, and codes outside 500–599 never count.
bool RefusesProtocolLevel(const QString& answer) {
    const int code = AnswerCode(answer);
    if (code == 501) return true;
    if (code < 500 || code > 599) return false;
    const QString status = StatusLine(answer);
    return status.contains(QLatin1String("level"), Qt::CaseInsensitive) ||
           status.contains(QLatin1String("proto"), Qt::CaseInsensitive);
}

// Trims the text and turns inner spaces into underscores, so " My App " becomes "My_App".
QString GreetingWord(const QString& text) {
    return text.trimmed().replace(' ', '_');
}

// A field of the greeting: "+" separates the fields, so everything but letters, digits and "-._~"
// goes percent-encoded.
static QString Field(const QString& text) {
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QString Greeting(const ClientIdentity& who, int level) {
    const QString user = who.emailAddress.section('@', 0, 0);
    const QString host = who.emailAddress.section('@', 1, 1);
    return QStringLiteral("&hello=") + Field(user) + '+' + Field(host) + '+' +
           Field(GreetingWord(who.appName)) + '+' + Field(GreetingWord(who.appVersion)) +
           QStringLiteral("&proto=") + QString::number(level);
}

QString ServerRoot(const QString& server) {
    QString root = server.trimmed();
    while (root.endsWith('/')) root.chop(1);
    if (!root.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) &&
        !root.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        root.prepend(QStringLiteral("http://"));
    return root;
}

QString BaseUrl(const QString& server) {
    return ServerRoot(server) + QStringLiteral("/~cddb/cddb.cgi/?cmd=");
}

// queryArguments are appended exactly as given, with no percent-encoding.
QString QueryUrl(const QString& server, const QString& queryArguments, const ClientIdentity& who, int level) {
    return BaseUrl(server) + QStringLiteral("cddb+query+") + queryArguments + Greeting(who, level);
}

QString ReadUrl(const QString& server, const QString& category, const QString& discId,
                const ClientIdentity& who, int level) {
    // Category and disc ID are percent-encoded, so a stray "+" or "&" in them cannot split the
    // command.
    return BaseUrl(server) + QStringLiteral("cddb+read+") + Field(category) + '+' + Field(discId) +
           Greeting(who, level);
}

QString SitesUrl(const QString& server, const ClientIdentity& who, int level) {
    return BaseUrl(server) + QStringLiteral("sites+") + Greeting(who, level);
}

// The submit address is built on the root alone, with no "cmd=" part.
QString SubmitUrl(const QString& server) {
    return ServerRoot(server) + QLatin1String(kSubmitPath);
}

// Refuses bytes below 0x20 and DEL, so a CR or LF cannot start a new header line; bytes of 0x80
// and above pass.
bool IsSafeHeaderValue(const QByteArray& value) {
    for (char c : value)
        if ((unsigned char)c < 0x20 || c == 0x7F) return false;
    return true;
}

// Skips the first (status) line and stops at a line that is only ".", or at the end when there is
// none. For example, "210 ok\nA\nB\n.\n" gives ["A", "B"].
QStringList ListLines(const QString& answer) {
    const QStringList lines = AnswerLines(answer);
    QStringList list;
    for (qsizetype i = 1; i < lines.size() && lines[i] != QLatin1String("."); ++i) list << lines[i];
    // The empty piece after a final line break is no line.
    while (!list.isEmpty() && list.last().isEmpty()) list.removeLast();
    return list;
}

// Runs of spaces count as one separator, and an index past the last word gives an empty string.
QString Word(const QString& line, int i) {
    const QStringList words = line.split(' ', Qt::SkipEmptyParts);
    return i < words.size() ? words.at(i) : QString();
}

// Drops the first two words (category and disc ID) and rejoins the rest with single spaces: "rock
// abc Artist / Title" gives "Artist / Title".
QString MatchTitle(const QString& matchLine) {
    const QStringList words = matchLine.split(' ', Qt::SkipEmptyParts);
    return words.mid(2).join(' ');
}

QueryAnswer ReadQueryAnswer(const QString& answer) {
    QueryAnswer q;
    q.code = AnswerCode(answer);
    switch (q.code) {
        case 200:
            // For code 200, the category is the first word after the three-digit code and its
            // space: "200 rock ..." gives "rock".
            q.matchCount = 2;
            q.category = answer.mid(4).section(' ', 0, 0);
            break;
        case 210:
        case 211:
            q.matchLines = ListLines(answer);
            q.matchLines.removeIf([](const QString& line) { return line.trimmed().isEmpty(); });
            // Blank lines are removed first, so an answer holding only blank lines counts as 0.
            // Any other code leaves the QueryAnswer defaults apart from code.
            q.matchCount = q.matchLines.isEmpty() ? 0 : 1;
            break;
        default:
            break;
    }
    return q;
}

QStringList SitesLines(const QString& answer) {
    // Only a 210 answer gives sites, and only its lines that contain "http" are kept.
    if (AnswerCode(answer) != 210) return {};
    QStringList sites;
    for (const QString& line : ListLines(answer))
        if (line.contains(QLatin1String("http"))) sites << line;
    return sites;
}

QString ServerRowText(const QString& sitesLine) {
    const QStringList words = sitesLine.split(' ', Qt::SkipEmptyParts);
    // Uses word 0, then words 4 and 5, then a tab; value() gives an empty string for missing
    // words. Each word from 6 on is added after a space, so the description begins with a space:
    // "a b c d N W Some place" gives "a\tN\tW\t Some place".
    QString row = words.value(0) + '\t' + words.value(4) + '\t' + words.value(5) + '\t';
    for (qsizetype i = 6; i < words.size(); ++i) row += ' ' + words[i];
    return row;
}

// Only the missing-email and missing-folder numbers have their own text. Every other number gives
// the unknown-error text, with a full stop when withStop is set.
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

// A translation must keep any "%1" placeholder, because callers run arg() on either the translated
// or the fallback text.
QString ClientText(const char* key, const char* english) {
    const QString file = frame::folders().languageFile;
    const QString fallback = QString::fromUtf8(english);
    if (file.isEmpty()) return fallback;
    const QString text = frame::GetINI(QStringLiteral("CDDB"), QLatin1String(key), QString(), file);
    return text.isEmpty() ? fallback : text;
}

QString ServerRefusedText(const QString& statusLine) {
    return ClientText("errServerRefused", "The CD database answered: %1").arg(statusLine);
}

// When the reason is empty, "404 ." is turned into "404.", so HttpStatusText(404, "") ends "HTTP
// error 404.".
QString HttpStatusText(int status, const QString& reason) {
    return ClientText("errHttpStatus", "The server answered with HTTP error %1 %2.")
        .arg(status)
        .arg(reason)
        .replace(QLatin1String(" ."), QLatin1String("."));
}

QString EmptyEntryText() {
    return ClientText("errEmptyEntry", "The CD database sent an empty entry for this disc.");
}

QString SubmitRefusedText(const QString& statusLine) {
    return ClientText("errSubmitRefused", "The CD database did not accept the entry: %1").arg(statusLine);
}

QString NotEncodableText() {
    return ClientText("errNotEncodable",
                      "The entry holds characters that this server cannot store (it takes ISO-8859-1 only).");
}

QString CertificateText(const QString& detail) {
    return ClientText("errCertificate", "The server's certificate was refused: %1").arg(detail);
}

QString TooManyRedirectsText() {
    return ClientText("errRedirects", "The server sent the request on to other addresses too many times.");
}

// Fixed strings that are not read from the language file.
QString UnknownErrorText(bool german) {
    return german ? QStringLiteral("Unbekannter Fehler") : QStringLiteral("UnKnown Error");
}

}  // namespace cddb
