#include "AlarmOutWidgetList.h"
#include "AlarmOutChannelCtrl.h"
#include "tiles/QSelfAdaptingLayout.h"
#include "ui_AlarmOutWidgetList.h"

namespace AlarmHostUI {

AlarmOutWidgetList::AlarmOutWidgetList(QWidget* parent)
    : QWidget(parent)
    , m_pUi(new Ui::AlarmOutWidgetList)
{
    m_pUi->setupUi(this);
    QSelfAdaptingLayout* pLayout = new QSelfAdaptingLayout(0, 10, 10);
    pLayout->setContentsMargins(16, 13, 16, 13);
    m_pUi->wgtAlarmList->setLayout(pLayout);
    m_pUi->wgtAlarmList->setStyleSheet(QStringLiteral("background:rgb(42,46,51)"));
}

AlarmOutWidgetList::~AlarmOutWidgetList()
{
    delete m_pUi;
}

void AlarmOutWidgetList::Init(KelvoLogic::IDeviceManager* pDeviceManager,
                              DeviceFuncLogical::IDeviceFunctionManager* pDeviceFunction)
{
    if (!pDeviceManager || !pDeviceFunction)
        return;
    m_pDeviceManager = pDeviceManager;
    m_pDeviceFunction = pDeviceFunction;
    m_pAlarmHost = pDeviceFunction->GetAlarmHostFunction();
}

void AlarmOutWidgetList::SetChannels(int nCount, int64_t llDeviceId)
{
    if (!m_pDeviceManager)
        return;
    QLayout* pLayout = m_pUi->wgtAlarmList->layout();
    for (int i = 0; i < nCount; ++i) {
        AlarmOutChannelCtrl* pTile = new AlarmOutChannelCtrl(nullptr);
        pTile->Init(m_pDeviceManager, m_pDeviceFunction);
        pTile->SetChannel(i);
        pTile->SetDeviceId(llDeviceId);
        if (QueryAlarmOut(llDeviceId, i) == 1)
            pTile->SetSelected(true);
        // The layout reparents the tile to wgtAlarmList, which then owns it.
        pLayout->addWidget(pTile);
        connect(pTile, SIGNAL(signalChannlSelected()), this, SIGNAL(signalSelectedChanged()));
        m_listChannels.append(pTile);
    }
    pLayout->setGeometry(m_pUi->wgtAlarmList->geometry());
    m_nCount = nCount;
}

int AlarmOutWidgetList::QueryAlarmOut(int64_t llDeviceId, int nChannel)
{
    if (!m_pAlarmHost || !m_pDeviceManager)
        return 0;
    KelvoLogic::AlarmOutInfo info;
    info.nChannel = nChannel;
    if (m_pDeviceManager->GetAlarmOutInfo(llDeviceId, &info) < 0)
        return 0;
    return info.nState;
}

void AlarmOutWidgetList::SelectAll(int nCheckState)
{
    const bool bOn = (nCheckState == Qt::Checked);
    for (AlarmOutChannelCtrl* pTile : qAsConst(m_listChannels)) {
        pTile->SetSelected(bOn);
        pTile->SwitchAlarmOut(bOn);
    }
}

QList<AlarmOutChannelCtrl*> AlarmOutWidgetList::GetChannels()
{
    return m_listChannels;
}

} // namespace AlarmHostUI
