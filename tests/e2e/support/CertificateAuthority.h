#pragma once

#include <QString>

#include <optional>

// A throw-away certificate authority made with openssl for one test, in a folder of its own:
// it issues server certificates, and its trust folder (the authority's certificate under its
// subject hash, as OpenSSL looks certificates up) can stand in for the system's trusted roots.
class CertificateAuthority {
public:
    struct Issued {
        QString certificatePath;
        QString keyPath;
    };

    // Absent when openssl failed.
    static std::optional<CertificateAuthority> create(const QString& folder, const QString& name);

    std::optional<Issued> issueServerCertificate(const QString& host) const;
    QString trustFolder() const;

private:
    explicit CertificateAuthority(QString folder) : folder_(std::move(folder)) {}

    QString path(const QString& name) const;

    QString folder_;
};
