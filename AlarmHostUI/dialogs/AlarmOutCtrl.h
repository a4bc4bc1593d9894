#pragma once
#include <cstdint>
#include <QWidget>
#include "host/DeviceFuncLogical.h"
#include "host/KelvoLogic.h"

namespace Ui {
class AlarmOutCtrl;
}

namespace AlarmHostUI {

// A host's alarm outputs: an "All" check box above the grid of output tiles.
class AlarmOutCtrl : public QWidget
{
    Q_OBJECT
public:
    AlarmOutCtrl();
    ~AlarmOutCtrl() override;

    void Init(KelvoLogic::IDeviceManager* pDeviceManager,
              DeviceFuncLogical::IDeviceFunctionManager* pDeviceFunction);
    void Setup(int nCount, int64_t llDeviceId);

signals:
    // The array is valid only while the signal is being delivered.
    void signalAlarmOutChannel(int* pStates, int nCount);

protected slots:
    void OnCheckedChange(bool bChecked);
    void OnCloseBtmClicked();
    void OnSelectedNumberChange();

private:
    Ui::AlarmOutCtrl* m_pUi;
    DeviceFuncLogical::IAlarmHostFunction* m_pAlarmHost = nullptr;
};

} // namespace AlarmHostUI
