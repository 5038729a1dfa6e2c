/*
 * Applies each registered migration not yet listed in the "schemaMigration" table, in registration
 * order. migrate creates that table when absent, reads the applied identifiers once, and passes
 * each pending migration to apply, wrapped by applyWithForeignKeysOff when enforcement is on.
 * apply runs the statements, records the identifier and commits in one transaction, so a failing
 * migration leaves neither its changes nor its record behind.
 */
#include "DatabaseMigrator.h"

#include "DatabaseConnection.h"
#include "DatabaseError.h"

#include <sqlite3.h>

void DatabaseMigrator::registerMigration(const QString& identifier,
                                         const QList<QByteArray>& statements) {
    migrations_.append({identifier, statements});
}

void DatabaseMigrator::migrate(DatabaseConnection& db) const {
    db.execute("CREATE TABLE IF NOT EXISTS \"schemaMigration\" "
               "(identifier TEXT NOT NULL PRIMARY KEY)");
    // Identifiers of no registered migration (a later version's) are simply never looked at.
    const QList<QString> applied = appliedIdentifiers(db);
    for (const Migration& migration : migrations_) {
        if (applied.contains(migration.identifier))
            continue;
        if (db.fetchInt64("PRAGMA foreign_keys").value_or(0) != 0)
            applyWithForeignKeysOff(db, migration);
        else
            apply(db, migration, false);
    }
}

QList<QString> DatabaseMigrator::appliedIdentifiers(DatabaseConnection& db) {
    Statement statement = db.prepare("SELECT identifier FROM \"schemaMigration\"");
    QList<QString> identifiers;
    while (statement.step())
        identifiers.append(statement.row().textAt(0));
    return identifiers;
}

void DatabaseMigrator::applyWithForeignKeysOff(DatabaseConnection& db, const Migration& migration) {
    db.execute("PRAGMA foreign_keys = OFF");
    try {
        apply(db, migration, true);
    } catch (...) {
        try {
            // Enforcement is restored before rethrowing, so later uses of the connection still
            // check foreign keys.
            db.execute("PRAGMA foreign_keys = ON");
        } catch (...) {
            // The migration's own error is the one to report.
        }
        throw;
    }
    db.execute("PRAGMA foreign_keys = ON");
}

void DatabaseMigrator::apply(DatabaseConnection& db, const Migration& migration,
                             bool foreignKeysDeferred) {
    // IMMEDIATE takes the write lock at once, so no other process can write between the first
    // statement and the commit.
    db.execute("BEGIN IMMEDIATE TRANSACTION");
    try {
        for (const QByteArray& statement : migration.statements)
            db.execute(statement);
        // Recorded in the same transaction, so the identifier is listed exactly when the
        // migration's changes are committed.
        db.execute("INSERT INTO \"schemaMigration\" (identifier) VALUES (?)",
                   {migration.identifier});
        if (foreignKeysDeferred)
            checkForeignKeys(db);
        db.execute("COMMIT TRANSACTION");
    } catch (...) {
        db.rollbackIfOpen();
        throw;
    }
}

// Only the first violation is reported; no row at all means every reference resolves, and the
// commit goes ahead.
void DatabaseMigrator::checkForeignKeys(DatabaseConnection& db) {
    Statement check = db.prepare("PRAGMA foreign_key_check");
    if (!check.step())
        return;
    // Columns: table, rowid, referenced table, foreign key index.
    const Row violation = check.row();
    const QString message = QStringLiteral("FOREIGN KEY constraint violation - from %1(rowid %2) "
                                           "to %3")
                                .arg(violation.textAt(0))
                                .arg(violation.int64At(1))
                                .arg(violation.textAt(2));
    throw DatabaseError(SQLITE_CONSTRAINT_FOREIGNKEY, message.toStdString());
}
