/*
 * Turns the journal setting into either an SQLite file path or the parts of a PostgreSQL URL, and
 * builds database connections from them. Parse takes the URL apart, checks it and keeps a copy
 * without the password for messages. ConnectOptions, ServerParameters and MakeConnection later
 * hand the stored parts out in the forms their users need. Nothing here opens a connection, so an
 * unreachable server or a bad file shows up only afterwards.
 */
#include "JournalLocation.h"
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QStringList>
#include <QUrl>

namespace AlarmHostClient {

namespace {

// The connection parameters libpq documents (PostgreSQL 15); user, password and dbname aside.
const char* const LIBPQ_PARAMETERS[] = {
    "host", "hostaddr", "port", "passfile", "channel_binding", "connect_timeout", "client_encoding", "options",
    "application_name", "fallback_application_name", "keepalives", "keepalives_idle", "keepalives_interval",
    "keepalives_count", "tcp_user_timeout", "replication", "gssencmode", "sslmode", "requiressl", "sslcompression",
    "sslcert", "sslkey", "sslpassword", "sslrootcert", "sslcrl", "sslcrldir", "sslsni", "requirepeer",
    "ssl_min_protocol_version", "ssl_max_protocol_version", "krbsrvname", "gsslib", "service", "target_session_attrs",
    "load_balance_hosts"};

// The match is exact and case-sensitive. Parse handles user, password and dbname before it asks
// here.
bool IsLibpqParameter(const QString& strKey)
{
    for (const char* pName : LIBPQ_PARAMETERS)
        if (strKey == QLatin1String(pName))
            return true;
    return false;
}

// A port list as libpq takes it: numbers 1..65535, comma separated; an empty one is the default.
bool IsPortList(const QString& strPorts)
{
    // Empty entries keep their place in the list: "5432,,5433" passes, with the default port for
    // the second host, while "0" and "70000" are refused.
    for (const QString& strPort : strPorts.split(QLatin1Char(','))) {
        if (strPort.isEmpty())
            continue;
        bool bOk = false;
        const int nPort = strPort.toInt(&bOk);
        if (!bOk || nPort <= 0 || nPort > 65535)
            return false;
    }
    return true;
}

// A value in a libpq connection string: quoted, with quote and backslash escaped.
QString Quoted(const QString& strValue)
{
    QString str = strValue;
    // Backslashes have to be doubled first; done second, this would also double the ones added
    // before quotes. The value it's becomes 'it\'s'.
    str.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    str.replace(QLatin1Char('\''), QLatin1String("\\'"));
    return QLatin1Char('\'') + str + QLatin1Char('\'');
}

} // namespace

bool JournalLocation::IsServerUrl(const QString& strValue)
{
    // Only these two schemes make a server URL. Any other text is taken as a file path.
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

// Makes the form of the URL that may be shown: op:x@db/alarms becomes op@db/alarms. It works on
// the raw text without parsing it, so it can also be used on a URL that Parse goes on to refuse.
QString JournalLocation::WithoutPassword(const QString& strUrl)
{
    QString str = strUrl;
    const int nScheme = str.indexOf(QLatin1String("://"));
    if (nScheme >= 0) {
        const int nStart = nScheme + 3;
        // The user part can only stand before the first of these characters, so an "@" in the path
        // or query is left alone.
        int nEnd = str.indexOf(QRegularExpression(QStringLiteral("[/?#]")), nStart);
        if (nEnd < 0)
            nEnd = str.size();
        // The last "@" ends the user part, so a password that itself contains "@" is removed
        // whole.
        const int nAt = str.lastIndexOf(QLatin1Char('@'), nEnd - 1);
        if (nAt >= nStart) {
            // The first colon separates user and password; further colons belong to the password.
            const int nColon = str.indexOf(QLatin1Char(':'), nStart);
            if (nColon >= 0 && nColon < nAt)
                str.remove(nColon, nAt - nColon);
        }
    }
    // A password in the query goes too, whatever it holds up to the next parameter.
    str.replace(QRegularExpression(QStringLiteral("([?&]password=)[^&#]*"), QRegularExpression::CaseInsensitiveOption),
                QStringLiteral("\\1..."));
    return str;
}

// On failure strError is set and location keeps its old value, because the parts are collected in
// a local object that is assigned only at the end. A file path is accepted as it stands.
bool JournalLocation::Parse(const QString& strValue, JournalLocation& location, QString& strError)
{
    if (!IsServerUrl(strValue)) {
        location = SqliteFile(strValue);
        return true;
    }
    // Made before the first check, so that the fault messages can quote the URL without its
    // password.
    const QString strShown = WithoutPassword(strValue);
    auto fnFail = [&](const QString& strWhy) {
        strError = QStringLiteral("--journal %1: %2").arg(strShown, strWhy);
        return false;
    };
    // libpq's strings end at a NUL: a part would be cut short, and a message with it.
    if (strValue.contains(QChar(0)) || strValue.contains(QLatin1String("%00")))
        return fnFail(QStringLiteral("a NUL byte (%00) cannot stand in a connection URL"));

    QString strRest = strValue.mid(strValue.indexOf(QLatin1String("://")) + 3);
    QString strQuery;
    // The query is cut off before the path is looked for, so a slash inside a parameter, such as a
    // certificate's path, does not count as the start of the database name.
    const int nQuery = strRest.indexOf(QLatin1Char('?'));
    if (nQuery >= 0) {
        strQuery = strRest.mid(nQuery + 1);
        strRest.truncate(nQuery);
    }
    if (strRest.contains(QLatin1Char('#')) || strQuery.contains(QLatin1Char('#')))
        return fnFail(QStringLiteral("not a valid URL (a fragment \"#...\" has no meaning here)"));
    const int nSlash = strRest.indexOf(QLatin1Char('/'));
    const QString strAuthority = nSlash >= 0 ? strRest.left(nSlash) : strRest;
    // A URL without a slash has no database yet; the query may still name one with dbname.
    const QString strPath = nSlash >= 0 ? strRest.mid(nSlash + 1) : QString();

    JournalLocation parsed;
    parsed.m_nKind = POSTGRESQL;
    parsed.m_strShown = strShown;
    QString strHostSpec = strAuthority;
    const int nAt = strAuthority.lastIndexOf(QLatin1Char('@'));
    if (nAt >= 0) {
        const QString strUserInfo = strAuthority.left(nAt);
        strHostSpec = strAuthority.mid(nAt + 1);
        const int nColon = strUserInfo.indexOf(QLatin1Char(':'));
        // Percent codes are decoded only after the split, so an encoded ":" or "@" stays part of
        // the name. Without a colon, left(-1) returns the whole text.
        parsed.m_strUser = QUrl::fromPercentEncoding(strUserInfo.left(nColon).toUtf8());
        if (nColon >= 0)
            parsed.m_strPassword = QUrl::fromPercentEncoding(strUserInfo.mid(nColon + 1).toUtf8());
    }
    // Hosts as HOST[:PORT], comma separated; [IPv6] in brackets.
    QStringList listHosts;
    // Runs parallel to listHosts: a host without a port adds an empty entry, so each port stays
    // with its host.
    QStringList listPorts;
    bool bAnyPort = false;
    if (!strHostSpec.isEmpty()) {
        for (const QString& strOne : strHostSpec.split(QLatin1Char(','))) {
            QString strHost = strOne;
            QString strPort;
            const int nBracket = strOne.lastIndexOf(QLatin1Char(']'));
            const int nColon = strOne.lastIndexOf(QLatin1Char(':'));
            // A colon counts as the port separator only after the closing bracket. In "[::1]:5433"
            // the bracket is at 4 and the last colon at 5, which gives port 5433; in "[::1]" the
            // last colon is at 2, so there is no port.
            if (nColon > nBracket) {
                strHost = strOne.left(nColon);
                strPort = strOne.mid(nColon + 1);
                // IsPortList accepts empty entries and lists, but after a host's colon exactly one
                // number must follow.
                if (strPort.isEmpty() || !IsPortList(strPort) || strPort.contains(QLatin1Char(',')))
                    return fnFail(QStringLiteral("port %1 is not a port number (1 to 65535)").arg(strPort));
                bAnyPort = true;
            }
            if (strHost.startsWith(QLatin1Char('[')) && strHost.endsWith(QLatin1Char(']')))
                strHost = strHost.mid(1, strHost.size() - 2);
            listHosts << QUrl::fromPercentEncoding(strHost.toUtf8());
            listPorts << strPort;
        }
        // A single empty host, as in ":5433", is left out and only the port is passed on. In a
        // list of several, empty hosts stay to keep the positions.
        if (listHosts.size() > 1 || !listHosts.first().isEmpty())
            parsed.m_listParams.append({QStringLiteral("host"), listHosts.join(QLatin1Char(','))});
        // For "a:5433,b" the hosts are "a,b" and the ports "5433,", so the second host gets the
        // default port.
        if (bAnyPort)
            parsed.m_listParams.append({QStringLiteral("port"), listPorts.join(QLatin1Char(','))});
    }
    parsed.m_strDatabase = QUrl::fromPercentEncoding(strPath.toUtf8());

    // The query is read after the rest of the URL, so its user, password and dbname replace those
    // given earlier.
    for (const QString& strItem : strQuery.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        const int nEq = strItem.indexOf(QLatin1Char('='));
        // An item without "=" is taken whole as the key, and its value is empty.
        const QString strKey = QUrl::fromPercentEncoding(strItem.left(nEq).toUtf8());
        const QString strVal = nEq >= 0 ? QUrl::fromPercentEncoding(strItem.mid(nEq + 1).toUtf8()) : QString();
        if (strKey == QLatin1String("user")) {
            parsed.m_strUser = strVal;
        } else if (strKey == QLatin1String("password")) {
            parsed.m_strPassword = strVal;
        } else if (strKey == QLatin1String("dbname")) {
            parsed.m_strDatabase = strVal;
        } else if (IsLibpqParameter(strKey)) {
            if (strKey == QLatin1String("port") && !IsPortList(strVal))
                return fnFail(QStringLiteral("port %1 is not a port number (1 to 65535)").arg(strVal));
            // The driver passes its options on with ';' as the separator.
            if (strVal.contains(QLatin1Char(';')))
                return fnFail(QStringLiteral("the value of %1 cannot hold ';'").arg(strKey));
            // A later value of a key replaces the earlier, as in libpq.
            for (int i = parsed.m_listParams.size() - 1; i >= 0; --i)
                if (parsed.m_listParams.at(i).first == strKey)
                    parsed.m_listParams.removeAt(i);
            // With earlier entries removed, a key stands in the list at most once. This also lets
            // host and port in the query replace those from the front of the URL.
            parsed.m_listParams.append({strKey, strVal});
        } else {
            return fnFail(QStringLiteral("unknown parameter %1 (the connection parameters of libpq are known)").arg(strKey));
        }
    }
    // Checked only now, because dbname in the query can supply or replace the name from the path.
    if (parsed.m_strDatabase.isEmpty() || parsed.m_strDatabase.contains(QLatin1Char('/')))
        return fnFail(QStringLiteral("the URL must name one database, as postgresql://HOST/DATABASE"));
    location = parsed;
    return true;
}

QString JournalLocation::DisplayName() const
{
    return m_nKind == POSTGRESQL ? m_strShown : m_strPath;
}

QString JournalLocation::Driver() const
{
    return m_nKind == POSTGRESQL ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE");
}

// Builds the driver's option string, for example host='a,b';port='5433,';connect_timeout='10'.
// User, password and database are not in it; MakeConnection sets those separately.
QString JournalLocation::ConnectOptions() const
{
    QStringList listWords;
    bool bTimeout = false;
    for (const auto& param : m_listParams) {
        listWords << param.first + QLatin1Char('=') + Quoted(param.second);
        bTimeout = bTimeout || param.first == QLatin1String("connect_timeout");
    }
    // An unreachable server is reported rather than waited for without end.
    if (!bTimeout)
        listWords << QStringLiteral("connect_timeout='10'");
    return listWords.join(QLatin1Char(';'));
}

// Gives the same settings as key and value pairs, with the values unquoted. Unlike ConnectOptions,
// the list includes the password, so it must not be written to a log or message.
QList<QPair<QString, QString>> JournalLocation::ServerParameters() const
{
    QList<QPair<QString, QString>> list;
    list.append({QStringLiteral("dbname"), m_strDatabase});
    // An empty user or password is left out rather than passed on as an empty value.
    if (!m_strUser.isEmpty())
        list.append({QStringLiteral("user"), m_strUser});
    if (!m_strPassword.isEmpty())
        list.append({QStringLiteral("password"), m_strPassword});
    bool bTimeout = false;
    for (const auto& param : m_listParams) {
        list.append(param);
        bTimeout = bTimeout || param.first == QLatin1String("connect_timeout");
    }
    if (!bTimeout)
        list.append({QStringLiteral("connect_timeout"), QStringLiteral("10")});
    return list;
}

// Registers the connection under the given name and configures it, but leaves opening it to the
// caller. Qt replaces an existing connection of the same name, so names must be unique among those
// in use.
QSqlDatabase JournalLocation::MakeConnection(const QString& strConnection) const
{
    QSqlDatabase db = QSqlDatabase::addDatabase(Driver(), strConnection);
    if (m_nKind == POSTGRESQL) {
        db.setDatabaseName(m_strDatabase);
        if (!m_strUser.isEmpty())
            db.setUserName(m_strUser);
        if (!m_strPassword.isEmpty())
            db.setPassword(m_strPassword);
        // Hosts and ports go with the other parameters: the driver's own fields hold one of each.
        db.setConnectOptions(ConnectOptions());
    } else {
        db.setDatabaseName(m_strPath);
        // Readers and the writer share the file; wait for each other's locks rather than fail.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    }
    return db;
}

} // namespace AlarmHostClient
