#pragma once

#include "ChildProcess.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

// A command-line tool run to completion (xclip -o, xdotool, import), with what it printed.
class ShortCommand {
public:
    struct Result {
        std::optional<int> exitStatus; // absent when it had to be killed
        QByteArray output;
        QString errors;

        bool succeeded() const { return exitStatus == 0; }
    };

    static Result run(const QString& program, const QStringList& arguments,
                      const ChildProcess::Environment& environment,
                      std::chrono::milliseconds timeout = std::chrono::seconds(10));
};
