#pragma once
// The CDDB protocol over HTTP (the "cddb.cgi" interface), without the transport: the greeting and the
// addresses of query, read and sites, the e-mail check, the answers of query and sites, and the
// client's error numbers with their texts.
//
// The client asks for protocol level 6 (texts in UTF-8); a server that refuses it is asked again at
// level 5 (single-byte texts). The greeting's fields are percent-encoded, so a "+", "#", "&" or "%" in
// the address reaches the server as written; an address the server would still misread (a space, a
// control character, a second "@") is refused before anything is sent.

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
// The check above, and one "@" and only printable ASCII characters without spaces: an address the
// greeting and the submission headers carry unchanged. The client keeps only such addresses.
bool IsSendableEmailAddress(const QString& address);

// The protocol levels the client speaks.
inline constexpr int kProtocolLevelUtf8 = 6;
inline constexpr int kProtocolLevelLatin = 5;
// Whether an answer says that the server does not speak the level asked for ("501 Illegal protocol
// level", or a 5xx answer that names the protocol level).
bool RefusesProtocolLevel(const QString& answer);
// A client name or version as the greeting sends it: trimmed, every space replaced by "_".
QString GreetingWord(const QString& text);
// "&hello=" user "+" host "+" name "+" version "&proto=" level; each field percent-encoded.
QString Greeting(const ClientIdentity& who, int level = kProtocolLevelUtf8);
// The server's address with its scheme: "http://" is put before a host written without one; a server
// given as "https://host[:port]" keeps it. A trailing "/" is dropped.
QString ServerRoot(const QString& server);
// ServerRoot + "/~cddb/cddb.cgi/?cmd=".
QString BaseUrl(const QString& server);
QString QueryUrl(const QString& server, const QString& queryArguments, const ClientIdentity& who,
                 int level = kProtocolLevelUtf8);
QString ReadUrl(const QString& server, const QString& category, const QString& discId,
                const ClientIdentity& who, int level = kProtocolLevelUtf8);
QString SitesUrl(const QString& server, const ClientIdentity& who, int level = kProtocolLevelUtf8);
// The path of submissions on the server, and their address.
inline constexpr const char* kSubmitPath = "/~cddb/submit.cgi";
QString SubmitUrl(const QString& server);
// A header value that the request can carry as it is: no line break or other control character.
bool IsSafeHeaderValue(const QByteArray& value);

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
    kErrCertificate = 8881,    // the server's certificate was refused
    kErrNotEncodable = 8882,   // the entry holds characters the server's character set lacks
    kErrSubmitRefused = 8883,  // the server answered a submission with another code than 200
    kErrEmptyEntry = 8884,     // a match whose entry names nothing
    kErrNoLocalFolder = 8885,
    kErrServerRefused = 8886,  // a CDDB code that is neither a match nor "no match"
    kErrHttpStatus = 8887,     // an HTTP error page instead of a CDDB answer
    kErrUnknown = 8888,
    kErrMusicBrainz = 8889,  // MusicBrainz answered with an error or something unreadable
};
// A text of the client from section "CDDB" of the language file, or the English default when the
// installation has none.
QString ClientText(const char* key, const char* english);
// The reasons of the errors above with their detail filled in.
QString ServerRefusedText(const QString& statusLine);
QString HttpStatusText(int status, const QString& reason);
QString EmptyEntryText();
QString SubmitRefusedText(const QString& statusLine);
QString NotEncodableText();
QString CertificateText(const QString& detail);
QString TooManyRedirectsText();
// The text of one of the client's own errors; `withStop` gives the GET request's "UnKnown Error."
// rather than the POST's "UnKnown Error".
QString ProtocolErrorText(int number, bool german, bool withStop = true);
// The text for a transport error without a description of its own.
QString UnknownErrorText(bool german);

}  // namespace cddb
