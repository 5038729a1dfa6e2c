// The maker's download host for the update check tests, on 127.0.0.1, reached as the program's
// HTTPS proxy: it accepts the CONNECT the program sends for any host, then plays the host itself
// on the same connection, with the certificate it is given.
//
//   e2e_update_server --certificate FILE --key FILE --log FILE
//                     (--status CODE --body FILE | --silent)
//
// Prints "port N" once it listens. The log gets one line per CONNECT target, request line and
// Host header received. --silent completes the handshake, reads the request and never answers.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>

#include <cstdio>

namespace {

struct Reply {
    bool silent = false;
    int status = 200;
    QByteArray body;
};

class UpdateServer : public QTcpServer {
public:
    UpdateServer(QSslCertificate certificate, QSslKey key, Reply reply, QString logPath)
        : certificate_(std::move(certificate)), key_(std::move(key)), reply_(std::move(reply)),
          log_(std::move(logPath)) {}

    bool openLog() { return log_.open(QIODevice::WriteOnly | QIODevice::Append); }

protected:
    void incomingConnection(qintptr descriptor) override {
        auto* socket = new QSslSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        socket->setLocalCertificate(certificate_);
        socket->setPrivateKey(key_);
        connect(socket, &QSslSocket::readyRead, socket, [this, socket] { serve(socket); });
        connect(socket, &QSslSocket::disconnected, socket, [this, socket] {
            progress_.remove(socket);
            socket->deleteLater();
        });
        // The client refusing the certificate is one of the cases under test.
        connect(socket, &QSslSocket::sslErrors, socket, [] {});
    }

private:
    // The request head so far, and whether the CONNECT part is over.
    struct Progress {
        QByteArray head;
        bool tunnelled = false;
    };

    void serve(QSslSocket* socket) {
        Progress& progress = progress_[socket];
        progress.head += socket->readAll();
        const qsizetype end = progress.head.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QList<QByteArray> lines = progress.head.left(end).split('\n');
        progress.head.clear();
        if (!progress.tunnelled) {
            progress.tunnelled = true;
            log(lines.front().trimmed());
            socket->write("HTTP/1.1 200 Connection established\r\n\r\n");
            socket->startServerEncryption();
            return;
        }
        log(lines.front().trimmed());
        for (const QByteArray& line : lines) {
            if (line.toLower().startsWith("host:"))
                log(line.trimmed());
        }
        if (reply_.silent)
            return;
        socket->write("HTTP/1.1 " + QByteArray::number(reply_.status) + " Test\r\n" +
                      "Content-Type: application/octet-stream\r\n" +
                      "Content-Length: " + QByteArray::number(reply_.body.size()) + "\r\n" +
                      "Connection: close\r\n\r\n" + reply_.body);
        socket->disconnectFromHost();
    }

    void log(const QByteArray& line) {
        log_.write(line + '\n');
        log_.flush();
    }

    QSslCertificate certificate_;
    QSslKey key_;
    Reply reply_;
    QFile log_;
    QHash<QSslSocket*, Progress> progress_;
};

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption certificateOption(QStringLiteral("certificate"), {},
                                               QStringLiteral("file"));
    const QCommandLineOption keyOption(QStringLiteral("key"), {}, QStringLiteral("file"));
    const QCommandLineOption logOption(QStringLiteral("log"), {}, QStringLiteral("file"));
    const QCommandLineOption statusOption(QStringLiteral("status"), {}, QStringLiteral("code"));
    const QCommandLineOption bodyOption(QStringLiteral("body"), {}, QStringLiteral("file"));
    const QCommandLineOption silentOption(QStringLiteral("silent"));
    parser.addOptions(
        {certificateOption, keyOption, logOption, statusOption, bodyOption, silentOption});
    parser.process(app);

    const QSslCertificate certificate(readFile(parser.value(certificateOption)), QSsl::Pem);
    const QSslKey key(readFile(parser.value(keyOption)), QSsl::Ec, QSsl::Pem);
    if (certificate.isNull() || key.isNull())
        return 2;
    Reply reply;
    reply.silent = parser.isSet(silentOption);
    reply.status = parser.value(statusOption).toInt();
    reply.body = readFile(parser.value(bodyOption));

    UpdateServer server(certificate, key, reply, parser.value(logOption));
    if (!server.openLog() || !server.listen(QHostAddress::LocalHost, 0))
        return 2;
    std::printf("port %d\n", server.serverPort());
    std::fflush(stdout);
    return app.exec();
}
