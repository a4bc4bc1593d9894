/*
 * Turns a --site URL into a broker address, topic prefix and TLS file names, and answers questions
 * about the result. Parse fills a local object and assigns it only after the last check, so a
 * refused URL leaves the earlier values untouched. The first failing check sets strError and ends
 * the parse. IsLocal and Shown then tell a socket from a network broker by whether strSocket is
 * filled.
 */
#include "SiteUrl.h"
#include <arpa/inet.h>
#include <cstring>
#include <QUrl>
#include <QUrlQuery>

namespace AlarmSite {

bool SiteUrl::IsValidPrefix(const QString& strPrefix)
{
    if (strPrefix.isEmpty() || strPrefix.size() > 200)
        return false;
    // split keeps empty parts, so "/a", "a/" and "a//b" each yield an empty level and are refused.
    for (const QString& strLevel : strPrefix.split(QLatin1Char('/'))) {
        if (strLevel.isEmpty() || strLevel.contains(QLatin1Char('+')) || strLevel.contains(QLatin1Char('#')))
            return false;
        for (const QChar ch : strLevel) {
            if (ch.unicode() < 0x20 || ch.unicode() == 0x7f)
                return false;
        }
    }
    return true;
}

bool SiteUrl::Parse(const QString& strUrl, QString& strError)
{
    const QUrl url(strUrl, QUrl::StrictMode);
    const QString strScheme = url.scheme();
    if (!url.isValid() || (strScheme != QLatin1String("mqtt") && strScheme != QLatin1String("mqtts")
                           && strScheme != QLatin1String("mqtt+unix"))) {
        strError = QStringLiteral("--site %1: expected mqtt://BROKER[:PORT]/PREFIX, mqtts://... or "
                                  "mqtt+unix:///SOCKET?prefix=PREFIX").arg(strUrl);
        return false;
    }
    if (!url.userInfo().isEmpty()) {
        // Not echoed: the user part may hold a password.
        strError = QStringLiteral("--site: the URL carries a user or password; give them with --site-credentials "
                                  "or the environment instead");
        return false;
    }
    const QUrlQuery query(url);
    SiteUrl parsed;
    parsed.bTls = strScheme == QLatin1String("mqtts");
    if (strScheme == QLatin1String("mqtt+unix")) {
        parsed.strSocket = url.path();
        parsed.strPrefix = query.queryItemValue(QStringLiteral("prefix"), QUrl::FullyDecoded);
        if (!url.host().isEmpty() || parsed.strSocket.isEmpty()) {
            strError = QStringLiteral("--site %1: a local socket is given as mqtt+unix:///PATH?prefix=PREFIX").arg(strUrl);
            return false;
        }
    } else {
        parsed.strHost = url.host();
        // The default port applies only when the URL names none; an explicit 0 stays 0 and is
        // refused below.
        parsed.nPort = url.port(parsed.bTls ? 8883 : 1883);
        QString strPath = url.path(QUrl::FullyDecoded);
        // "/site1/a" becomes "site1/a"; a leading slash left in place would count as an empty
        // level.
        while (strPath.startsWith(QLatin1Char('/')))
            strPath.remove(0, 1);
        // A prefix item in the query replaces the path altogether, even when its value is empty.
        parsed.strPrefix = query.hasQueryItem(QStringLiteral("prefix"))
            ? query.queryItemValue(QStringLiteral("prefix"), QUrl::FullyDecoded) : strPath;
        if (parsed.strHost.isEmpty() || parsed.nPort <= 0 || parsed.nPort > 65535) {
            strError = QStringLiteral("--site %1: no broker host, or a port outside 1 to 65535").arg(strUrl);
            return false;
        }
    }
    const QString strConvention = query.queryItemValue(QStringLiteral("convention"));
    if (strConvention == QLatin1String("discovery")) {
        parsed.eConvention = CONVENTION_DISCOVERY;
        if (parsed.strPrefix.isEmpty())
            parsed.strPrefix = QStringLiteral("homeassistant");
    } else if (!strConvention.isEmpty() && strConvention != QLatin1String("site")) {
        strError = QStringLiteral("--site %1: convention must be site or discovery").arg(strUrl);
        return false;
    }
    if (!IsValidPrefix(parsed.strPrefix)) {
        strError = QStringLiteral("--site %1: the site prefix must be one or more topic levels without +, # or "
                                  "empty levels").arg(strUrl);
        return false;
    }
    parsed.strCaFile = query.queryItemValue(QStringLiteral("ca"), QUrl::FullyDecoded);
    parsed.strCertFile = query.queryItemValue(QStringLiteral("cert"), QUrl::FullyDecoded);
    parsed.strKeyFile = query.queryItemValue(QStringLiteral("key"), QUrl::FullyDecoded);
    if (!parsed.bTls && !(parsed.strCaFile.isEmpty() && parsed.strCertFile.isEmpty() && parsed.strKeyFile.isEmpty())) {
        strError = QStringLiteral("--site %1: ca, cert and key need mqtts://").arg(strUrl);
        return false;
    }
    // Unequal means exactly one of the two was given. Both or neither pass, and ca may stand
    // alone.
    if (parsed.strCertFile.isEmpty() != parsed.strKeyFile.isEmpty()) {
        strError = QStringLiteral("--site %1: a client certificate needs both cert and key").arg(strUrl);
        return false;
    }
    *this = parsed;
    return true;
}

bool SiteUrl::IsLocal() const
{
    if (!strSocket.isEmpty())
        return true;
    if (strHost.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    // inet_pton reads numeric addresses only and looks nothing up, so another name that resolves
    // to this machine counts as remote.
    const QByteArray host = strHost.toLatin1();
    unsigned char arrAddress[16];
    // The bytes are in network order, so the first one decides: the whole 127 block is loopback.
    if (inet_pton(AF_INET, host.constData(), arrAddress) == 1)
        return arrAddress[0] == 127;
    static const unsigned char arrLoopback6[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    return inet_pton(AF_INET6, host.constData(), arrAddress) == 1 && memcmp(arrAddress, arrLoopback6, 16) == 0;
}

QString SiteUrl::Shown() const
{
    if (!strSocket.isEmpty())
        return QStringLiteral("mqtt+unix://%1 (%2)").arg(strSocket, strPrefix);
    return QStringLiteral("%1://%2:%3/%4").arg(bTls ? QStringLiteral("mqtts") : QStringLiteral("mqtt"), strHost)
        .arg(nPort).arg(strPrefix);
}

} // namespace AlarmSite
