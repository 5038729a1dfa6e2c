/*
 * Runs one command to completion with its output and error streams sent to files in a temporary
 * folder, then reads those files back into the result.
 */
#include "ShortCommand.h"

#include <QFile>
#include <QTemporaryDir>

ShortCommand::Result ShortCommand::run(const QString& program, const QStringList& arguments,
                                       const ChildProcess::Environment& environment,
                                       std::chrono::milliseconds timeout) {
    QTemporaryDir folder;
    ChildProcess process(program, arguments, environment);
    process.setOutputPath(folder.filePath(QStringLiteral("output")));
    process.setErrorPath(folder.filePath(QStringLiteral("errors")));
    Result result;
    // Either failure returns a result with no exit status and empty output and errors.
    if (!folder.isValid() || !process.start())
        return result;
    // A timeout leaves exitStatus empty; stop runs either way before the files are read.
    result.exitStatus = process.waitForExit(timeout);
    process.stop();
    QFile output(folder.filePath(QStringLiteral("output")));
    // Output stays raw bytes, for binary data such as images, while errors are decoded as UTF-8
    // text.
    if (output.open(QIODevice::ReadOnly))
        result.output = output.readAll();
    QFile errors(folder.filePath(QStringLiteral("errors")));
    if (errors.open(QIODevice::ReadOnly))
        result.errors = QString::fromUtf8(errors.readAll());
    return result;
}
