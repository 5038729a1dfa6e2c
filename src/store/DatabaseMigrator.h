#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class DatabaseConnection;

// Brings a database's schema up to date: applies the registered migrations that its bookkeeping
// table does not list yet, in registration order, each in its own transaction. Foreign keys are
// checked over the whole database once a migration's statements have run, so a migration may
// rebuild tables that others reference.
class DatabaseMigrator {
public:
    void registerMigration(const QString& identifier, const QList<QByteArray>& statements);
    // Throws the error of the failing step; the migrations before it stay applied.
    void migrate(DatabaseConnection& db) const;

private:
    struct Migration {
        QString identifier;
        QList<QByteArray> statements;
    };

    static QList<QString> appliedIdentifiers(DatabaseConnection& db);
    static void applyWithForeignKeysOff(DatabaseConnection& db, const Migration& migration);
    static void apply(DatabaseConnection& db, const Migration& migration, bool checkForeignKeys);
    static void checkForeignKeys(DatabaseConnection& db);

    QList<Migration> migrations_;
};
