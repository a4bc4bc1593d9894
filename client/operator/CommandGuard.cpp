/*
 * Applies one yes-or-no right, fixed at construction, to commands and reports both refusals and
 * switched outputs in two ways: a notification for people to read and a Qt signal with the raw
 * values. The texts name the host through the registry, which may be null.
 */
#include "CommandGuard.h"
#include "LmGUI/LmMessageNotify.h"
#include "host/KelvoLogic.h"

namespace AlarmHostClient {

CommandGuard::CommandGuard(const OperatorIdentity& identity, bool bMayCommand, KelvoLogic::IDeviceManager* pRegistry,
                           QObject* pParent)
    : QObject(pParent), m_identity(identity), m_bMayCommand(bMayCommand), m_pRegistry(pRegistry)
{
}

QString CommandGuard::HostName(int64_t llHost) const
{
    KelvoLogic::DeviceInfo info;
    // A null registry, a negative result and an empty name all end in the number below, so a text
    // still tells which host is meant.
    if (m_pRegistry && m_pRegistry->GetDeviceInfo(llHost, info) >= 0 && !info.strName.empty())
        return QString::fromStdString(info.strName);
    return QString::number(llHost);
}

bool CommandGuard::Allows(int64_t llHost, const QString& strCommand)
{
    if (m_bMayCommand)
        return true;
    LmSingleton<LmMessageNotify>::Instance()->AddTextNotification(
        tr("%1: %2 refused: operator %3 may only view and acknowledge alarms")
            .arg(HostName(llHost), strCommand, m_identity.Name()));
    emit signalCommandRefused(m_identity.Name(), strCommand, llHost);
    return false;
}

void CommandGuard::OutputSwitched(int64_t llHost, int nIndex, const QString& strOutputName, bool bOn)
{
    // People count outputs from 1: index 0 with the name " Siren " reads "1 (Siren)", and without
    // a name "1". The signal below keeps the index counted from 0.
    QString strOutput = QString::number(nIndex + 1);
    if (!strOutputName.trimmed().isEmpty())
        strOutput += QStringLiteral(" (%1)").arg(strOutputName.trimmed());
    const QString strText = bOn ? tr("%1: alarm output %2 switched on by %3")
                                : tr("%1: alarm output %2 switched off by %3");
    LmSingleton<LmMessageNotify>::Instance()->AddTextNotification(strText.arg(HostName(llHost), strOutput, m_identity.Name()));
    emit signalOutputSwitched(m_identity.Name(), llHost, nIndex, bOn);
}

} // namespace AlarmHostClient
