#pragma once
#include <QList>
#include <QPair>
#include <QString>

class QSqlDatabase;

namespace AlarmHostClient {

// Where the journal lives: an SQLite file, or a PostgreSQL database named by a connection URI as
// libpq reads it: postgresql://[USER[:PASSWORD]@][HOST[:PORT][,HOST[:PORT]...]]/DATABASE[?KEY=VALUE&...]
// Every libpq connection parameter may stand in the query (sslmode, connect_timeout,
// application_name, target_session_attrs, host=SOCKET_FOLDER, ...); a host may be a socket
// folder written %2F...; the password is never shown.
class JournalLocation
{
public:
    enum Kind_e { NONE, SQLITE, POSTGRESQL };

    // False with the fault for a URL that does not read; the message never holds the password.
    static bool Parse(const QString& strValue, JournalLocation& location, QString& strError);
    static JournalLocation SqliteFile(const QString& strPath);
    static bool IsServerUrl(const QString& strValue);
    // The URL as given, without its password (in the user part or the query).
    static QString WithoutPassword(const QString& strUrl);

    Kind_e Kind() const { return m_nKind; }
    bool IsServer() const { return m_nKind == POSTGRESQL; }
    QString FilePath() const { return m_strPath; }
    // For messages: the file path, or the URL without its password.
    QString DisplayName() const;
    // The Qt SQL driver name.
    QString Driver() const;
    // A new connection of that name, set up but not opened.
    QSqlDatabase MakeConnection(const QString& strConnection) const;
    // The libpq parameters other than user, password and database, as KEY='VALUE' words.
    QString ConnectOptions() const;
    // Every libpq parameter of the URL, user, password and database included, as keywords and
    // values for PQconnectdbParams.
    QList<QPair<QString, QString>> ServerParameters() const;

private:
    Kind_e m_nKind = NONE;
    QString m_strPath;
    QString m_strShown;                          // the URL without its password
    QString m_strUser;
    QString m_strPassword;
    QString m_strDatabase;
    QList<QPair<QString, QString>> m_listParams;  // libpq parameters, in order
};

} // namespace AlarmHostClient
