#pragma once
// The console's side of the site protocol: the broker connection and its renewal, the mirror
// fed from it, the observers told of what it brings, and the commands sent with their results
// awaited. Lives on the GUI thread; messages are handled on the link's network thread.
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <QObject>
#include <QString>
#include "MqttLink.h"
#include "SiteCredentials.h"
#include "SiteMirror.h"
#include "SiteRecords.h"
#include "SiteUrl.h"

class QTimer;

namespace AlarmSim { class SimObserverList; }

namespace AlarmSite {

class DiscoveryAdapter;

class SiteConnection : public QObject
{
    Q_OBJECT
public:
    typedef DeviceFuncLogical::IAlarmHostObserver::Param Param;

    enum { DEFAULT_EXPIRY_SECONDS = 10, SILENT_SITE_MS = 3000, SYNC_WAIT_MS = 3000 };

    SiteConnection(const SiteUrl& url, const SiteCredentials& credentials, int nExpirySeconds, SiteMirror* pMirror,
                   AlarmSim::SimObserverList* pObservers, QObject* pParent = nullptr);
    ~SiteConnection() override;

    // Connects and waits, running the event loop, until the whole site is mirrored. False with the
    // fault (a refused login, a broker that cannot be reached, no registry in time).
    bool Start(int nWaitMs, QString& strError);
    void Stop();

    // Sends a command to the host. -1 at once when the site cannot be reached: the operator is
    // told, and (with bFailOnRefusal) the page gets failure as the device's answer. Without a
    // result within the expiry, the operator is told and the page gets failure.
    int Send(int64_t llHost, const SiteCommand& command, const Param& failure, bool bFailOnRefusal = true);
    // Sends and waits for the site's result; -1 when it is refused, cannot be sent or does not come.
    int SendAndWait(int64_t llHost, const SiteCommand& command);

    int ExpirySeconds() const { return m_nExpirySeconds; }
    QString ClientId() const { return QString::fromStdString(m_strClientId); }

signals:
    // A line for the client's journal: link changes and network input that was ignored.
    void signalJournalLine(const QString& strText);

private slots:
    void OnTick();
    void OnConnected(int nReason);
    void OnLost(int nReason, const QString& strWhy);
    void OnReconnect();
    void OnNotify(const QString& strText);

private:
    struct Pending
    {
        std::chrono::steady_clock::time_point tDeadline;
        Param failure;
        bool bHasFailure = false;
        bool bWaited = false;        // SendAndWait is waiting for it
        bool bDone = false;
        int nResult = -1;
        // The discovery convention has no results: the panels' states tell.
        bool bByState = false;
        int64_t llHost = 0;
        int nSubSystem = 0;
        bool bArmed = false;
        Param success;
    };

    bool Connect(QString& strError);
    void OnMessage(const MqttLink::Message& message);
    void OnDiscoveryMessage(const MqttLink::Message& message);
    int SendByConvention(int64_t llHost, const SiteCommand& command, const Param& failure);
    void Deliver(const SiteMirror::Events& events);
    void BadInput(const std::string& strTopic, const QString& strFault);
    std::string Topic(const char* pszRest) const;
    QByteArray NewId();
    int Publish(int64_t llHost, const SiteCommand& command, const Param* pFailure, bool bWaited, QByteArray& id);

    SiteUrl m_url;
    SiteCredentials m_credentials;
    int m_nExpirySeconds;
    SiteMirror* m_pMirror;
    AlarmSim::SimObserverList* m_pObservers;
    std::string m_strPrefix;
    std::string m_strClientId;
    std::string m_strResultTopic;
    std::unique_ptr<MqttLink> m_pLink;
    std::unique_ptr<DiscoveryAdapter> m_pDiscovery;
    QTimer* m_pTick;
    QTimer* m_pReconnect;
    int m_nBackoffMs = 500;
    bool m_bStopping = false;
    int m_nRefusal = 0;              // the broker's last refusal of the login
    QString m_strLastLoss;
    bool m_bWasUp = false;

    std::mutex m_mutex;              // guards what follows
    std::condition_variable m_cvResult;
    std::map<QByteArray, Pending> m_mapPending;
    std::chrono::steady_clock::time_point m_tLastAlive;
    bool m_bSilentReported = false;
    std::map<std::string, std::chrono::steady_clock::time_point> m_mapLastFault;
    std::map<std::string, int> m_mapFaultsLeftOut;
};

} // namespace AlarmSite
