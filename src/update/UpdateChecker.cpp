#include "UpdateChecker.h"

#include "UpdateAlert.h"
#include "UpdateAlertPresenter.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <memory>

namespace {

constexpr int transferTimeoutMilliseconds = 10'000;

// One loader for the whole run, owned by the application so that it goes before Qt does.
QNetworkAccessManager& loader() {
    static QNetworkAccessManager* const manager =
        new QNetworkAccessManager(QCoreApplication::instance());
    return *manager;
}

} // namespace

const QUrl& UpdateChecker::versionURL() {
    static const QUrl url(
        QStringLiteral("https://" KORVELA_DOWNLOAD_HOST "/downloads/korvela-version.json"));
    return url;
}

QString UpdateChecker::currentVersion() {
#ifdef KORVELA_VERSION
    return QStringLiteral(KORVELA_VERSION);
#else
    return QStringLiteral("0");
#endif
}

void UpdateChecker::check() {
    QNetworkRequest request(versionURL());
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setTransferTimeout(transferTimeoutMilliseconds);
    QNetworkReply* reply = loader().get(request);
    auto body = std::make_shared<QByteArray>();
    QObject::connect(reply, &QNetworkReply::readyRead, reply,
                     [reply, body] { collect(reply, *body); });
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, body] {
        collect(reply, *body);
        const bool failed = transferFailed(*reply) || body->size() > maximumBodySize;
        reply->deleteLater();
        // The alert runs a modal loop of its own: it must not run inside the reply's signal.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [received = failed ? std::nullopt : std::optional<QByteArray>(*body)] {
                showOutcome(received);
            },
            Qt::QueuedConnection);
    });
}

bool UpdateChecker::transferFailed(const QNetworkReply& reply) {
    if (reply.error() == QNetworkReply::NoError)
        return false;
    // Qt reports an HTTP error status as an error of the reply, but the body still came whole,
    // and the status does not decide the outcome: only whether the body is a manifest. Codes
    // below the content errors are the transport's own (refused, no data in time, handshake,
    // proxy), and a protocol failure means the response itself broke off.
    const bool statusOnly = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid() &&
                            reply.error() >= QNetworkReply::ContentAccessDenied &&
                            reply.error() != QNetworkReply::ProtocolFailure;
    return !statusOnly;
}

void UpdateChecker::collect(QNetworkReply* reply, QByteArray& body) {
    // A reply that failed or was given up is closed: nothing more to read.
    if (!reply->isOpen())
        return;
    // One byte past the limit is enough to know the body is too large; the rest is never read.
    body += reply->read(maximumBodySize + 1 - body.size());
    if (body.size() > maximumBodySize && reply->isRunning())
        reply->abort();
}

void UpdateChecker::showOutcome(const std::optional<QByteArray>& body) {
    UpdateAlertPresenter::run(UpdateAlert::forReply(body, currentVersion()));
}
