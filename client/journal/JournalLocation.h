#pragma once
#include <QString>

class QSqlDatabase;

namespace AlarmHostClient {

// Where the journal lives: an SQLite file, or a PostgreSQL database named by a URL
// postgresql://[USER[:PASSWORD]@][HOST][:PORT]/DATABASE[?host=SOCKET_FOLDER]
class JournalLocation
{
public:
    enum Kind_e { NONE, SQLITE, POSTGRESQL };

    // False with the fault for a URL that does not read.
    static bool Parse(const QString& strValue, JournalLocation& location, QString& strError);
    static JournalLocation SqliteFile(const QString& strPath);
    static bool IsServerUrl(const QString& strValue);

    Kind_e Kind() const { return m_nKind; }
    bool IsServer() const { return m_nKind == POSTGRESQL; }
    QString FilePath() const { return m_strPath; }
    // For messages: the file path, or the URL without its password.
    QString DisplayName() const;
    // The Qt SQL driver name.
    QString Driver() const;
    // A new connection of that name, set up but not opened.
    QSqlDatabase MakeConnection(const QString& strConnection) const;

private:
    Kind_e m_nKind = NONE;
    QString m_strPath;
    QString m_strUser;
    QString m_strPassword;
    QString m_strHost;
    int m_nPort = -1;
    QString m_strDatabase;
};

} // namespace AlarmHostClient
