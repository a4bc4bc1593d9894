#pragma once
#include <QString>
#include <QtGlobal>

class QSqlDatabase;

namespace AlarmHostClient {

// The journal's tables. Each version adds to the one before; a database of an older version is
// brought forward step by step, one of a newer version is refused.
class JournalSchema
{
public:
    enum { CURRENT_VERSION = 4 };
    // SQLite's application_id of a journal ("AHJL"); user_version holds the schema version.
    enum : quint32 { SQLITE_APPLICATION_ID = 0x41484A4C };

    // Whether an SQLite file is a journal (or empty, to become one), read without writing: its
    // application id, or for a journal of before the id its tables; with bFull, its pages too
    // (PRAGMA quick_check). False with the fault for another program's file or a damaged one.
    static bool CheckSqliteIdentity(QSqlDatabase& db, bool bFull, QString& strError);

    // The version the database holds; 0 for an empty one. False when it cannot be read.
    static bool ReadVersion(QSqlDatabase& db, int& nVersion, QString& strError);
    // Brings the database to CURRENT_VERSION in one transaction. False with the fault, and the
    // database as it was, for one that cannot be written or is of a newer version.
    static bool Migrate(QSqlDatabase& db, QString& strError);
    // The statements that take a database from version nTo - 1 to nTo.
    static QStringList Step(int nTo, bool bServer);
};

} // namespace AlarmHostClient
