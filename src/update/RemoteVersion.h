#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The version manifest the maker publishes: the newest version and the address of its download
// page. Read from the network, never stored.
struct RemoteVersion {
    QString version;
    QString url;

    // The manifest in a response body: a JSON object whose "version" and "url" members are both
    // strings (empty ones too); other members are ignored. Absent for anything else.
    static std::optional<RemoteVersion> decode(const QByteArray& body);

    friend bool operator==(const RemoteVersion&, const RemoteVersion&) = default;
};
