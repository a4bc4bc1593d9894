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
    // Switching every output at once is asked first, naming the host, while bConfirm holds.
    void SetConfirmAll(bool bConfirm, const QString& strHostName);

signals:
    // The array is valid only while the signal is being delivered.
    void signalAlarmOutChannel(int* pStates, int nCount);

protected:
    // Tab and Backtab go round "All" and the tiles; a menu would take them to its next entry.
    bool focusNextPrevChild(bool bNext) override;

protected slots:
    void OnCheckedChange(bool bChecked);
    void OnCloseBtmClicked();
    void OnSelectedNumberChange();

private:
    Ui::AlarmOutCtrl* m_pUi;
    DeviceFuncLogical::IAlarmHostFunction* m_pAlarmHost = nullptr;
    bool m_bConfirmAll = false;
    QString m_strHostName;
};

} // namespace AlarmHostUI
