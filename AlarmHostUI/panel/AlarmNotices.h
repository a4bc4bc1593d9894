#pragma once
#include <climits>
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
// A zone's name is read from the registry for each notice, by the one channel that the host's
// index of zone numbers points to, and checked to still be that host's zone of that number; the
// index is made again when it no longer fits, at most once a burst. The host's record, which
// carries every channel, is read again once a burst (a quarter of a second at least, a second at
// most while events wait) and, for a big host, no sooner than a quarter of a millisecond per
// channel (RECORD_MAX_MS at most). A subsystem's name is the caller's held record's at each
// notice. GUI thread only.
class AlarmNotices : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 NAMES_MIN_MS = 250;
    static constexpr qint64 NAMES_MAX_MS = 1000;
    static constexpr qint64 RECORD_MAX_MS = 5000;

    // fnBurstGoesOn tells whether events of the burst are still waiting to be applied.
    explicit AlarmNotices(std::function<bool()> fnBurstGoesOn, QObject* pParent = nullptr);
    ~AlarmNotices() override;

    void SetServices(KelvoLogic::IDeviceManager* pDeviceManager, DeviceFuncLogical::IAlarmHostFunction* pAlarmHost);

    // The registry's name of the host, empty when it has none.
    const std::string& HostName(int64_t llDeviceId);
    // The host's name as shown, or its id when it has none.
    QString HostShownName(int64_t llDeviceId);
    // The registry's name of the host's zone channel nZoneNo, nullptr when no channel has it.
    // Valid until the next call.
    const std::string* ZoneName(int64_t llDeviceId, int nZoneNo);
    // The notice of an alarm of the zone. pHeld: the host's subsystems as the caller holds them
    // (the host on show), nullptr to ask the service for them.
    QString AlarmLine(int64_t llDeviceId, int nZoneNo,
                      const std::map<int, DeviceFuncLogical::SubSystemInfo>* pHeld);
    // Names or subsystem members may have changed: host records and subsystems are read again
    // at their next use.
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
    // A zone's subsystem: the first (in number order) that lists the zone's own code, where in
    // its list, and its name's place in the words.
    struct Member
    {
        int nSubSystem = INT_MIN;
        int nPos = -1;
        int nName = -1;
        bool operator==(const Member& other) const
        {
            return nSubSystem == other.nSubSystem && nPos == other.nPos && nName == other.nName;
        }
    };
    struct Named
    {
        std::string strName;   // as the record has it
        QString strShown;
    };
    struct SubSystemWords
    {
        bool bRead = false;
        bool bHeld = false;            // made from the caller's held records
        qint64 llReadAtMs = 0;
        qint64 llKeepMs = 0;
        size_t nHeld = 0;              // held records it was made from
        ZoneNumberMap<Member> zones;
        std::vector<Named> vecNames;   // in the records' order
    };
    struct HostRecord
    {
        bool bRead = false;            // false: read the record at the next use
        bool bFound = false;           // the registry answered with a record
        qint64 llReadAtMs = 0;
        qint64 llKeepMs = 0;
        qint64 llIndexedAtMs = 0;
        std::string strHost;
        QString strHostShown;
        std::vector<int64_t> vecKeys;  // the record's channel keys, in key order
        ZoneNumberMap<int> zoneKeys{-1};   // zone number -> index in vecKeys of its last zone channel
        std::string strZone;           // the name ZoneName read last
        // Zone names as shown, by place in vecKeys, while the keys are the same.
        std::vector<Named> vecShown;
        SubSystemWords subSystems;
    };

    // The time of the call being served, read once for it.
    void Tick();
    qint64 Now() const;
    // Whether what was read at llReadAtMs is to be read again.
    bool Due(qint64 llReadAtMs, qint64 llKeepMs);
    HostRecord& Record(int64_t llDeviceId);
    void ReadRecord(int64_t llDeviceId, HostRecord& record, bool bIndexAgain);
    void MakeIndex(int64_t llDeviceId, HostRecord& record, std::vector<int64_t>&& vecKeys);
    // The place in vecKeys of the zone's channel, read now, -1 for none.
    int ReadZone(int64_t llDeviceId, HostRecord& record, int nZoneNo, std::string& strName);
    // The shown name of the zone's subsystem; false for a zone of none.
    bool SubSystemWord(int64_t llDeviceId, HostRecord& record, int nZoneNo,
                       const std::map<int, DeviceFuncLogical::SubSystemInfo>* pHeld, QString& strWord);
    void MakeWords(int64_t llDeviceId, SubSystemWords& words,
                   const std::map<int, DeviceFuncLogical::SubSystemInfo>& mapRecords, bool bHeld);
    void MakeTexts();

    std::function<bool()> m_fnBurstGoesOn;
    KelvoLogic::IDeviceManager* m_pDeviceManager;
    DeviceFuncLogical::IAlarmHostFunction* m_pAlarmHost;
    std::unordered_map<int64_t, HostRecord> m_mapHosts;   // its elements stay where they are
    HostRecord* m_pLastRecord;
    int64_t m_llLastDevice;
    QElapsedTimer m_clock;
    qint64 m_llNowMs;
    qint64 m_llBurstAskedMs;   // when fnBurstGoesOn was asked last
    bool m_bBurstGoesOn;
    bool m_bTexts;
    qint64 m_llTextsAtMs;
    FilledText m_alarmInSubSystem;
    FilledText m_alarm;
};

} // namespace AlarmHostUI
