#pragma once
// The site protocol's records as the programs hold them; SitePayload reads and writes them.
#include <cstdint>
#include <utility>
#include <vector>
#include <QByteArray>
#include <QList>
#include <QString>
#include "link/IAlarmHostObserver.h"

namespace AlarmSite {

struct SiteStatus
{
    int nProtocol = 1;
    bool bOnline = false;
    QString strEpoch;
    QString strName;
};

struct SiteGroup
{
    int64_t llId = 0;
    int64_t llParent = 0;
    QString strName;
};

struct SiteRegistry
{
    QString strEpoch;
    QList<SiteGroup> listGroups;
    std::vector<int64_t> vecDevices;     // registry order
};

struct SiteChannel
{
    int nNumber = 0;                     // zone or video number, output index
    QString strName;
};

struct SiteDevice
{
    int64_t llId = 0;
    int64_t llGroup = 0;
    int nType = 0;                       // 15: an alarm host
    QString strName;
    QString strModel;
    QString strSerial;
    QString strBuildTime;
    QString strFirmware;
    QList<SiteChannel> listZones;
    QList<SiteChannel> listOutputs;
    QList<SiteChannel> listVideo;
};

struct SiteSubSystem
{
    int nNumber = 0;
    QString strName;
    QList<int> listZones;
    bool bActivated = true;
    int nState = 0;
};

struct SiteHostInfo
{
    int64_t llTime = 0;
    QString strVersion;
    int nPower = 0;
    int nCapacity = 0;
    std::vector<bool> vecAlarm;          // the host's flag, then one per zone; may be empty
};

struct SiteHostState
{
    QString strEpoch;
    int64_t llSeq = 0;
    bool bReady = false;
    bool bOnline = false;
    int nState = 0;
    std::vector<std::pair<int, int>> vecZones;       // number, state
    QList<SiteSubSystem> listSubSystems;
    std::vector<std::pair<int, bool>> vecOutputs;    // index, on
    SiteHostInfo info;
};

struct SiteEvent
{
    QString strEpoch;
    int64_t llSeq = 0;
    bool bHasKind = false;
    DeviceFuncLogical::IAlarmHostObserver::Param param;
    bool bHasOnline = false;
    bool bOnline = false;
    bool bHasSubSystem = false;
    SiteSubSystem subSystem;
    bool bHasInfo = false;
    SiteHostInfo info;
    bool bHasOutput = false;
    int nOutput = 0;
    bool bOutputOn = false;
};

// One command of a console. Which fields count depends on strOp.
struct SiteCommand
{
    QString strOp;               // "set-status", "subsystem-op", ...
    int64_t llSentMs = 0;        // the console's clock, ms since 1970
    int nExpirySeconds = 0;      // as the message's expiry
    std::string strCode;         // set-status
    int nTarget = 0;
    int nOperation = 0;
    int nArg4 = 0;
    int nArg5 = 0;
    int nSubSystem = 0;
    QString strName;             // rename-subsystem, UTF-8 on the wire
    std::vector<std::string> vecZones;   // set-subsystem-zones
    bool bEnable = false;
    int nIndex = 0;              // set-alarm-out
    bool bOn = false;
};

} // namespace AlarmSite
