#pragma once

#include "DatabaseConnection.h"
#include "DatabaseError.h"
#include "QtPrinting.h"
#include "Storage.h"

#include <QDateTime>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// A store opened on a fresh folder of its own, with the history limit back at its default.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override;

    QString folderPath() const { return folder_.filePath(QStringLiteral("Korvela")); }
    QString databasePath() const;
    Storage& storage() { return *storage_; }
    void reopen();
    // Closes the store, puts a database made by the statements in place of its file and opens
    // the store on it again.
    void reopenOn(const QList<QByteArray>& statements);
    // Runs statements on the store's own connection, outside the store's operations.
    void executeInStore(QByteArrayView sql);
    qint64 int64InStore(QByteArrayView sql);

    // A second connection to the same file, for writing rows the store never would and for
    // reading what it stored.
    DatabaseConnection& raw();
    QStringList texts(QByteArrayView sql);
    void executeAll(const QList<QByteArray>& statements);
    qint64 count(const char* table);
    // The statements the store's connection runs during the action.
    QStringList statementsOf(const std::function<void()>& action);

    // 5 March 2024, 14:07:09.042 UTC, and later by the given seconds.
    static QDateTime fixedTime(qint64 secondsLater);
    static ClipItem textItem(const QString& text, const QDateTime& createdAt = fixedTime(0));
    static ClipItem imageItem(const QByteArray& data, const QDateTime& createdAt = fixedTime(0));

private:
    QTemporaryDir folder_;
    std::unique_ptr<Storage> storage_;
    std::unique_ptr<DatabaseConnection> raw_;
};
