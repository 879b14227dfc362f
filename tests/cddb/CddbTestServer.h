#pragma once
// A small CDDB HTTP server for the tests, on 127.0.0.1 and a free port. It records every request
// (request line, headers, body) and answers from a table: the first rule whose text occurs in the
// request target gives the status, extra header lines and body. A rule's text may hold several parts
// separated by "*"; then every part must occur. A server made silent accepts connections and never
// answers; a misbehaving one trickles its answer a byte at a time, floods the client with an endless
// answer, or closes the connection half-way (see Misbehaviour).

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QVector>
#include <algorithm>
#include <memory>

#include "TestSupport.h"

// The listening side of an https test server: every connection is a TLS socket that shows the
// self-signed certificate of tests/cddb/fixtures/tls (made for 127.0.0.1).
class TlsTestListener : public QTcpServer {
public:
    static QSslCertificate certificate() {
        QFile file(testsupport::fixture("cddb/fixtures/tls/cert.pem"));
        file.open(QIODevice::ReadOnly);
        return QSslCertificate(file.readAll(), QSsl::Pem);
    }

protected:
    void incomingConnection(qintptr descriptor) override {
        auto* socket = new QSslSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        QFile key(testsupport::fixture("cddb/fixtures/tls/key.pem"));
        key.open(QIODevice::ReadOnly);
        socket->setLocalCertificate(certificate());
        socket->setPrivateKey(QSslKey(key.readAll(), QSsl::Rsa, QSsl::Pem));
        socket->startServerEncryption();
        addPendingConnection(socket);
    }
};

class CddbTestServer : public QObject {
public:
    struct Request {
        QByteArray line;  // "GET /~cddb/cddb.cgi/?cmd=... HTTP/1.1"
        QByteArray method, target;
        QMap<QByteArray, QByteArray> headers;  // names in lower case
        QByteArray body;
        qint64 receivedMs = 0;  // when the request was complete, in ms since the server started
    };
    struct Rule {
        QByteArray match;
        int status;
        QByteArray body;
        QByteArray headers;  // extra header lines, each ended by CR LF
        bool matches(const QByteArray& target) const {
            for (const QByteArray& part : match.split('*'))
                if (!target.contains(part)) return false;
            return true;
        }
    };

    // What the server does instead of answering a request whose target contains `match`.
    struct Misbehaviour {
        enum Kind { kNone, kTrickle, kFlood, kCut } kind = kNone;
        QByteArray match;
        int intervalMs = 0;         // kTrickle: one byte of the table's answer every intervalMs
        qint64 floodBytes = 0;      // kFlood: the length of an answer made of entry lines
        bool declareLength = true;  // kFlood, kCut: whether the head gives Content-Length
        qint64 cutAfter = 0;        // kCut: bytes of the table's answer (head included) sent before closing
    };

    explicit CddbTestServer(bool tls = false)
        : owned_(tls ? new TlsTestListener : new QTcpServer), server_(*owned_), tls_(tls) {
        server_.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0);
        clock_.start();
        QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    // "127.0.0.1:port", the client's CDDBServer.
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(server_.serverPort()); }

    void answer(const QByteArray& match, int status, const QByteArray& body, const QByteArray& headers = {}) {
        rules_.append({match, status, body, headers});
    }
    // Sends requests whose target contains `match` on to another address (302 with Location).
    void redirect(const QByteArray& match, const QByteArray& location, int status = 302) {
        answer(match, status, "moved\r\n", "Location: " + location + "\r\n");
    }
    // "http://127.0.0.1:port" ("https://" for a TLS server), the root of the addresses it answers.
    QByteArray root() const { return (tls_ ? "https://" : "http://") + host().toLatin1(); }
    // Answers with the contents of a fixture file of tests/cddb/fixtures/server.
    void answerFile(const QByteArray& match, const QString& fixture, int status = 200) {
        QFile file(testsupport::fixture("cddb/fixtures/server/" + fixture));
        file.open(QIODevice::ReadOnly);
        answer(match, status, file.readAll());
    }
    void setSilent(bool silent) { silent_ = silent; }
    void misbehave(const Misbehaviour& m) { misbehaviour_ = m; }
    // Bytes written to clients so far.
    qint64 bytesSent() const { return sent_; }

    const QVector<Request>& requests() const { return requests_; }

private:
    void read(QTcpSocket* socket) {
        QByteArray& buffer = buffers_[socket];
        buffer += socket->readAll();
        const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
        if (headEnd < 0) return;
        Request r;
        const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
        r.line = lines.value(0).trimmed();
        const QList<QByteArray> words = r.line.split(' ');
        r.method = words.value(0);
        r.target = words.value(1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon > 0)
                r.headers[lines[i].left(colon).trimmed().toLower()] = lines[i].mid(colon + 1).trimmed();
        }
        const qsizetype length = r.headers.value("content-length", "0").toLongLong();
        if (buffer.size() < headEnd + 4 + length) return;  // the body is still coming
        r.body = buffer.mid(headEnd + 4, length);
        r.receivedMs = clock_.elapsed();
        buffers_.remove(socket);
        requests_.append(r);
        if (silent_) return;

        int status = 404;
        QByteArray body = "404 Not found\r\n";
        QByteArray extra;
        for (const Rule& rule : rules_)
            if (rule.matches(r.target)) {
                status = rule.status;
                body = rule.body;
                extra = rule.headers;
                break;
            }
        const Misbehaviour& m = misbehaviour_;
        const bool misbehaves = m.kind != Misbehaviour::kNone && r.target.contains(m.match);
        if (misbehaves && m.kind == Misbehaviour::kFlood) return flood(socket);
        const bool declared = !misbehaves || m.declareLength || m.kind == Misbehaviour::kTrickle;
        const QByteArray answer = head(status, declared ? body.size() : -1, extra) + body;
        if (!misbehaves) {
            send(socket, answer);
            socket->disconnectFromHost();
        } else if (m.kind == Misbehaviour::kCut) {
            send(socket, answer.left(m.cutAfter));
            socket->disconnectFromHost();
        } else {
            trickle(socket, answer);
        }
    }

    static QByteArray head(int status, qint64 length, const QByteArray& extra = {}) {
        return "HTTP/1.0 " + QByteArray::number(status) + " Status\r\nContent-Type: text/plain\r\n" +
               (length >= 0 ? "Content-Length: " + QByteArray::number(length) + "\r\n" : QByteArray()) +
               extra + "Connection: close\r\n\r\n";
    }
    void send(QTcpSocket* socket, const QByteArray& bytes) { sent_ += socket->write(bytes); }

    // One byte every intervalMs until the answer is out or the client has gone.
    void trickle(QTcpSocket* socket, const QByteArray& answer) {
        auto* timer = new QTimer(socket);
        auto next = std::make_shared<qsizetype>(0);
        QObject::connect(timer, &QTimer::timeout, socket, [this, socket, timer, answer, next] {
            if (socket->state() != QAbstractSocket::ConnectedState) return timer->stop();
            send(socket, answer.mid((*next)++, 1));
            if (*next < answer.size()) return;
            timer->stop();
            socket->disconnectFromHost();
        });
        timer->start(misbehaviour_.intervalMs);
    }

    // An answer of floodBytes, written as fast as the client takes it: never more than a few chunks
    // wait in the socket, so the server's own memory stays small.
    void flood(QTcpSocket* socket) {
        const qint64 total = misbehaviour_.floodBytes;
        send(socket, head(200, misbehaviour_.declareLength ? total : -1) +
                         "210 rock 160cd003 CD database entry follows (until terminating `.')\r\n");
        const QByteArray line = "EXTD=" + QByteArray(1018, 'x') + "\r\n";
        const QByteArray chunk = line.repeated(64);
        auto left = std::make_shared<qint64>(total);
        auto refill = [this, socket, chunk, left] {
            while (*left > 0 && socket->state() == QAbstractSocket::ConnectedState &&
                   socket->bytesToWrite() < 4 * chunk.size()) {
                const QByteArray piece = chunk.left(qsizetype(std::min<qint64>(*left, chunk.size())));
                send(socket, piece);
                *left -= piece.size();
            }
            if (*left != 0) return;
            *left = -1;  // said once
            socket->disconnectFromHost();
        };
        QObject::connect(socket, &QTcpSocket::bytesWritten, socket, refill);
        refill();
    }

    std::unique_ptr<QTcpServer> owned_;
    QTcpServer& server_;
    bool tls_ = false;
    QElapsedTimer clock_;
    QVector<Rule> rules_;
    QVector<Request> requests_;
    QHash<QTcpSocket*, QByteArray> buffers_;
    bool silent_ = false;
    Misbehaviour misbehaviour_;
    qint64 sent_ = 0;
};
