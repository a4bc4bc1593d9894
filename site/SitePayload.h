#pragma once
// The site protocol's JSON payloads, written and read. Reading checks everything a message from
// the network can get wrong and names the first fault; a message with a fault is used not at all.
#include <QByteArray>
#include <QString>
#include "SiteRecords.h"

namespace AlarmSite {

class SitePayload
{
public:
    enum { MAX_PAYLOAD = 256 * 1024, MAX_NAME = 256, MAX_NUMBER = 65535, MAX_CODE = 64 };

    static QByteArray Write(const SiteStatus& status);
    static QByteArray Write(const SiteRegistry& registry);
    static QByteArray Write(const SiteDevice& device);
    static QByteArray Write(const SiteHostState& state);
    static QByteArray Write(const SiteEvent& event);
    static QByteArray Write(const SiteCommand& command);
    static QByteArray WriteResult(int nResult);
    static QByteArray WriteAlive(const QString& strEpoch);

    static bool Read(const QByteArray& payload, SiteStatus& status, QString& strFault);
    static bool Read(const QByteArray& payload, SiteRegistry& registry, QString& strFault);
    static bool Read(const QByteArray& payload, SiteDevice& device, QString& strFault);
    static bool Read(const QByteArray& payload, SiteHostState& state, QString& strFault);
    static bool Read(const QByteArray& payload, SiteEvent& event, QString& strFault);
    static bool Read(const QByteArray& payload, SiteCommand& command, QString& strFault);
    static bool ReadResult(const QByteArray& payload, int& nResult, QString& strFault);
    static bool ReadAlive(const QByteArray& payload, QString& strEpoch, QString& strFault);

    // A name as it may reach the page: no control characters, no bidirectional controls left.
    static bool CleanName(QString& strName, QString& strFault);
};

} // namespace AlarmSite
