#pragma once
// A scenario: the devices the simulated services hold and how they behave.
#include <cstdint>
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include "link/AlarmHostCodes.h"

namespace AlarmSim {

// The device's operation codes, under the simulator's names.
using AlarmHostUI::OP_ARM;
using AlarmHostUI::OP_DISARM;
using AlarmHostUI::OP_BYPASS;
using AlarmHostUI::OP_CANCEL_ALARM;
using AlarmHostUI::OP_NORMAL;
using AlarmHostUI::OP_ISOLATE;
using AlarmHostUI::OP_FORCE_ARM;
using AlarmHostUI::OP_OPEN_ALARM;
using AlarmHostUI::OP_CLOSE_ALARM;

// Operations a scenario (or a test) can make a host refuse: SetStatus operations by their own
// codes (Operation_e), the others numbered after them.
enum SimOperation_e
{
    OP_SUBSYSTEM_ARM = 100 + AlarmHostUI::OP_ARM,
    OP_SUBSYSTEM_DISARM = 100 + AlarmHostUI::OP_DISARM,
    OP_SUBSYSTEM_FORCE_ARM = 100 + AlarmHostUI::OP_FORCE_ARM,
    OP_RENAME_SUBSYSTEM = 201,
    OP_SET_SUBSYSTEM_ZONES = 202,
    OP_ENABLE_SUBSYSTEM = 203,
    OP_HOST_INFO = 204,
    OP_ALARM_OUT = 205
};

// The scenario file's name of an operation ("arm", "subsystem-arm", ...); 0 when unknown.
int OperationFromName(const QString& strName);
QString OperationName(int nOperation);

struct GroupDef
{
    int64_t llId = 0;
    int64_t llParentId = 0;     // 0: top level
    QString strName;
};

struct ZoneDef
{
    int nNumber = 0;
    QString strName;
    int nState = AlarmHostUI::ZONE_NORMAL_DISARMED;
};

struct SubSystemDef
{
    int nNumber = 0;
    QString strName;
    QList<int> listZones;       // zone numbers, in the device's order
    bool bActivated = true;
    int nState = AlarmHostUI::STATE_SUBSYSTEM_DISARM;
};

struct AlarmOutDef
{
    int nIndex = 0;             // 0-based
    QString strName;
    bool bOn = false;
};

struct VideoDef
{
    int nNumber = 0;
    QString strName;
};

struct HostDef
{
    int64_t llId = 0;
    int64_t llGroupId = 0;
    QString strName;
    QString strModel;
    bool bOnline = true;
    QString strFirmware;
    QString strBuildTime;
    int nPowerState = 1;        // 0 Close, 1 Open, 2 Fault
    int nBattery = 0;           // percent; 0: not reported
    int nState = AlarmHostUI::STATE_DISARM;   // 0 online without arm state, STATE_ARM, STATE_DISARM
    bool bBell = false;         // the alarm bell is sounding
    int64_t llClock = 0;        // seconds since 1970; 0: the current time
    QList<ZoneDef> listZones;
    QList<SubSystemDef> listSubSystems;
    QList<AlarmOutDef> listAlarmOuts;
    QList<VideoDef> listVideo;
};

// A device that is not an alarm host: a camera, an encoder, ...
struct DeviceDef
{
    int64_t llId = 0;
    int64_t llGroupId = 0;
    QString strName;
    int nType = 1;
    QString strModel;
    bool bOnline = true;
    QString strBuildTime;
    QList<VideoDef> listVideo;
};

struct HostBehaviour
{
    int nLateSubSystemsMs = 0;  // 0: the subsystem data is there at once
    QList<int> listRefused;     // SimOperation_e
};

struct Behaviour
{
    int nLatencyMs = 0;
    QMap<int64_t, HostBehaviour> mapHosts;
};

enum Happening_e
{
    HAPPEN_ALARM = 1,           // zone raises an alarm
    HAPPEN_CLEAR_ALARM,         // zone's alarm clears
    HAPPEN_OFFLINE,
    HAPPEN_ONLINE,
    HAPPEN_DELETE,
    HAPPEN_ZONE_STATE,          // zone gets nValue
    HAPPEN_SUBSYSTEM_STATE,     // subsystem nTarget gets nValue
    HAPPEN_HOST_STATE,          // host gets nValue
    HAPPEN_ALARM_OUT            // output nTarget switches to nValue (0/1)
};

// The scenario file's name of a happening ("alarm", "offline", ...); 0 when unknown.
int HappeningFromName(const QString& strName);

struct Happening
{
    int nAtMs = 0;              // after StartTimeline
    int nWhat = 0;              // Happening_e
    int64_t llHost = 0;
    int nTarget = 0;            // zone number, subsystem number or output index, as nWhat says
    int nValue = 0;
};

struct Scenario
{
    QString strName;
    QList<GroupDef> listGroups;
    QList<HostDef> listHosts;
    QList<DeviceDef> listDevices;
    Behaviour behaviour;
    QList<Happening> listTimeline;   // in ascending nAtMs

    const HostDef* FindHost(int64_t llId) const;
};

// On failure: false, scenario untouched, and one message "FILE: PLACE: FAULT",
// e.g. "demo.json: hosts[2].zones[1].number: repeated zone number 4".
bool LoadScenarioFile(const QString& strPath, Scenario& scenario, QString& strError);
bool LoadScenarioJson(const QByteArray& json, const QString& strSourceName, Scenario& scenario, QString& strError);
// The built-in scenario, parsed from its JSON by the same loader.
Scenario DefaultScenario();
QByteArray DefaultScenarioJson();

} // namespace AlarmSim
