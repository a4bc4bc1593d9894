#pragma once
#include <cstdint>
#include <QWidget>
#include "host/DeviceFuncLogical.h"
#include "host/KelvoLogic.h"

class QFocusEvent;
class QKeyEvent;
class QMouseEvent;

namespace Ui {
class AlarmOutChannelCtrl;
}

namespace AlarmHostUI {

// One numbered tile of an alarm output; blue while the output is on. A left click switches
// the output at once, and so do Space and Enter when the tile has the focus (Tab and the arrow
// keys move between tiles). Its tool tip and accessible description say on or off in words.
class AlarmOutChannelCtrl : public QWidget
{
    Q_OBJECT
public:
    static constexpr int PLAIN_SIZE = 24;     // a tile with its number only
    static constexpr int NAMED_WIDTH = 112;   // a tile with number and name

    explicit AlarmOutChannelCtrl(QWidget* parent = nullptr);
    ~AlarmOutChannelCtrl() override;

    void Init(KelvoLogic::IDeviceManager* pDeviceManager,
              DeviceFuncLogical::IDeviceFunctionManager* pDeviceFunction);
    void SetChannel(int nIndex);
    // The device's name for the output: the tile shows number and name, elided to fit, and
    // the whole in its tool tip. An empty name leaves the number alone.
    void SetOutputName(const QString& strName);
    void SetDeviceId(const int64_t& llDeviceId);
    void SetSelected(bool bSelected);
    bool IsSelected();
    // Switches the output and shows what the device did; a refusal is told in a notification
    // that names the output. True when the device switched it.
    bool SwitchAlarmOut(bool bOn);

signals:
    void signalChannlSelected();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void ShowRefusal(bool bOn, const std::string& strName);
    // Tool tip, accessible name and description after the number, name or state changed.
    void Describe();

    Ui::AlarmOutChannelCtrl* m_pUi;
    bool m_bSelected = false;
    int m_nChannel = 0;
    QString m_strName;
    int64_t m_llDeviceId = 0;
    KelvoLogic::IDeviceManager* m_pDeviceManager = nullptr;
    DeviceFuncLogical::IDeviceFunctionManager* m_pDeviceFunction = nullptr;
    DeviceFuncLogical::IAlarmHostFunction* m_pAlarmHost = nullptr;
};

} // namespace AlarmHostUI
