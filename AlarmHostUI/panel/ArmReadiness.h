#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include "host/DeviceFuncLogical.h"
#include "host/KelvoLogic.h"

class QWidget;

namespace AlarmHostUI {

// Which zones keep a subsystem or a host from arming whole, asked before a plain arm, and which
// were left out after one. The device tells no open or faulty zone apart: a zone is not ready
// while it is in alarm (by its state or the alarm register) and neither bypassed nor isolated.
class ArmReadiness
{
    Q_DECLARE_TR_FUNCTIONS(AlarmHostUI::ArmReadiness)
public:
    struct Zone
    {
        std::string strCode;
        QString strName;   // as shown; the number when the registry has no name
    };
    enum Answer_e
    {
        ANSWER_CANCEL,
        ANSWER_ARM,             // nothing was in the way
        ANSWER_BYPASS_AND_ARM
    };

    ArmReadiness(DeviceFuncLogical::IAlarmHostFunction* pAlarmHost, KelvoLogic::IDeviceManager* pDeviceManager);

    static bool IsNotReady(int nState, bool bInAlarmRegister);

    // Zones of subsystem nSubSystem (of the whole host for nSubSystem < 0) that are not ready,
    // in the device's order.
    std::vector<Zone> NotReady(int64_t llHost, int nSubSystem) const;
    // Zones of the subsystem that the device reports unarmed.
    std::vector<Zone> NotArmed(int64_t llHost, int nSubSystem) const;

    // When zones are not ready the operator is shown them and chooses "Bypass and arm" or
    // "Cancel"; with none in the way nothing is asked. strTarget names what is armed.
    static Answer_e Ask(QWidget* pParent, const QString& strTarget, const std::vector<Zone>& vecNotReady);
    // The bypass of each zone, sent before the arm that follows it.
    void Bypass(const std::vector<Zone>& vecZones) const;

    static QStringList NamesOf(const std::vector<Zone>& vecZones);

private:
    std::vector<std::string> ZoneCodes(int64_t llHost, int nSubSystem) const;
    std::vector<Zone> Named(int64_t llHost, std::vector<std::string>&& vecCodes) const;

    DeviceFuncLogical::IAlarmHostFunction* m_pAlarmHost;
    KelvoLogic::IDeviceManager* m_pDeviceManager;
};

} // namespace AlarmHostUI
