#pragma once
// Where a site is: the broker, how to reach it, and the topic prefix its hosts live under.
#include <QString>

namespace AlarmSite {

class SiteUrl
{
public:
    enum Convention_e { CONVENTION_SITE, CONVENTION_DISCOVERY };

    QString strHost;              // broker host name or address; empty with a local socket
    int nPort = 0;
    QString strSocket;            // mqtt+unix: the broker's socket
    bool bTls = false;
    QString strCaFile;
    QString strCertFile;
    QString strKeyFile;
    QString strPrefix;            // topic levels, no wildcard, no empty level
    Convention_e eConvention = CONVENTION_SITE;

    // False with the fault for a URL that does not read; the URL holds no secret to hide.
    bool Parse(const QString& strUrl, QString& strError);
    // A loopback address, "localhost" or a local socket: a password may go there in the clear.
    bool IsLocal() const;
    // For messages: scheme, broker and prefix.
    QString Shown() const;

    static bool IsValidPrefix(const QString& strPrefix);
};

} // namespace AlarmSite
