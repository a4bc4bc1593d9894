/*
 * Builds one tile for each alarm output of a host and switches them together. SetChannels asks
 * OutputIndexes which outputs exist, reads each one's record for its name and state, and hands the
 * tile to the layout. Later clicks are handled by the tiles themselves and only passed on as
 * signalSelectedChanged. Init must run first, because SetChannels returns at once without a device
 * manager.
 */
#include "dialogs/AlarmOutWidgetList.h"
#include <set>
#include "dialogs/AlarmOutChannelCtrl.h"
#include "link/ShownName.h"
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

// Tiles are only ever added to the grid and to m_listChannels, so a second call would put a second
// set behind the first.
void AlarmOutWidgetList::SetChannels(int nCount, int64_t llDeviceId)
{
    if (!m_pDeviceManager)
        return;
    QLayout* pLayout = m_pUi->wgtAlarmList->layout();
    const QList<int> listIndexes = OutputIndexes(nCount, llDeviceId);
    for (const int nIndex : listIndexes) {
        AlarmOutChannelCtrl* pTile = new AlarmOutChannelCtrl(nullptr);
        pTile->Init(m_pDeviceManager, m_pDeviceFunction);
        // The channel must be set before SetOutputName, which builds its text from it.
        pTile->SetChannel(nIndex);
        pTile->SetDeviceId(llDeviceId);
        KelvoLogic::AlarmOutInfo info;
        // An output that cannot be read still gets its tile, with the number alone and shown as
        // off.
        if (ReadAlarmOut(llDeviceId, nIndex, info)) {
            pTile->SetOutputName(ShownName::FromUtf8(info.strName));
            if (info.nState == 1)
                pTile->SetSelected(true);
        }
        // The layout reparents the tile to wgtAlarmList, which then owns it.
        pLayout->addWidget(pTile);
        connect(pTile, SIGNAL(signalChannlSelected()), this, SIGNAL(signalSelectedChanged()));
        m_listChannels.append(pTile);
    }
    // Places the tiles now, in the rectangle the grid has at this moment, without waiting for the
    // event loop.
    pLayout->setGeometry(m_pUi->wgtAlarmList->geometry());
    // Can be less than nCount when the registry lists fewer outputs; the "All" box compares its
    // lit tiles with this number.
    m_nCount = listIndexes.size();
}

QList<int> AlarmOutWidgetList::OutputIndexes(int nCount, int64_t llDeviceId) const
{
    // Outputs need not be numbered from 0 without gaps: a tile by position could drive an
    // output the host does not have, and leave one of its outputs out of reach.
    std::set<int> setIndexes;
    KelvoLogic::DeviceInfo info;
    if (m_pDeviceManager->GetDeviceInfo(llDeviceId, info) == 0) {
        // The map's key is what the registry looks a channel up by; nChannelNo is the number the
        // tile uses.
        for (const auto& channel : info.mapChannels) {
            KelvoLogic::ChannelInfo ch;
            if (m_pDeviceManager->GetChannelInfo(channel.first, ch) == 0
                && ch.nChannelType == KelvoLogic::CHANNEL_ALARM_OUT && ch.nChannelNo >= 0)
                setIndexes.insert(ch.nChannelNo);
        }
    }
    QList<int> listIndexes;
    // The set sorts and drops duplicates: outputs 4, 0, 2 and 2 with nCount 2 give 0 and 2.
    for (auto it = setIndexes.begin(); it != setIndexes.end() && listIndexes.size() < nCount; ++it)
        listIndexes.append(*it);
    // Tests the set, not the list: an nCount of 0 with registered outputs means no tiles, not a
    // fallback. With nothing registered, nCount 3 gives 0, 1 and 2.
    if (setIndexes.empty()) {
        for (int i = 0; i < nCount; ++i)
            listIndexes.append(i);
    }
    return listIndexes;
}

// A failed read gives 0, which the caller cannot tell from an output that is off.
int AlarmOutWidgetList::QueryAlarmOut(int64_t llDeviceId, int nChannel)
{
    KelvoLogic::AlarmOutInfo info;
    return ReadAlarmOut(llDeviceId, nChannel, info) ? info.nState : 0;
}

bool AlarmOutWidgetList::ReadAlarmOut(int64_t llDeviceId, int nChannel, KelvoLogic::AlarmOutInfo& info)
{
    if (!m_pAlarmHost || !m_pDeviceManager)
        return false;
    // The record carries the question as well as the answer: the channel must be in it before the
    // call.
    info.nChannel = nChannel;
    return m_pDeviceManager->GetAlarmOutInfo(llDeviceId, &info) >= 0;
}

bool AlarmOutWidgetList::SelectAll(int nCheckState)
{
    const bool bOn = (nCheckState == Qt::Checked);
    bool bAllDone = true;
    // The call stands left of && so that it runs for every tile; the other way round, the first
    // refusal would keep the remaining outputs from being switched.
    for (AlarmOutChannelCtrl* pTile : qAsConst(m_listChannels))
        bAllDone = pTile->SwitchAlarmOut(bOn) && bAllDone;
    return bAllDone;
}

// The list is a copy, but the tiles in it still belong to the grid and must not be deleted by the
// caller.
QList<AlarmOutChannelCtrl*> AlarmOutWidgetList::GetChannels()
{
    return m_listChannels;
}

} // namespace AlarmHostUI
