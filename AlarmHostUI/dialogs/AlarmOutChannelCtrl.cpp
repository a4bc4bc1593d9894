#include "AlarmOutChannelCtrl.h"
#include <QMouseEvent>
#include "ui_AlarmOutChannelCtrl.h"

namespace AlarmHostUI {

namespace {
const char* const kStyleOff = "background:rgb(22,23,27)";
const char* const kStyleOn = "background:rgb(0,168,255)";
} // namespace

AlarmOutChannelCtrl::AlarmOutChannelCtrl(QWidget* parent)
    : QWidget(parent)
    , m_pUi(new Ui::AlarmOutChannelCtrl)
{
    m_pUi->setupUi(this);
    m_pUi->m_labelName->setStyleSheet(QString::fromLatin1(kStyleOff));
    setMaximumSize(24, 24);
}

AlarmOutChannelCtrl::~AlarmOutChannelCtrl()
{
    delete m_pUi;
}

void AlarmOutChannelCtrl::Init(KelvoLogic::IDeviceManager* pDeviceManager,
                               DeviceFuncLogical::IDeviceFunctionManager* pDeviceFunction)
{
    if (!pDeviceManager || !pDeviceFunction)
        return;
    m_pDeviceManager = pDeviceManager;
    m_pDeviceFunction = pDeviceFunction;
    m_pAlarmHost = pDeviceFunction->GetAlarmHostFunction();
}

void AlarmOutChannelCtrl::SetChannel(int nIndex)
{
    m_pUi->m_labelName->setText(QString::number(nIndex + 1));
    m_nChannel = nIndex;
}

void AlarmOutChannelCtrl::SetDeviceId(const int64_t& llDeviceId)
{
    m_llDeviceId = llDeviceId;
}

void AlarmOutChannelCtrl::SetSelected(bool bSelected)
{
    m_bSelected = bSelected;
    m_pUi->m_labelName->setStyleSheet(QString::fromLatin1(bSelected ? kStyleOn : kStyleOff));
}

bool AlarmOutChannelCtrl::IsSelected()
{
    return m_bSelected;
}

void AlarmOutChannelCtrl::SwitchAlarmOut(bool bOn)
{
    // The alarm-host service only tells that the host's services are there.
    if (!m_pAlarmHost || !m_pDeviceManager)
        return;
    KelvoLogic::AlarmOutInfo info;
    info.nChannel = m_nChannel;
    if (m_pDeviceManager->GetAlarmOutInfo(m_llDeviceId, &info) < 0)
        return;
    info.nState = bOn ? 1 : 0;
    m_pDeviceManager->SetAlarmOutInfo(m_llDeviceId, &info);
}

void AlarmOutChannelCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    SetSelected(!m_bSelected);
    SwitchAlarmOut(m_bSelected);
    emit signalChannlSelected();
}

} // namespace AlarmHostUI
