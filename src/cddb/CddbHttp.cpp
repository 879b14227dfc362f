#include "CddbHttp.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include "CddbProtocol.h"

namespace cddb {

namespace {

bool IsConnectionError(QNetworkReply::NetworkError error) {
    switch (error) {
        case QNetworkReply::ConnectionRefusedError:
        case QNetworkReply::HostNotFoundError:
        case QNetworkReply::UnknownNetworkError:
        case QNetworkReply::NetworkSessionFailedError:
        case QNetworkReply::TemporaryNetworkFailureError:
        case QNetworkReply::ProxyConnectionRefusedError:
        case QNetworkReply::ProxyNotFoundError:
            return true;
        default:
            return false;
    }
}

// An answer of the server, whatever its status; not a transfer that broke (the connection closed before
// the declared length, a time out) or a protocol fault.
bool IsAnswer(QNetworkReply::NetworkError error) {
    return error == QNetworkReply::NoError ||
           (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError) ||
           (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
}

QNetworkRequest MakeRequest(const QString& url, int timeoutMs, const HttpHeaders& headers) {
    // The address goes out as the protocol builds it: "+", "&", "~" and "@" stay as they are.
    QNetworkRequest request(QUrl::fromEncoded(url.toLatin1(), QUrl::TolerantMode));
    request.setHeader(QNetworkRequest::UserAgentHeader, QByteArray(kUserAgent));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    // A server that moved (to https, to another host or port) is followed, within a small limit and
    // never from https back to plain http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(kMaxRedirects);
    request.setTransferTimeout(timeoutMs);
    for (const auto& [name, value] : headers) request.setRawHeader(name, value);
    return request;
}

// Waits for the reply (or the deadline) and tells what came of it.
HttpResult Finish(QNetworkReply* reply, int timeoutMs) {
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    // An answer announced or grown beyond the limit ends the transfer at once.
    bool tooLong = false;
    const auto checkLength = [&] {
        const QVariant declared = reply->header(QNetworkRequest::ContentLengthHeader);
        if (tooLong || !((declared.isValid() && declared.toLongLong() > kMaxAnswerBytes) ||
                         reply->bytesAvailable() > kMaxAnswerBytes))
            return;
        tooLong = true;
        reply->abort();
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, checkLength);
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, checkLength);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A little more than the transfer timeout: that one usually fires first, with its own error. It
    // also ends an answer that trickles in, which the transfer timeout never does.
    deadline.start(timeoutMs + 1000);
    if (!reply->isFinished()) loop.exec();
    if (reply->bytesAvailable() > kMaxAnswerBytes) tooLong = true;

    HttpResult result;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QNetworkReply::NetworkError error = reply->error();
    if (status.isValid() && !timedOut && !tooLong && IsAnswer(error)) {
        result.outcome = HttpResult::Outcome::Answered;
        result.status = status.toInt();
        result.reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        result.body = reply->readAll();
    } else {
        result.outcome =
            IsConnectionError(error) ? HttpResult::Outcome::ConnectionFailed : HttpResult::Outcome::Failed;
        result.errorNumber = int(error);
        const bool late = timedOut || error == QNetworkReply::TimeoutError ||
                          (error == QNetworkReply::OperationCanceledError && !tooLong);
        if (error == QNetworkReply::SslHandshakeFailedError) {
            // A certificate that does not check out is never passed over.
            result.outcome = HttpResult::Outcome::ConnectionFailed;
            result.errorNumber = kErrCertificate;
            result.errorText = CertificateText(reply->errorString());
            result.explained = true;
        } else if (error == QNetworkReply::TooManyRedirectsError ||
                   error == QNetworkReply::InsecureRedirectError) {
            result.errorText = TooManyRedirectsText();
            result.explained = true;
        } else if (tooLong)
            result.errorText = QStringLiteral("The server's answer is longer than %1 MB.")
                                   .arg(kMaxAnswerBytes / (1024 * 1024));
        else if (late)
            result.errorText = QStringLiteral("The server did not answer in time.");
        else
            result.errorText = reply->errorString();
    }
    return result;
}

}  // namespace

HttpResult HttpGet(const QString& url, int timeoutMs, const HttpHeaders& headers) {
    QNetworkAccessManager manager;
    QNetworkReply* reply = manager.get(MakeRequest(url, timeoutMs, headers));
    HttpResult result = Finish(reply, timeoutMs);
    delete reply;
    return result;
}

HttpResult HttpPost(const QString& url, const HttpHeaders& headers, const QByteArray& body, int timeoutMs) {
    QNetworkAccessManager manager;
    const QNetworkRequest request = MakeRequest(url, timeoutMs, headers);
    QNetworkReply* reply = manager.post(request, body);
    HttpResult result = Finish(reply, timeoutMs);
    delete reply;
    return result;
}

}  // namespace cddb
