#pragma once
// The site side of the protocol: serves the hosts of an in-process simulation on a broker. Its
// snapshots and events come from observing the simulated service; the consoles' commands are
// checked (expiry, id, shape, host) and handed to it, and every one is written to the call log.
#include <atomic>
#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <unordered_map>
#include <QObject>
#include "MqttLink.h"
#include "SiteCredentials.h"
#include "SiteRecords.h"
#include "SiteUrl.h"
#include "link/IAlarmHostObserver.h"

class QTimer;

namespace AlarmSim { class Simulation; }

namespace AlarmSite {

class SiteCallLog;

class SiteServer : public QObject, public DeviceFuncLogical::IAlarmHostObserver
{
    Q_OBJECT
public:
    enum { FLUSH_MS = 250, ALIVE_MS = 1000, SEEN_IDS_SECONDS = 600 };

    // pLog may be null: no call log is kept.
    SiteServer(AlarmSim::Simulation* pSim, const QString& strName, SiteCallLog* pLog, QObject* pParent = nullptr);
    ~SiteServer() override;

    // Connects, waiting up to nWaitMs for the broker's answer. False with the fault for a
    // refused login or a broker that cannot be reached; later losses are retried.
    bool Start(const SiteUrl& url, const SiteCredentials& credentials, int nWaitMs, QString& strError);
    void Stop();

    // HOST reports nRate zone changes a second for nSeconds, starting nAfterMs from now.
    void Storm(int64_t llHost, int nRate, int nSeconds, int nAfterMs);

    void Notify(const Param& param) override;

    QString Epoch() const { return m_strEpoch; }

signals:
    void signalMessage(const QString& strText);

private slots:
    void OnFlush();
    void OnAlive();
    void OnConnected(int nReason);
    void OnLost(int nReason, const QString& strWhy);
    void OnReconnect();

private:
    struct Host
    {
        int64_t llSeq = 0;
        bool bDirty = false;
        QList<int> listZones;
        QList<int> listOutputs;
    };

    bool Connect(QString& strError);
    void PublishAll();
    bool ReadDevice(int64_t llId, SiteDevice& device);
    SiteHostState ReadState(int64_t llHost, int64_t llSeq);
    void PublishState(int64_t llHost);
    void OnCommand(const MqttLink::Message& message);
    SiteSubSystem ReadSubSystem(int64_t llHost, int nSubSystem);
    bool Seen(const QByteArray& id);
    std::string Topic(const std::string& strRest) const;
    void RunStorm(int64_t llHost, int nRate, int nSeconds, int nAfterMs);

    AlarmSim::Simulation* m_pSim;
    QString m_strName;
    SiteCallLog* m_pLog;
    QString m_strEpoch;
    SiteUrl m_url;
    SiteCredentials m_credentials;
    std::string m_strPrefix;
    std::unique_ptr<MqttLink> m_pLink;
    QTimer* m_pFlush;
    QTimer* m_pAlive;
    QTimer* m_pReconnect;
    int m_nBackoffMs = 500;
    int m_nRefusal = 0;
    bool m_bConnectedOnce = false;
    std::atomic<bool> m_bStopping{false};

    std::mutex m_mutex;     // guards the hosts and the ids seen
    std::unordered_map<int64_t, Host> m_mapHosts;
    std::vector<int64_t> m_vecOrder;
    std::set<QByteArray> m_setSeen;
    std::deque<std::pair<std::chrono::steady_clock::time_point, QByteArray>> m_queueSeen;

    std::vector<std::thread> m_vecStorms;
};

} // namespace AlarmSite
