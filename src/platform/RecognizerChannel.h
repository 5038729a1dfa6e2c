#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QStringList>

#include <optional>

// The conversation between the program and its recognition helper over one end of a socket pair:
// each message is a frame, a 32-bit big-endian byte count and then the bytes. The program sends
// an image as PNG; the helper answers with the lines it read, each a frame of UTF-8 inside the
// answer's frame. Both sides wait for the other only until the deadline, and a closed or broken
// connection is a failure, never a signal that ends the process.
class RecognizerChannel {
public:
    RecognizerChannel() = delete;

    // Frames larger than this are refused as garbage: a 4K screenshot is a few tens of megabytes.
    static constexpr qsizetype maxFrameSize = 256 * 1024 * 1024;

    static bool writeFrame(int socket, const QByteArray& payload, QDeadlineTimer deadline);
    // Empty when the peer closed the connection, the deadline passed or the frame is garbage.
    static std::optional<QByteArray> readFrame(int socket, QDeadlineTimer deadline);

    static QByteArray encodeLines(const QStringList& lines);
    // Empty when the bytes are not a whole sequence of line frames.
    static std::optional<QStringList> decodeLines(const QByteArray& payload);

private:
    static bool writeAll(int socket, const char* data, qsizetype size, QDeadlineTimer deadline);
    static bool readAll(int socket, char* data, qsizetype size, QDeadlineTimer deadline);
    // Sends (POLLOUT) or receives (POLLIN) exactly size bytes.
    static bool transfer(int socket, char* data, qsizetype size, short events,
                         QDeadlineTimer deadline);
    static bool waitFor(int socket, short events, QDeadlineTimer deadline);
};
