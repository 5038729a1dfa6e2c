#pragma once

#include "CertificateAuthority.h"
#include "ChildProcess.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// The download host of the update check, played by a helper process on 127.0.0.1 that the
// program reaches as its HTTPS proxy (see helpers/UpdateServerMain.cpp).
class UpdateServer {
public:
    struct Reply {
        int status = 200;
        QByteArray body;
        // Accepts, completes the handshake, reads the request and never answers.
        bool silent = false;
    };

    UpdateServer(const QString& folder, const CertificateAuthority::Issued& certificate,
                 const Reply& reply);

    // Starts it and waits until it listens; false when it did not come up.
    bool start();
    // The proxy address to hand to the program, e.g. "http://127.0.0.1:40123".
    QString proxyURL() const;
    // Every CONNECT target, request line and Host header received so far.
    QStringList requests() const;

private:
    QString folder_;
    CertificateAuthority::Issued certificate_;
    Reply reply_;
    std::unique_ptr<ChildProcess> process_;
    std::optional<int> port_;
};
