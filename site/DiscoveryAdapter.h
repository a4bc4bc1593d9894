#pragma once
// The common MQTT alarm-panel convention, read into the console's mirror: devices announced by
// discovery messages (alarm_control_panel and binary_sensor "config" topics) become hosts, their
// panels subsystems and their binary sensors zones. Commands the convention has words for are
// put into them; any other is refused, never sent as something else. Any thread; guarded by its
// own mutex.
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>
#include <QByteArray>
#include <QString>
#include "SiteMirror.h"
#include "SiteRecords.h"

namespace AlarmSite {

class DiscoveryAdapter
{
public:
    typedef DeviceFuncLogical::IAlarmHostObserver::Param Param;

    // One message to send for a command, and the state that tells it was carried out.
    struct Outgoing
    {
        std::string strTopic;
        QByteArray payload;
    };
    struct Translation
    {
        std::vector<Outgoing> vecMessages;
        int nSubSystem = 0;            // 0: every panel of the host
        bool bArmed = false;           // what the panels must report for success
        Param success;                 // delivered when they do
    };

    DiscoveryAdapter(const std::string& strPrefix, SiteMirror* pMirror);

    // What to subscribe to at every connection; more as configs name their topics.
    std::vector<std::string> Filters() const;
    // Handles one message. newFilters gets topics to subscribe to now. False with the fault.
    bool OnMessage(const std::string& strTopic, const QByteArray& payload, SiteMirror::Events& events,
                   std::vector<std::string>& newFilters, QString& strFault);
    // A config has come lately: the announcements may not be all in yet.
    bool IsSettled(int64_t llNowMs) const;
    void SetConnectedAt(int64_t llNowMs);

    // False with the words for the operator when the convention cannot carry the command.
    bool Translate(int64_t llHost, const SiteCommand& command, Translation& translation, QString& strWhy) const;
    // Whether host's panels (all, or nSubSystem) now report bArmed.
    bool Reports(int64_t llHost, int nSubSystem, bool bArmed) const;

    // The convention's words.
    static int PanelState(const QString& strState);           // the subsystem's state bits; -1 unknown word
    static int64_t HostId(const QString& strIdentifier);      // stable, 1 to 2^31-1

private:
    struct Entity
    {
        QString strName;
        std::string strStateTopic;
        std::string strCommandTopic;
        std::string strAvailabilityTopic;
        QByteArray payloadOn = "ON";
        QByteArray payloadOff = "OFF";
        QByteArray payloadAvailable = "online";
        QByteArray payloadNotAvailable = "offline";
        QString strState;             // the last state word
        bool bAvailable = true;
    };
    struct Device
    {
        QString strIdentifier;
        QString strName;
        QString strModel;
        QString strVersion;
        std::map<std::string, Entity> mapPanels;    // by config topic: numbered in this order
        std::map<std::string, Entity> mapSensors;
        int64_t llSeq = 0;
    };

    bool OnConfig(const std::string& strTopic, bool bPanel, const QByteArray& payload, std::vector<std::string>& newFilters,
                  QString& strFault);
    void Publish(int64_t llHost, Device& device, SiteMirror::Events& events);
    void PublishRegistry();

    std::string m_strPrefix;
    SiteMirror* m_pMirror;
    mutable std::mutex m_mutex;
    std::map<int64_t, Device> m_mapDevices;
    std::vector<int64_t> m_vecOrder;
    std::map<std::string, std::set<std::pair<int64_t, std::string>>> m_mapTopicUsers;   // topic -> (host, config)
    std::set<std::string> m_setSubscribed;
    int64_t llLastConfigMs = 0;
    int64_t llConnectedMs = 0;
};

} // namespace AlarmSite
