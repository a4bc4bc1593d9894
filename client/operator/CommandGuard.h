#pragma once
#include <cstdint>
#include <QObject>
#include <QString>
#include "OperatorIdentity.h"

namespace KelvoLogic { class IDeviceManager; }

namespace AlarmHostClient {

// Decides, for the services the client hands its pages, whether this console's operator may
// send a command, and says so when not: a notification in the operator's words (the journal
// keeps it like every other) and a signal for whoever records refusals. GUI thread.
class CommandGuard : public QObject
{
    Q_OBJECT
public:
    CommandGuard(const OperatorIdentity& identity, bool bMayCommand, KelvoLogic::IDeviceManager* pRegistry,
                 QObject* pParent = nullptr);

    const OperatorIdentity& Identity() const { return m_identity; }
    bool MayCommand() const { return m_bMayCommand; }

    // True when the command may go to the device. Otherwise it is refused in words, naming
    // the host, the command and the operator.
    bool Allows(int64_t llHost, const QString& strCommand);
    // A switch the device took, told with the operator's name.
    void OutputSwitched(int64_t llHost, int nIndex, const QString& strOutputName, bool bOn);

    // The host's name in the registry, else its id.
    QString HostName(int64_t llHost) const;

signals:
    void signalCommandRefused(const QString& strOperator, const QString& strCommand, qint64 llHost);
    void signalOutputSwitched(const QString& strOperator, qint64 llHost, int nIndex, bool bOn);

private:
    OperatorIdentity m_identity;
    bool m_bMayCommand;
    KelvoLogic::IDeviceManager* m_pRegistry;
};

} // namespace AlarmHostClient
