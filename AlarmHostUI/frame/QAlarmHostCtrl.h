#pragma once
#include <QWidget>

namespace Ui { class QAlarmHostCtrl; }
namespace KelvoLogic { class IDeviceManager; }
namespace DeviceFuncLogical { class IDeviceFunctionManager; }

namespace AlarmHostUI {

// The page's top-level widget: holds the alarm-host panel, carries the skin's style sheet and
// answers the host's request for a recovery record.
class QAlarmHostCtrl : public QWidget
{
    Q_OBJECT
public:
    explicit QAlarmHostCtrl(QWidget* pParent = nullptr);
    ~QAlarmHostCtrl() override;

    // -1 when a service is missing, leaving the panel untouched; 0 once the panel is set up.
    int Init(KelvoLogic::IDeviceManager* pDeviceManager, void* pAuxiliaryManager,
             DeviceFuncLogical::IDeviceFunctionManager* pDeviceFunction);

protected:
    void customEvent(QEvent* pEvent) override;

private:
    ::Ui::QAlarmHostCtrl* m_pUi;
    int m_nInitialPage;
};

} // namespace AlarmHostUI
