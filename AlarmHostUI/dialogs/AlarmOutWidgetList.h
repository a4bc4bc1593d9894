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
    // Builds the tiles once, one for each of the host's outputs by its own index (as the
    // registry lists them, else 0 to nCount - 1), at most nCount; each shows its output's
    // state as read now.
    void SetChannels(int nCount, int64_t llDeviceId);
    int QueryAlarmOut(int64_t llDeviceId, int nChannel);
    // False when the device refused any of the switches.
    bool SelectAll(int nCheckState);
    QList<AlarmOutChannelCtrl*> GetChannels();
    // The number of tiles SetChannels made.
    int GetCount() const { return m_nCount; }

signals:
    void signalSelectedChanged();

private:
    // The output's record as the device gives it; false when it cannot be read.
    bool ReadAlarmOut(int64_t llDeviceId, int nChannel, KelvoLogic::AlarmOutInfo& info);
    QList<int> OutputIndexes(int nCount, int64_t llDeviceId) const;

    Ui::AlarmOutWidgetList* m_pUi;
    int m_nCount = 0;
    QList<AlarmOutChannelCtrl*> m_listChannels;
    KelvoLogic::IDeviceManager* m_pDeviceManager = nullptr;
    DeviceFuncLogical::IAlarmHostFunction* m_pAlarmHost = nullptr;
    DeviceFuncLogical::IDeviceFunctionManager* m_pDeviceFunction = nullptr;
};

} // namespace AlarmHostUI
