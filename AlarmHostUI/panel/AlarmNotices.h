#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QVector>
#include "host/DeviceFuncLogical.h"
#include "host/KelvoLogic.h"
#include "link/AlarmHostRecords.h"
#include "link/ZoneNumberMap.h"

namespace AlarmHostUI {

// The names the page's notices speak of: hosts and zones as the registry gives them, and the
// one-line notice of a zone that has gone into alarm (host, subsystem when it has one, zone).
// What is read serves a burst of events (a command on thousands of zones answers with thousands
// of results, a storm drains in many batches): kept while the burst goes on and a quarter of a
// second at least, never longer than a second, then read afresh. GUI thread only.
class AlarmNotices : public QObject
{
    Q_OBJECT
public:
    static const qint64 NAMES_MIN_MS = 250;
    static const qint64 NAMES_MAX_MS = 1000;

    // fnBurstGoesOn tells whether events of the burst are still waiting to be applied.
    explicit AlarmNotices(std::function<bool()> fnBurstGoesOn, QObject* pParent = nullptr);
    ~AlarmNotices() override;

    void SetServices(KelvoLogic::IDeviceManager* pDeviceManager, DeviceFuncLogical::IAlarmHostFunction* pAlarmHost);

    // The registry's name of the host, empty when it has none.
    const std::string& HostName(int64_t llDeviceId);
    // The host's name as shown, or its id when it has none.
    QString HostShownName(int64_t llDeviceId);
    // The registry's name of the host's zone channel nZoneNo, nullptr when no channel has it.
    const std::string* ZoneName(int64_t llDeviceId, int nZoneNo);
    // The notice of an alarm of the zone. pHeld: the host's subsystems as the caller holds them
    // (the host on show), nullptr to ask the service for them.
    QString AlarmLine(int64_t llDeviceId, int nZoneNo,
                      const std::map<int, DeviceFuncLogical::SubSystemInfo>* pHeld);
    // Everything read goes: names or subsystem members may have changed.
    void Forget();

private:
    // A translated text whose place markers are found once (by QString::arg itself) and then
    // filled by joining: a storm fills it for every alarm.
    class FilledText
    {
    public:
        void Set(const QString& strFormat, int nArgs);
        QString Fill(const QString* const* ppArgs) const;

    private:
        QString m_strFormat;           // as given, for a format the markers cannot be found in
        QVector<QString> m_vecParts;   // text between the arguments
        QVector<int> m_vecArgs;        // argument index before each part after the first
        int m_nArgs = 0;
        bool m_bJoined = false;
    };
    // What is known of a zone number: the registry's name (bNamed), its name as shown (made on
    // its first alarm; null until then) and its subsystem, an index into vecSubSystemsShown of
    // the first subsystem (in number order) that lists the zone's own code, -1 for none.
    struct ZoneWords
    {
        bool bNamed = false;
        std::string strName;
        QString strShown;
        int nSubSystem = -1;
    };
    struct DeviceNames
    {
        std::string strHost;
        QString strHostShown;   // made on the first alarm
        // A storm's burst reads a host's thousands of names at once, and an alarm storm may
        // name thousands of numbers that no channel has: nothing is kept of those.
        ZoneNumberMap<ZoneWords> zones;
        // Read on the first alarm of the burst, with the alarm texts.
        bool bSubSystemsRead = false;
        std::vector<QString> vecSubSystemsShown;
        FilledText alarmInSubSystem;
        FilledText alarm;
    };

    DeviceNames& NamesOf(int64_t llDeviceId);
    void ReadSubSystems(int64_t llDeviceId, DeviceNames& names,
                        const std::map<int, DeviceFuncLogical::SubSystemInfo>* pHeld);
    void QueueForget();

    std::function<bool()> m_fnBurstGoesOn;
    KelvoLogic::IDeviceManager* m_pDeviceManager;
    DeviceFuncLogical::IAlarmHostFunction* m_pAlarmHost;
    std::unordered_map<int64_t, DeviceNames> m_mapNames;
    bool m_bForgetQueued;
    QElapsedTimer m_timerRead;   // since the names were read
};

} // namespace AlarmHostUI
