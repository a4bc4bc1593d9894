/*
 * Runs a mosquitto process and the site program for tests, with configuration, credentials and
 * logs together in one temporary folder. Broker writes its files on the first start and keeps the
 * same port afterwards, so a kill followed by another start brings it back at the same address.
 * Site takes its URL, credentials file and log paths from a Broker, which therefore has to be
 * started first and outlive it. What the site did is read back from its call log on disk, while
 * stopping and continuing its process lets a test hold it still.
 */
#pragma once
// A throwaway mosquitto broker for the site tests: its own folder, a free port on loopback, a
// password file with a site, a console and a viewer account, and the ACL of the site protocol
// for the prefix "site1". Also the site program run against it.
#include <csignal>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include "FreePort.h"

namespace SiteTest {

// Empty permissions mean "leave the mode as created". Empty content counts as success, since 0
// bytes written equals a size of 0; Start relies on that to create the password file.
inline bool WriteFile(const QString& strPath, const QByteArray& content, QFile::Permissions permissions = QFile::Permissions())
{
    QFile file(strPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        return false;
    file.close();
    return permissions == QFile::Permissions() || file.setPermissions(permissions);
}

class Broker
{
public:
    // Setting the variable to anything non-empty keeps the folder, with its logs and
    // configuration, after the test.
    Broker() { m_dir.setAutoRemove(qEnvironmentVariableIsEmpty("AH_KEEP_SITE_DIRS")); }
    ~Broker() { Kill(); }

    QString Dir() const { return m_dir.path(); }
    int Port() const { return m_nPort; }
    QString Url(const QString& strPrefix = QStringLiteral("site1")) const
    {
        return QStringLiteral("mqtt://127.0.0.1:%1/%2").arg(m_nPort).arg(strPrefix);
    }

    // Accounts: site/site-secret, console/console-secret, viewer/viewer-secret; panel/panel-secret
    // for panels of the discovery convention under "ha".
    bool Start()
    {
        if (!m_dir.isValid())
            return false;
        // Port 0 marks a broker that was never started. Later calls skip this block and reuse the
        // files and port, so clients holding the old URL can reconnect.
        if (m_nPort == 0) {
            m_nPort = FreeLoopbackPort();
            // Topics not listed for a user are refused. Commands and states run in opposite
            // directions: the console writes site1/host/+/command and the site reads it, while the
            // site writes the state and event topics. In the pattern line %c stands for the client
            // id, so a result is readable under the reader's own id. The viewer section has no
            // write line.
            const QByteArray acl =
                "user site\n"
                "topic write site1/site\ntopic write site1/site/alive\ntopic write site1/registry\n"
                "topic write site1/device/#\ntopic write site1/host/+/state\ntopic write site1/host/+/event\n"
                "topic write site1/result/#\ntopic read site1/host/+/command\n\n"
                "user console\n"
                "topic read site1/site\ntopic read site1/site/alive\ntopic read site1/registry\n"
                "topic read site1/device/#\ntopic read site1/host/+/state\ntopic read site1/host/+/event\n"
                "topic write site1/host/+/command\npattern read site1/result/%c\ntopic readwrite ha/#\n\n"
                "user panel\ntopic readwrite ha/#\n\n"
                "user viewer\n"
                "topic read site1/site\ntopic read site1/site/alive\ntopic read site1/registry\n"
                "topic read site1/device/#\ntopic read site1/host/+/state\ntopic read site1/host/+/event\n";
            const QString strPasswords = m_dir.filePath(QStringLiteral("passwords"));
            // The password file has to exist beforehand, because mosquitto_passwd without -c
            // updates a file instead of creating one.
            if (!WriteFile(m_dir.filePath(QStringLiteral("acl")), acl) || !WriteFile(strPasswords, QByteArray()))
                return false;
            // With -b the password comes from the command line instead of a prompt. Each is the
            // user name plus "-secret", the same rule Credentials() applies by default.
            for (const char* pszUser : {"site", "console", "viewer", "panel"}) {
                if (QProcess::execute(QStringLiteral("mosquitto_passwd"),
                                      {QStringLiteral("-b"), strPasswords, QLatin1String(pszUser),
                                       QStringLiteral("%1-secret").arg(QLatin1String(pszUser))}) != 0)
                    return false;
            }
            // Without persistence a restarted broker has lost its retained messages and sessions,
            // so clients must publish and subscribe again. Logging to stderr sends the output into
            // mosquitto.log through the merged channels below.
            QByteArray conf = QStringLiteral("listener %1 127.0.0.1\nallow_anonymous false\npassword_file %2\n"
                                             "acl_file %3\npersistence false\nset_tcp_nodelay true\nlog_dest stderr\n")
                                  .arg(m_nPort).arg(strPasswords, m_dir.filePath(QStringLiteral("acl"))).toUtf8();
            // The three files come from EnableTls, and the settings after this listener line
            // belong to it alone; the first listener stays plain TCP.
            if (m_bTls) {
                m_nTlsPort = FreeLoopbackPort();
                conf += QStringLiteral("listener %1 127.0.0.1\ncafile %2\ncertfile %3\nkeyfile %4\n")
                            .arg(m_nTlsPort).arg(m_dir.filePath(QStringLiteral("ca.pem")), m_dir.filePath(QStringLiteral("server.pem")),
                                                 m_dir.filePath(QStringLiteral("server.key"))).toUtf8();
            }
            // Run as root, the broker would become another user that cannot read this folder.
            if (geteuid() == 0)
                conf += "user root\n";
            if (!WriteFile(m_dir.filePath(QStringLiteral("mosquitto.conf")), conf))
                return false;
        }
        m_process.setProgram(QStringLiteral("mosquitto"));
        m_process.setArguments({QStringLiteral("-c"), m_dir.filePath(QStringLiteral("mosquitto.conf"))});
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        // Appending keeps the output of earlier runs when the broker is restarted.
        m_process.setStandardOutputFile(m_dir.filePath(QStringLiteral("mosquitto.log")), QIODevice::Append);
        m_process.start();
        if (!m_process.waitForStarted(5000))
            return false;
        // Ready once it accepts connections.
        for (int i = 0; i < 100; ++i) {
            // Each attempt takes a new socket, as one whose connect failed can't be relied on for
            // another. 100 attempts with 20 ms pauses give the broker about two seconds.
            const int fd = socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in address {};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            address.sin_port = htons(static_cast<uint16_t>(m_nPort));
            const bool bUp = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
            close(fd);
            if (bUp)
                return true;
            QThread::msleep(20);
        }
        return false;
    }

    void Kill()
    {
        // Does nothing when the broker isn't running, so the destructor may call it after a test
        // already did. SIGKILL gives the broker no chance to close its connections in an orderly
        // way, as in a crash.
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    // Before Start: a second listener with TLS, its certificate for 127.0.0.1 signed by a CA of
    // its own (ca.pem), and another CA (other-ca.pem) that did not sign it.
    bool EnableTls()
    {
        const QString d = m_dir.path();
        // Runs in the broker's folder, so the relative file names below land there. A program that
        // can't start or takes over 30 seconds counts as failure.
        const auto run = [&](const QStringList& listArgs) {
            QProcess openssl;
            openssl.setWorkingDirectory(d);
            openssl.start(QStringLiteral("openssl"), listArgs);
            return openssl.waitForFinished(30000) && openssl.exitCode() == 0;
        };
        // The order matters: the CA key and certificate must exist before the last step signs
        // server.csr with them, and the first failure ends the chain. -nodes leaves the keys
        // unencrypted, so no passphrase is asked for. The address goes in as a subjectAltName
        // because clients check an IP address against that entry.
        m_bTls = WriteFile(d + QStringLiteral("/san.ext"), "subjectAltName=IP:127.0.0.1\n")
                 && run({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=site test CA",
                         "-keyout", "ca.key", "-out", "ca.pem"})
                 && run({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=other CA",
                         "-keyout", "other-ca.key", "-out", "other-ca.pem"})
                 && run({"req", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=127.0.0.1", "-keyout", "server.key", "-out", "server.csr"})
                 && run({"x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial", "-days", "2",
                         "-extfile", "san.ext", "-out", "server.pem"});
        return m_bTls;
    }
    int TlsPort() const { return m_nTlsPort; }

    // A credentials file of mode 0600 in the broker's folder.
    QString Credentials(const QString& strUser, const QString& strPassword = QString()) const
    {
        // One file per user name: a second call for the same user overwrites the first.
        const QString strPath = m_dir.filePath(strUser + QStringLiteral(".credentials"));
        // Credentials("viewer") yields viewer-secret, which the broker accepts; passing another
        // password gives a file for testing a refused login.
        const QString strSecret = strPassword.isEmpty() ? strUser + QStringLiteral("-secret") : strPassword;
        WriteFile(strPath, QStringLiteral("user=%1\npassword=%2\n").arg(strUser, strSecret).toUtf8(),
                  QFile::ReadOwner | QFile::WriteOwner);
        return strPath;
    }

private:
    bool m_bTls = false;
    // Stays 0 unless EnableTls succeeded before the first Start.
    int m_nTlsPort = 0;
    QTemporaryDir m_dir{QDir::tempPath() + QStringLiteral("/ah-site-XXXXXX")};
    int m_nPort = 0;
    QProcess m_process;
};

// alarmhost-site as a separate process on the broker, with its call log.
class Site
{
public:
    ~Site() { Stop(); }

    bool Start(const Broker& broker, const QStringList& listExtra = QStringList())
    {
        // The log paths depend on the broker's folder alone, so two Site objects on one broker
        // would share them.
        m_strCallLog = broker.Dir() + QStringLiteral("/calls.log");
        m_process.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/alarmhost-site"));
        m_process.setArguments(QStringList{QStringLiteral("--site"), broker.Url(), QStringLiteral("--site-credentials"),
                                           broker.Credentials(QStringLiteral("site")), QStringLiteral("--call-log"), m_strCallLog}
                               + listExtra);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.setStandardOutputFile(broker.Dir() + QStringLiteral("/site.log"), QIODevice::Append);
        m_process.start();
        // True means the process runs, not that it has connected to the broker; tests must wait
        // for that separately.
        return m_process.waitForStarted(5000);
    }
    void Stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        // A stopped process doesn't act on SIGTERM until it is continued. Without this, a paused
        // site would use up the whole five seconds and then be killed.
        Resume();
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    // Returns once every thread of the site has stopped: the signal takes its time to reach
    // threads running on other cores, and a command might still be carried out meanwhile.
    void Pause()
    {
        // The site must be running: processId() is 0 otherwise, and kill() with pid 0 signals the
        // caller's own process group.
        const qint64 llPid = m_process.processId();
        kill(static_cast<pid_t>(llPid), SIGSTOP);
        // At most 200 rounds with 5 ms pauses, about one second; after that it returns whatever
        // the threads' state.
        for (int i = 0; i < 200; ++i) {
            bool bAll = true;
            const QDir tasks(QStringLiteral("/proc/%1/task").arg(llPid));
            for (const QString& strTask : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
                QFile stat(tasks.filePath(strTask) + QStringLiteral("/stat"));
                // A thread may end between the listing and the open; it no longer counts.
                if (!stat.open(QIODevice::ReadOnly))
                    continue;
                const QByteArray line = stat.readAll();
                // The thread name stands in parentheses and may itself contain spaces or ')', so
                // the state is found from the last one. In "412 (x) T 1" that is index 6, and the
                // state is at index 8. T is stopped by a signal, t by a tracer.
                const int nEnd = line.lastIndexOf(')');
                bAll = bAll && nEnd > 0 && line.size() > nEnd + 2 && (line.at(nEnd + 2) == 'T' || line.at(nEnd + 2) == 't');
            }
            if (bAll)
                return;
            QThread::msleep(5);
        }
    }
    void Resume() { kill(static_cast<pid_t>(m_process.processId()), SIGCONT); }

    QStringList CallLog() const
    {
        // Read afresh on each call, so a test can poll it. A log that doesn't exist yet gives an
        // empty list, just like one without calls.
        QFile file(m_strCallLog);
        if (!file.open(QIODevice::ReadOnly))
            return QStringList();
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // Lines of the call log that contain every one of the words.
    int Count(const QStringList& listWords) const
    {
        // Words match as case-sensitive substrings in any order, so "3" also matches a line with
        // "13". An empty word list counts all lines.
        int n = 0;
        for (const QString& strLine : CallLog()) {
            bool bAll = true;
            for (const QString& strWord : listWords)
                bAll = bAll && strLine.contains(strWord);
            n += bAll ? 1 : 0;
        }
        return n;
    }

private:
    QProcess m_process;
    QString m_strCallLog;
};

} // namespace SiteTest
