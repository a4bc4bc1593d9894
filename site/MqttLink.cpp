/*
 * Runs one libmosquitto client from set-up to teardown. Start configures the client and launches a
 * thread in which Run connects and drives the network loop; libmosquitto calls the static
 * callbacks from that loop, and they turn its raw data into calls of the link's function objects.
 * Atomic flags shared between the threads tell that a stop was asked for, that the link is
 * connected and that its end was already reported. The function objects must be set before Start,
 * since the thread reads them without a lock.
 */
#include "MqttLink.h"
#include <mutex>
#include <mosquitto.h>
#include <mqtt_protocol.h>
#include <QFileInfo>

namespace AlarmSite {

namespace {
// Shared by all links of the process: mosquitto_lib_init has to run before other library calls and
// is not thread-safe itself.
std::once_flag s_libInit;
}

MqttLink::MqttLink()
{
    std::call_once(s_libInit, []() { mosquitto_lib_init(); });
}

MqttLink::~MqttLink()
{
    Stop();
}

// The sign picks the table: above zero is an MQTT reason code, below zero a negated libmosquitto
// error. So 135 gives the text for not authorised, while -7 becomes mosquitto_strerror(7), a lost
// connection.
QString MqttLink::ReasonText(int nReason)
{
    if (nReason > 0)
        return QString::fromLatin1(mosquitto_reason_string(nReason));
    if (nReason < 0)
        return QString::fromLatin1(mosquitto_strerror(-nReason));
    return QStringLiteral("success");
}

bool MqttLink::Start(const Settings& settings, QString& strError)
{
    // Ends an earlier run first, so the flags below are reset while no thread can be reading them.
    Stop();
    m_settings = settings;
    m_bStop = false;
    m_bConnected = false;
    m_bLostReported = false;
    // A clean start each time: the broker keeps nothing of an earlier connection for this one.
    m_pMosq = mosquitto_new(settings.strClientId.c_str(), true, this);
    if (!m_pMosq) {
        strError = QStringLiteral("the MQTT client cannot be made");
        return false;
    }
    mosquitto_int_option(m_pMosq, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V5);
    mosquitto_threaded_set(m_pMosq, true);
    // Alarms and results are small messages that must not wait for more to fill a segment.
    mosquitto_int_option(m_pMosq, MOSQ_OPT_TCP_NODELAY, 1);
    mosquitto_connect_v5_callback_set(m_pMosq, &MqttLink::OnConnect);
    mosquitto_disconnect_v5_callback_set(m_pMosq, &MqttLink::OnDisconnect);
    mosquitto_message_v5_callback_set(m_pMosq, &MqttLink::OnMessage);
    const SiteUrl& url = settings.url;
    if (!settings.credentials.IsEmpty()) {
        const QByteArray user = settings.credentials.user;
        const QByteArray password = settings.credentials.password;
        mosquitto_username_pw_set(m_pMosq, user.constData(), password.isEmpty() ? nullptr : password.constData());
    }
    if (url.bTls) {
        // Checked here so that the fault can name the file.
        for (const QString& strFile : {url.strCaFile, url.strCertFile, url.strKeyFile}) {
            if (!strFile.isEmpty() && !QFileInfo(strFile).isReadable()) {
                strError = QStringLiteral("%1: TLS file cannot be read").arg(strFile);
                Stop();
                return false;
            }
        }
        const QByteArray ca = url.strCaFile.toLocal8Bit();
        const QByteArray cert = url.strCertFile.toLocal8Bit();
        const QByteArray key = url.strKeyFile.toLocal8Bit();
        // Without a CA file the system's certificate directory is used, as libmosquitto needs one
        // of the two. Certificate and key go together: one without the other makes this call fail.
        const int nRc = mosquitto_tls_set(m_pMosq, ca.isEmpty() ? nullptr : ca.constData(),
                                          ca.isEmpty() ? "/etc/ssl/certs" : nullptr,
                                          cert.isEmpty() ? nullptr : cert.constData(), key.isEmpty() ? nullptr : key.constData(),
                                          nullptr);
        if (nRc != MOSQ_ERR_SUCCESS) {
            strError = QStringLiteral("TLS cannot be set up: %1").arg(ReasonText(-nRc));
            Stop();
            return false;
        }
        // The broker's name is checked against its certificate (libmosquitto's default, kept).
        mosquitto_tls_insecure_set(m_pMosq, false);
    }
    // The will travels in the CONNECT packet, so it has to be set before the thread connects.
    if (!settings.strWillTopic.empty()) {
        mosquitto_will_set_v5(m_pMosq, settings.strWillTopic.c_str(), settings.willPayload.size(),
                              settings.willPayload.constData(), 1, settings.bWillRetained, nullptr);
    }
    m_thread = std::thread(&MqttLink::Run, this);
    return true;
}

void MqttLink::Run()
{
    const SiteUrl& url = m_settings.url;
    // A socket path takes the place of the host name; port 0 makes libmosquitto treat it as a Unix
    // domain socket.
    const QByteArray host = url.strSocket.isEmpty() ? url.strHost.toUtf8() : url.strSocket.toLocal8Bit();
    const int nPort = url.strSocket.isEmpty() ? url.nPort : 0;
    // Success means that CONNECT was sent, not that the broker accepted it: that comes to
    // OnConnect from the loop below.
    int nRc = mosquitto_connect_bind_v5(m_pMosq, host.constData(), nPort, m_settings.nKeepAliveSeconds, nullptr, nullptr);
    if (nRc != MOSQ_ERR_SUCCESS) {
        if (!m_bLostReported.exchange(true) && fnLost)
            fnLost(-nRc, QStringLiteral("cannot connect to the broker: %1").arg(ReasonText(-nRc)));
        return;
    }
    while (!m_bStop.load()) {
        // The 100 ms limit bounds how long an idle loop takes to notice m_bStop.
        nRc = mosquitto_loop(m_pMosq, 100, 1);
        if (nRc != MOSQ_ERR_SUCCESS)
            break;
    }
    m_bConnected = false;
    // OnDisconnect may have reported the same loss already; whichever exchanges the flag first
    // makes the one report.
    if (!m_bStop.load() && !m_bLostReported.exchange(true) && fnLost)
        fnLost(-nRc, QStringLiteral("connection to the broker lost: %1").arg(ReasonText(-nRc)));
}

// m_bStop is raised before the disconnect so that OnDisconnect does not take it for a loss. The
// client is destroyed after the join, since Run uses it until it returns. Not to be called from a
// callback, where the thread would join itself. A second call finds no client and returns.
void MqttLink::Stop()
{
    if (!m_pMosq)
        return;
    m_bStop = true;
    if (m_bConnected.load())
        mosquitto_disconnect_v5(m_pMosq, MQTT_RC_NORMAL_DISCONNECTION, nullptr);
    if (m_thread.joinable())
        m_thread.join();
    mosquitto_destroy(m_pMosq);
    m_pMosq = nullptr;
    m_bConnected = false;
}

void MqttLink::OnConnect(struct mosquitto*, void* pObj, int nRc, int, const mosquitto_property*)
{
    MqttLink* pLink = static_cast<MqttLink*>(pObj);
    if (nRc != 0) {
        // Ends Run's loop; with m_bLostReported set as well, a refusal is told through fnConnected
        // and not again through fnLost.
        pLink->m_bStop = true;
        if (!pLink->m_bLostReported.exchange(true) && pLink->fnConnected)
            pLink->fnConnected(nRc);
        return;
    }
    pLink->m_bConnected = true;
    if (pLink->fnConnected)
        pLink->fnConnected(0);
}

void MqttLink::OnDisconnect(struct mosquitto*, void* pObj, int nRc, const mosquitto_property*)
{
    MqttLink* pLink = static_cast<MqttLink*>(pObj);
    pLink->m_bConnected = false;
    if (!pLink->m_bStop.load() && !pLink->m_bLostReported.exchange(true) && pLink->fnLost)
        pLink->fnLost(nRc, QStringLiteral("connection to the broker lost: %1").arg(ReasonText(nRc > 0 ? nRc : -nRc)));
}

void MqttLink::OnMessage(struct mosquitto*, void* pObj, const struct mosquitto_message* pMessage, const mosquitto_property* pProps)
{
    MqttLink* pLink = static_cast<MqttLink*>(pObj);
    if (!pLink->fnMessage || !pMessage->topic)
        return;
    Message message;
    message.strTopic = pMessage->topic;
    // Copied, because libmosquitto frees the message once the callback returns.
    message.payload = QByteArray(static_cast<const char*>(pMessage->payload), pMessage->payloadlen);
    message.bRetained = pMessage->retain;
    uint32_t nExpiry = 0;
    if (mosquitto_property_read_int32(pProps, MQTT_PROP_MESSAGE_EXPIRY_INTERVAL, &nExpiry, false)) {
        message.bHasExpiry = true;
        message.nExpirySeconds = nExpiry;
    }
    void* pData = nullptr;
    uint16_t nLen = 0;
    // The property readers allocate what they return, so it is freed here after copying.
    if (mosquitto_property_read_binary(pProps, MQTT_PROP_CORRELATION_DATA, &pData, &nLen, false) && pData) {
        message.correlation = QByteArray(static_cast<const char*>(pData), nLen);
        free(pData);
    }
    char* pszTopic = nullptr;
    if (mosquitto_property_read_string(pProps, MQTT_PROP_RESPONSE_TOPIC, &pszTopic, false) && pszTopic) {
        message.strResponseTopic = pszTopic;
        free(pszTopic);
    }
    pLink->fnMessage(message);
}

bool MqttLink::Publish(const std::string& strTopic, const QByteArray& payload, int nQos, bool bRetain, uint32_t nExpirySeconds,
                       const QByteArray& correlation, const std::string& strResponseTopic)
{
    if (!m_pMosq || !m_bConnected.load())
        return false;
    mosquitto_property* pProps = nullptr;
    if (nExpirySeconds > 0)
        mosquitto_property_add_int32(&pProps, MQTT_PROP_MESSAGE_EXPIRY_INTERVAL, nExpirySeconds);
    if (!correlation.isEmpty())
        mosquitto_property_add_binary(&pProps, MQTT_PROP_CORRELATION_DATA, correlation.constData(),
                                      static_cast<uint16_t>(correlation.size()));
    if (!strResponseTopic.empty())
        mosquitto_property_add_string(&pProps, MQTT_PROP_RESPONSE_TOPIC, strResponseTopic.c_str());
    // True means the client took the message, not that the broker has it. libmosquitto copies the
    // properties, so the list is freed on success and failure alike.
    const int nRc = mosquitto_publish_v5(m_pMosq, nullptr, strTopic.c_str(), payload.size(), payload.constData(), nQos, bRetain, pProps);
    mosquitto_property_free_all(&pProps);
    return nRc == MOSQ_ERR_SUCCESS;
}

// True means the request was sent; whether the broker granted it is not looked at.
bool MqttLink::Subscribe(const std::string& strFilter, int nQos)
{
    if (!m_pMosq)
        return false;
    return mosquitto_subscribe_v5(m_pMosq, nullptr, strFilter.c_str(), nQos, 0, nullptr) == MOSQ_ERR_SUCCESS;
}

} // namespace AlarmSite
