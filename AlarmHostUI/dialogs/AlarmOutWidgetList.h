#pragma once
#include <cstdint>
#include <QList>
#include <QWidget>
#include "host/DeviceFuncLogical.h"
#include "host/KelvoLogic.h"

namespace Ui {
class AlarmOutWidgetList;
}

namespace AlarmHostUI {

class AlarmOutChannelCtrl;

// The scrollable grid of a host's alarm-output tiles, in channel order.
class AlarmOutWidgetList : public QWidget
{
    Q_OBJECT
public:
    explicit AlarmOutWidgetList(QWidget* parent = nullptr);
    ~AlarmOutWidgetList() override;

    void Init(KelvoLogic::IDeviceManager* pDeviceManager,
              DeviceFuncLogical::IDeviceFunctionManager* pDeviceFunction);
    // Builds the tiles once; each shows its output's state as read now.
    void SetChannels(int nCount, int64_t llDeviceId);
    int QueryAlarmOut(int64_t llDeviceId, int nChannel);
    void SelectAll(int nCheckState);
    QList<AlarmOutChannelCtrl*> GetChannels();
    // The count given to SetChannels.
    int GetCount() const { return m_nCount; }

signals:
    void signalSelectedChanged();

private:
    Ui::AlarmOutWidgetList* m_pUi;
    int m_nCount = 0;
    QList<AlarmOutChannelCtrl*> m_listChannels;
    KelvoLogic::IDeviceManager* m_pDeviceManager = nullptr;
    DeviceFuncLogical::IAlarmHostFunction* m_pAlarmHost = nullptr;
    DeviceFuncLogical::IDeviceFunctionManager* m_pDeviceFunction = nullptr;
};

} // namespace AlarmHostUI
