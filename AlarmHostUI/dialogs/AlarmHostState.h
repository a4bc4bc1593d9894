#pragma once
#include <cstdint>
#include <string>
#include "LmGUI/LmDialog.h"
#include "host/DeviceFuncLogical.h"
#include "host/KelvoLogic.h"

namespace Ui {
class AlarmHostState;
}

namespace AlarmHostUI {

// What the panel hands to the status dialog: the service's status record plus the name and
// channel counts that the device registry knows.
struct HostStateInfo
{
    std::string strName;                       // UTF-8; empty when the registry read fails
    int nDefenceNum = 0;                       // zone channels
    int nVideoNum = 0;                         // video channels
    int nAlarmOutNum = 0;                      // alarm outputs
    DeviceFuncLogical::HostInfo stHostInfo;
};

// Modal dialog showing one alarm host's status; "Refresh" asks the service again.
class AlarmHostState : public LmGUI::LmCustomDialog
{
    Q_OBJECT
public:
    AlarmHostState(int nModelClass, QWidget* parent);
    ~AlarmHostState() override;

    void Init(KelvoLogic::IDeviceManager* pDeviceManager,
              DeviceFuncLogical::IDeviceFunctionManager* pDeviceFunction);
    void SetHostInfo(const HostStateInfo& info);
    // The device refused the status, or it could not be read: said above the rows, which keep
    // what they showed. The next status that arrives takes the words away.
    void SetHostInfoUnread();

protected slots:
    void OnSettingClicked();
    void OnBtnRefresh();
    void OnBtnCancel();
    void OnBtnConfirm();
    void OnAlarmOutChannel(int* pStates, int nCount);

private:
    Ui::AlarmHostState* m_pUi;
    int64_t m_llDeviceId = 0;
    KelvoLogic::IDeviceManager* m_pDeviceManager = nullptr;
    DeviceFuncLogical::IAlarmHostFunction* m_pAlarmHost = nullptr;
};

} // namespace AlarmHostUI
