#pragma once
// The HTTP requests of the CDDB client through Qt Network, synchronous from the caller's view: the
// caller waits in a local event loop (its windows keep painting) until the answer is complete, the
// connection fails or the time runs out. Only a whole answer counts: one cut short by the server
// (shorter than its declared length) or longer than kMaxAnswerBytes is a failed request. Every request asks
// for a fresh answer (no cache) and names its agent ("uCDDBClient" unless the caller names another).
//
// Redirects are followed, at most kMaxRedirects of them, also from http to https, never from https back
// to http. An https address is checked with the system's certificates; a certificate that does not
// check out ends the request (never ignored) with a reason that says so.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace cddb {

// Longest wait for one request, from its start to the last byte of the answer.
inline constexpr int kDefaultHttpTimeoutMs = 30000;
inline constexpr const char* kUserAgent = "uCDDBClient";
// The longest answer taken: a CDDB entry or match list is a few kilobytes, so anything near this is a
// broken or hostile server, and the transfer ends before it fills the memory.
inline constexpr qint64 kMaxAnswerBytes = 4 * 1024 * 1024;
inline constexpr int kMaxRedirects = 5;

struct HttpResult {
    enum class Outcome {
        Answered,          // the server answered (any HTTP status); body holds the answer
        ConnectionFailed,  // the server could not be reached (name, refusal, no route)
        Failed,            // anything else: time out, broken or cut transfer, answer too long
    };
    Outcome outcome = Outcome::Failed;
    int status = 0;  // the HTTP status of an answer
    QString reason;  // and its reason phrase
    QByteArray body;
    int errorNumber = 0;     // the network layer's error number
    QString errorText;       // and its description
    bool explained = false;  // errorText tells the user what happened (a certificate, redirects)
};

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

// GET of an address as written (no re-encoding of its characters); `headers` may name another agent.
HttpResult HttpGet(const QString& url, int timeoutMs = kDefaultHttpTimeoutMs,
                   const HttpHeaders& headers = {});
// POST of a body with extra header lines (Content-Length is set from the body; Content-Type comes
// with the headers).
HttpResult HttpPost(const QString& url, const HttpHeaders& headers, const QByteArray& body,
                    int timeoutMs = kDefaultHttpTimeoutMs);

}  // namespace cddb
