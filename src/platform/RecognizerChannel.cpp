/*
 * Frames move through one loop, transfer, which polls until the socket is ready and then moves
 * what a non-blocking send or recv takes, until the count is met or the shared deadline passes.
 * Line lists reuse the same four-byte big-endian length prefix inside a payload, so encodeLines
 * and decodeLines need no socket.
 */
#include "RecognizerChannel.h"

#include <QtEndian>

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>

namespace {

constexpr qsizetype headerSize = sizeof(quint32);

QByteArray header(qsizetype size) {
    QByteArray bytes(headerSize, Qt::Uninitialized);
    qToBigEndian(quint32(size), bytes.data());
    return bytes;
}

} // namespace

bool RecognizerChannel::writeFrame(int socket, const QByteArray& payload, QDeadlineTimer deadline) {
    if (payload.size() > maxFrameSize)
        return false;
    const QByteArray size = header(payload.size());
    // Header and payload share one deadline, so the limit covers the whole frame rather than each
    // half.
    return writeAll(socket, size.constData(), size.size(), deadline) &&
           writeAll(socket, payload.constData(), payload.size(), deadline);
}

std::optional<QByteArray> RecognizerChannel::readFrame(int socket, QDeadlineTimer deadline) {
    char size[headerSize];
    if (!readAll(socket, size, headerSize, deadline))
        return std::nullopt;
    const quint32 length = qFromBigEndian<quint32>(size);
    // Checked before allocating, so a garbage prefix such as 0xFFFFFFFF never asks for about 4
    // GiB.
    if (length > quint32(maxFrameSize))
        return std::nullopt;
    QByteArray payload(qsizetype(length), Qt::Uninitialized);
    if (!readAll(socket, payload.data(), payload.size(), deadline))
        return std::nullopt;
    return payload;
}

QByteArray RecognizerChannel::encodeLines(const QStringList& lines) {
    QByteArray payload;
    for (const QString& line : lines) {
        const QByteArray utf8 = line.toUtf8();
        // Example: "ab" becomes 00 00 00 02 61 62; an empty list gives an empty payload, which
        // decodes back to an empty list.
        payload += header(utf8.size());
        payload += utf8;
    }
    return payload;
}

std::optional<QStringList> RecognizerChannel::decodeLines(const QByteArray& payload) {
    QStringList lines;
    for (qsizetype at = 0; at < payload.size();) {
        // A trailing stub of one to three bytes cannot hold a length, so the whole payload is
        // rejected rather than cut short.
        if (payload.size() - at < headerSize)
            return std::nullopt;
        const quint32 length = qFromBigEndian<quint32>(payload.constData() + at);
        at += headerSize;
        // Example: with 5 bytes left, a length of 6 rejects the payload.
        if (length > quint64(payload.size() - at))
            return std::nullopt;
        lines.append(QString::fromUtf8(payload.constData() + at, qsizetype(length)));
        at += qsizetype(length);
    }
    return lines;
}

bool RecognizerChannel::writeAll(int socket, const char* data, qsizetype size,
                                 QDeadlineTimer deadline) {
    return transfer(socket, const_cast<char*>(data), size, POLLOUT, deadline);
}

bool RecognizerChannel::readAll(int socket, char* data, qsizetype size, QDeadlineTimer deadline) {
    return transfer(socket, data, size, POLLIN, deadline);
}

// MSG_NOSIGNAL: a helper that died must not take the program down with SIGPIPE. A read of
// nothing is the peer's end.
bool RecognizerChannel::transfer(int socket, char* data, qsizetype size, short events,
                                 QDeadlineTimer deadline) {
    const bool sending = events == POLLOUT;
    while (size > 0) {
        if (!waitFor(socket, events, deadline))
            return false;
        const ssize_t moved = sending
                                  ? ::send(socket, data, size_t(size), MSG_NOSIGNAL | MSG_DONTWAIT)
                                  : ::recv(socket, data, size_t(size), MSG_DONTWAIT);
        if (moved == 0 && !sending)
            return false;
        if (moved < 0) {
            // A would-block after poll reported ready goes back to waitFor, which still honours
            // the deadline.
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)
                continue;
            return false;
        }
        data += moved;
        size -= moved;
    }
    return true;
}

// POLLHUP and POLLERR count as ready: the read or write that follows reports them.
bool RecognizerChannel::waitFor(int socket, short events, QDeadlineTimer deadline) {
    for (;;) {
        pollfd entry{socket, events, 0};
        const qint64 left = deadline.remainingTime();
        // A negative remaining time means the deadline never expires, so poll blocks; an expired
        // one gives 0, a single check without waiting.
        const int ready = ::poll(&entry, 1, left < 0 ? -1 : int(qMin<qint64>(left, INT_MAX)));
        if (ready > 0)
            return true;
        // Only an interrupted poll retries, with the time recomputed; a timeout or other error
        // fails.
        if (ready == 0 || errno != EINTR)
            return false;
    }
}
