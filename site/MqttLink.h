#pragma once
// One connection to an MQTT 5 broker on libmosquitto, run by a thread of its own. A link is
// connected once: after it is lost, a new link is made, so that nothing queued for the old
// connection (a command, say) is ever sent on a later one.
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <QByteArray>
#include <QString>
#include "SiteCredentials.h"
#include "SiteUrl.h"

struct mosquitto;
struct mosquitto_message;
typedef struct mqtt5__property mosquitto_property;

namespace AlarmSite {

class MqttLink
{
public:
    struct Message
    {
        std::string strTopic;
        QByteArray payload;
        bool bRetained = false;
        bool bHasExpiry = false;
        uint32_t nExpirySeconds = 0;      // what is left of it when the broker delivered the message
        QByteArray correlation;
        std::string strResponseTopic;
    };

    struct Settings
    {
        SiteUrl url;
        SiteCredentials credentials;
        std::string strClientId;
        int nKeepAliveSeconds = 5;
        std::string strWillTopic;         // empty: no last will
        QByteArray willPayload;
        bool bWillRetained = true;
    };

    // Called on the link's thread. nReason: 0 connected; else the broker's reason code (134 bad
    // user name or password, 135 not authorised, ...) or a negative libmosquitto error.
    std::function<void(int nReason)> fnConnected;
    std::function<void(int nReason, const QString& strWhy)> fnLost;
    std::function<void(const Message& message)> fnMessage;

    MqttLink();
    ~MqttLink();
    MqttLink(const MqttLink&) = delete;
    MqttLink& operator=(const MqttLink&) = delete;

    // Starts connecting; the outcome comes through fnConnected or fnLost. False with the fault
    // when the link cannot even be set up (a TLS file that cannot be read, ...).
    bool Start(const Settings& settings, QString& strError);
    // Disconnects and waits for the thread: no callback runs after this returns.
    void Stop();

    bool IsConnected() const { return m_bConnected.load(); }

    // Any thread. nExpirySeconds 0: no expiry.
    bool Publish(const std::string& strTopic, const QByteArray& payload, int nQos, bool bRetain, uint32_t nExpirySeconds = 0,
                 const QByteArray& correlation = QByteArray(), const std::string& strResponseTopic = std::string());
    bool Subscribe(const std::string& strFilter, int nQos);

    static QString ReasonText(int nReason);

private:
    void Run();
    static void OnConnect(struct mosquitto* pMosq, void* pObj, int nRc, int nFlags, const mosquitto_property* pProps);
    static void OnDisconnect(struct mosquitto* pMosq, void* pObj, int nRc, const mosquitto_property* pProps);
    static void OnMessage(struct mosquitto* pMosq, void* pObj, const struct mosquitto_message* pMessage,
                          const mosquitto_property* pProps);

    Settings m_settings;
    struct mosquitto* m_pMosq = nullptr;
    std::thread m_thread;
    std::atomic<bool> m_bStop{false};
    std::atomic<bool> m_bConnected{false};
    std::atomic<bool> m_bLostReported{false};
    std::mutex m_publishMutex;
};

} // namespace AlarmSite
