#pragma once
// A small CDDB HTTP server for the tests, on 127.0.0.1 and a free port. It records every request
// (request line, headers, body) and answers from a table: the first rule whose text occurs in the
// request target gives the status and body. A server made silent accepts connections and never
// answers.

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QTcpServer>
#include <QTcpSocket>
#include <QVector>

#include "TestSupport.h"

class CddbTestServer : public QObject {
public:
    struct Request {
        QByteArray line;  // "GET /~cddb/cddb.cgi/?cmd=... HTTP/1.1"
        QByteArray method, target;
        QMap<QByteArray, QByteArray> headers;  // names in lower case
        QByteArray body;
    };
    struct Rule {
        QByteArray match;
        int status;
        QByteArray body;
    };

    CddbTestServer() {
        server_.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0);
        QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    // "127.0.0.1:port", the client's CDDBServer.
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(server_.serverPort()); }

    void answer(const QByteArray& match, int status, const QByteArray& body) {
        rules_.append({match, status, body});
    }
    // Answers with the contents of a fixture file of tests/cddb/fixtures/server.
    void answerFile(const QByteArray& match, const QString& fixture, int status = 200) {
        QFile file(testsupport::fixture("cddb/fixtures/server/" + fixture));
        file.open(QIODevice::ReadOnly);
        answer(match, status, file.readAll());
    }
    void setSilent(bool silent) { silent_ = silent; }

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
        buffers_.remove(socket);
        requests_.append(r);
        if (silent_) return;

        int status = 404;
        QByteArray body = "404 Not found\r\n";
        for (const Rule& rule : rules_)
            if (r.target.contains(rule.match)) {
                status = rule.status;
                body = rule.body;
                break;
            }
        socket->write("HTTP/1.0 " + QByteArray::number(status) + " Status\r\nContent-Type: text/plain\r\n" +
                      "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" +
                      body);
        socket->disconnectFromHost();
    }

    QTcpServer server_;
    QVector<Rule> rules_;
    QVector<Request> requests_;
    QHash<QTcpSocket*, QByteArray> buffers_;
    bool silent_ = false;
};
