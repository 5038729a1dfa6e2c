/*
 * Starts the helper server as a child process. The reply body is first written into the server's
 * folder. The helper is then given the certificate, key and log path, plus either --silent or a
 * status and the body file. start then reads the helper's output until it announces its port.
 * proxyURL is built from that port, and requests reads back the helper's log line by line.
 */
#include "UpdateServer.h"

#include "Waiting.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

UpdateServer::UpdateServer(const QString& folder, const CertificateAuthority::Issued& certificate,
                           const Reply& reply)
    : folder_(folder), certificate_(certificate), reply_(reply) {
    // Made here so that start can write the body file at once.
    QDir().mkpath(folder_);
}

bool UpdateServer::start() {
    const QDir folder(folder_);
    QFile body(folder.filePath(QStringLiteral("body")));
    // A short write counts as failure and the helper is not started.
    if (!body.open(QIODevice::WriteOnly) || body.write(reply_.body) != reply_.body.size())
        return false;
    // Closed before the helper runs so the whole body is on disk.
    body.close();
    QStringList arguments{QStringLiteral("--certificate"), certificate_.certificatePath,
                          QStringLiteral("--key"),         certificate_.keyPath,
                          QStringLiteral("--log"),         folder.filePath(QStringLiteral("log"))};
    // A silent reply passes neither status nor body.
    if (reply_.silent)
        arguments << QStringLiteral("--silent");
    else
        arguments << QStringLiteral("--status") << QString::number(reply_.status)
                  << QStringLiteral("--body") << body.fileName();
    process_ = std::make_unique<ChildProcess>(QStringLiteral(KORVELA_E2E_UPDATE_SERVER), arguments,
                                              ChildProcess::inheritedEnvironment({}));
    process_->setOutputPath(folder.filePath(QStringLiteral("output")));
    if (!process_->start())
        return false;
    // MultilineOption lets ^ and $ match at each line, so "port 40123" is found among other output
    // lines; port_ stays empty when no announcement arrives within uiTimeout.
    const QRegularExpression announcement(QStringLiteral("^port (\\d+)$"),
                                          QRegularExpression::MultilineOption);
    port_ = waiting::until(
        [&]() -> std::optional<int> {
            const auto match = announcement.match(process_->output());
            return match.hasMatch() ? std::optional(match.captured(1).toInt()) : std::nullopt;
        },
        waiting::uiTimeout);
    return port_.has_value();
}

QString UpdateServer::proxyURL() const {
    // Port 0 before a successful start.
    return QStringLiteral("http://127.0.0.1:%1").arg(port_.value_or(0));
}

QStringList UpdateServer::requests() const {
    QFile log(QDir(folder_).filePath(QStringLiteral("log")));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    // SkipEmptyParts drops the empty entry after the final newline; a missing log gives an empty
    // list.
    return QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
}
