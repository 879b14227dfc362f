#pragma once
// The CDDB protocol over HTTP (the "cddb.cgi" interface, protocol level 5), without the transport: the
// greeting and the addresses of query, read and sites, the e-mail check, the answers of query and
// sites, and the client's error numbers with their texts in English and German.

#include <QString>
#include <QStringList>

namespace cddb {

// --- Addresses ---------------------------------------------------------------------------------------

struct ClientIdentity {
    QString emailAddress;  // user@host, sent in the greeting
    QString appName;
    QString appVersion;
};

// The e-mail check: anything, "@", a letter, digit or comma, anything, ".", anything.
bool IsValidEmailAddress(const QString& address);
// A client name or version as the greeting sends it: trimmed, every space replaced by "_".
QString GreetingWord(const QString& text);
// "&hello=" user "+" host "+" name "+" version "&proto=5".
QString Greeting(const ClientIdentity& who);
// "http://" server "/~cddb/cddb.cgi/?cmd=".
QString BaseUrl(const QString& server);
QString QueryUrl(const QString& server, const QString& queryArguments, const ClientIdentity& who);
QString ReadUrl(const QString& server, const QString& category, const QString& discId,
                const ClientIdentity& who);
QString SitesUrl(const QString& server, const ClientIdentity& who);
// The path of submissions on the server.
inline constexpr const char* kSubmitPath = "/~cddb/submit.cgi";

// --- Answers -----------------------------------------------------------------------------------------

// The lines of a list answer (210, 211): from line 1 up to, not including, the line ".".
QStringList ListLines(const QString& answer);
// A match line shown in the match window: the line from its third word on (the disc title).
QString MatchTitle(const QString& matchLine);
// The i-th word of a line (0-based; words are separated by spaces), empty when it has fewer.
QString Word(const QString& line, int i);

// What a query answer says, before a match is chosen.
struct QueryAnswer {
    int code = 0;
    int matchCount = 0;      // 0 none, 1 several, 2 exactly one
    QString category;        // for 200
    QStringList matchLines;  // for 210 and 211
};
QueryAnswer ReadQueryAnswer(const QString& answer);

// The server lines of a sites answer (210): every line up to "." that contains "http".
QStringList SitesLines(const QString& answer);
// A sites line as the server window lists it: host, tab, latitude, tab, longitude, tab, then the words
// of the description each preceded by a space.
QString ServerRowText(const QString& sitesLine);

// --- Errors ------------------------------------------------------------------------------------------

enum ProtocolErrorNumber {
    kErrMissingEmail = 8880,
    kErrNoLocalFolder = 8885,
    kErrUnknown = 8888,
};
// The text of one of the client's own errors; `withStop` gives the GET request's "UnKnown Error."
// rather than the POST's "UnKnown Error".
QString ProtocolErrorText(int number, bool german, bool withStop = true);
// The text for a transport error without a description of its own.
QString UnknownErrorText(bool german);

}  // namespace cddb
