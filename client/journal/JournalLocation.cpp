/*
 * Parse sorts a value into a server URL or a file path and splits a URL into its parts;
 * MakeConnection later turns those parts into a Qt database connection. The kind chosen at parsing
 * decides the driver, the settings and the displayed form. Parse fills a local object and hands it
 * over only when all checks have passed, so a failure leaves the caller's location as it was.
 */
#include "JournalLocation.h"
#include <QSqlDatabase>
#include <QUrl>
#include <QUrlQuery>

namespace AlarmHostClient {

bool JournalLocation::IsServerUrl(const QString& strValue)
{
    return strValue.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive)
        || strValue.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

JournalLocation JournalLocation::SqliteFile(const QString& strPath)
{
    JournalLocation location;
    location.m_nKind = SQLITE;
    location.m_strPath = strPath;
    return location;
}

bool JournalLocation::Parse(const QString& strValue, JournalLocation& location, QString& strError)
{
    // Whatever lacks a server scheme is taken as a file path unchecked, so this branch cannot
    // fail; a bad path shows only when the connection is opened.
    if (!IsServerUrl(strValue)) {
        location = SqliteFile(strValue);
        return true;
    }
    const QUrl url(strValue, QUrl::StrictMode);
    const QString strShown = url.isValid() ? url.toDisplayString(QUrl::RemovePassword) : QStringLiteral("postgresql://...");
    if (!url.isValid()) {
        strError = QStringLiteral("--journal %1: not a valid URL (%2)").arg(strShown, url.errorString());
        return false;
    }
    JournalLocation parsed;
    parsed.m_nKind = POSTGRESQL;
    parsed.m_strUser = url.userName();
    parsed.m_strPassword = url.password();
    parsed.m_strHost = url.host();
    // -1 stands for a URL without a port; MakeConnection then leaves the driver's default.
    parsed.m_nPort = url.port(-1);
    // The path starts with a slash: "/journal" gives "journal".
    parsed.m_strDatabase = url.path().mid(1);
    const QUrlQuery query(url);
    // A parameter overrides the same part of the URL before it. This is how a socket folder is
    // given, since its slashes cannot stand in the host part. An unknown parameter is refused, so
    // a misspelt one does not go unnoticed.
    for (const auto& item : query.queryItems(QUrl::FullyDecoded)) {
        if (item.first == QLatin1String("host")) {
            parsed.m_strHost = item.second;
        } else if (item.first == QLatin1String("port")) {
            bool bOk = false;
            parsed.m_nPort = item.second.toInt(&bOk);
            // toInt() gives 0 for text that is no number, and a number may still lie outside 1 to
            // 65535.
            if (!bOk || parsed.m_nPort <= 0 || parsed.m_nPort > 65535) {
                strError = QStringLiteral("--journal %1: port %2 is not a port number").arg(strShown, item.second);
                return false;
            }
        } else {
            strError = QStringLiteral("--journal %1: unknown parameter %2 (known: host, port)").arg(strShown, item.first);
            return false;
        }
    }
    // A path of "/a/b" leaves "a/b", which is not one database name.
    if (parsed.m_strDatabase.isEmpty() || parsed.m_strDatabase.contains(QLatin1Char('/'))) {
        strError = QStringLiteral("--journal %1: the URL must name one database, as postgresql://HOST/DATABASE").arg(strShown);
        return false;
    }
    location = parsed;
    return true;
}

QString JournalLocation::DisplayName() const
{
    if (m_nKind != POSTGRESQL)
        return m_strPath;
    QString strHost = m_strHost;
    QString strQuery;
    if (strHost.startsWith(QLatin1Char('/'))) {
        strQuery = QStringLiteral("?host=%1").arg(strHost);
        strHost.clear();
    }
    const QString strUser = m_strUser.isEmpty() ? QString() : m_strUser + QLatin1Char('@');
    const QString strPort = m_nPort > 0 ? QStringLiteral(":%1").arg(m_nPort) : QString();
    return QStringLiteral("postgresql://%1%2%3/%4%5").arg(strUser, strHost, strPort, m_strDatabase, strQuery);
}

QString JournalLocation::Driver() const
{
    // A location that was never set counts as SQLite here, as it does in MakeConnection.
    return m_nKind == POSTGRESQL ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE");
}

QSqlDatabase JournalLocation::MakeConnection(const QString& strConnection) const
{
    // Qt replaces an existing connection of the same name, so each user needs its own name. The
    // connection may be used only in the thread that made it.
    QSqlDatabase db = QSqlDatabase::addDatabase(Driver(), strConnection);
    if (m_nKind == POSTGRESQL) {
        db.setDatabaseName(m_strDatabase);
        // Parts missing from the URL are not set, which leaves them to the driver's defaults.
        if (!m_strHost.isEmpty())
            db.setHostName(m_strHost);
        if (m_nPort > 0)
            db.setPort(m_nPort);
        if (!m_strUser.isEmpty())
            db.setUserName(m_strUser);
        if (!m_strPassword.isEmpty())
            db.setPassword(m_strPassword);
        // In seconds; it limits how long opening waits for a server that does not answer.
        db.setConnectOptions(QStringLiteral("connect_timeout=10"));
    } else {
        db.setDatabaseName(m_strPath);
        // Readers and the writer share the file; wait for each other's locks rather than fail.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    }
    return db;
}

} // namespace AlarmHostClient
