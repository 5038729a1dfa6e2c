/*
 * Builds a throw-away certificate authority and issues server certificates from it by running
 * openssl. Every file it makes sits directly in the authority's folder, named through path(), with
 * the trust folder one level below. create makes a self-signed authority, copies its certificate
 * into the trust folder and rehashes that folder. issueServerCertificate then signs host
 * certificates with the authority's key. Any failed step yields an empty optional.
 */
#include "CertificateAuthority.h"

#include "ChildProcess.h"
#include "ShortCommand.h"

#include <QDir>
#include <QFile>

namespace {

// Runs openssl with the test process's own environment (no overrides) and reports only whether
// ShortCommand saw it succeed.
bool openssl(const QStringList& arguments) {
    return ShortCommand::run(QStringLiteral("openssl"), arguments,
                             ChildProcess::inheritedEnvironment({}))
        .succeeded();
}

// P-256 keys take milliseconds to make, where RSA keys take a noticeable part of a second.
const QStringList newKey = {QStringLiteral("-newkey"), QStringLiteral("ec"),
                            QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:P-256"),
                            QStringLiteral("-nodes")};

} // namespace

std::optional<CertificateAuthority> CertificateAuthority::create(const QString& folder,
                                                                 const QString& name) {
    CertificateAuthority authority(folder);
    // mkpath also creates the authority folder itself, which openssl needs before it can write
    // ca.key and ca.pem there.
    if (!QDir().mkpath(authority.trustFolder()))
        return std::nullopt;
    // The && chain skips every later step once one fails. Rehash must run after the copy, because
    // it links the copied ca.pem under its subject hash.
    const bool made =
        openssl(QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + newKey +
                QStringList{QStringLiteral("-keyout"), authority.path(QStringLiteral("ca.key")),
                            QStringLiteral("-out"), authority.path(QStringLiteral("ca.pem")),
                            QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                            QStringLiteral("/CN=") + name, QStringLiteral("-addext"),
                            QStringLiteral("basicConstraints=critical,CA:TRUE"),
                            QStringLiteral("-addext"),
                            QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")}) &&
        QFile::copy(authority.path(QStringLiteral("ca.pem")),
                    QDir(authority.trustFolder()).filePath(QStringLiteral("ca.pem"))) &&
        openssl({QStringLiteral("rehash"), authority.trustFolder()});
    if (!made)
        return std::nullopt;
    return authority;
}

std::optional<CertificateAuthority::Issued>
CertificateAuthority::issueServerCertificate(const QString& host) const {
    // Every file is named after the host: "example.test" gives example.test.pem, .key, .csr and
    // .ext in the authority folder. Issuing the same host again reuses those names.
    const Issued issued{path(host + QStringLiteral(".pem")), path(host + QStringLiteral(".key"))};
    const QString request = path(host + QStringLiteral(".csr"));
    const QString extensions = path(host + QStringLiteral(".ext"));
    QFile extensionFile(extensions);
    if (!extensionFile.open(QIODevice::WriteOnly))
        return std::nullopt;
    // The host goes into subjectAltName, where TLS clients match the name they connect to.
    // extendedKeyUsage limits the certificate to servers.
    extensionFile.write(
        QStringLiteral("subjectAltName=DNS:%1\nextendedKeyUsage=serverAuth\n").arg(host).toUtf8());
    extensionFile.close();
    // The first openssl call makes a fresh key and a signing request, since req has no -x509 here.
    // The second signs that request with the authority's key. -CAcreateserial makes the serial
    // file on first use.
    const bool made =
        openssl(QStringList{QStringLiteral("req")} + newKey +
                QStringList{QStringLiteral("-keyout"), issued.keyPath, QStringLiteral("-out"),
                            request, QStringLiteral("-subj"), QStringLiteral("/CN=") + host}) &&
        openssl({QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), request,
                 QStringLiteral("-CA"), path(QStringLiteral("ca.pem")), QStringLiteral("-CAkey"),
                 path(QStringLiteral("ca.key")), QStringLiteral("-CAcreateserial"),
                 QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-extfile"),
                 extensions, QStringLiteral("-out"), issued.certificatePath});
    if (!made)
        return std::nullopt;
    return issued;
}

QString CertificateAuthority::trustFolder() const {
    return path(QStringLiteral("trusted"));
}

QString CertificateAuthority::path(const QString& name) const {
    return QDir(folder_).filePath(name);
}
