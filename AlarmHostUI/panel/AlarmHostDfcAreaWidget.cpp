#include "panel/AlarmHostDfcAreaWidget.h"
#include "frame/PageDataFolder.h"
#include <algorithm>
#include <vector>
#include <boost/shared_ptr.hpp>
#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QShortcut>
#include <QStandardItem>
#include <QSplitter>
#include <QThread>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include "ui_AlarmHostDfcAreaWidget.h"
#include "KelvoComponent/CCurrentState.h"
#include "KelvoComponent/GroupTreeCtrl.h"
#include "LmGUI/LmMenu.h"
#include "LmGUI/LmMessageBox.h"
#include "LmGUI/LmMessageNotify.h"
#include "LmGUI/LmSingleton.h"
#include "LmGUI/LmWaitDialog.h"
#include "UICommonMdl/CommonFun.h"
#include "dialogs/AlarmHostState.h"
#include "dialogs/AlarmOutCtrl.h"
#include "dialogs/CActionWidget.h"
#include "alarms/CAlarmEventTackle.h"
#include "results/CPromtMessage.h"
#include "link/AlarmHostCodes.h"
#include "link/ResourceCode.h"
#include "link/ShownName.h"
#include "link/ZoneNumberMap.h"
#include "icons/AlarmHostIconManager.h"
#include "tiles/DfcAreaListWidget.h"
#include "tiles/DfcAreaWidget.h"
#include "tiles/HostMenu.h"
#include "tiles/ZoneStateFacts.h"
#include "tiles/ZoneTileGrid.h"
#include "tree/TreeKeyFilter.h"
#include "panel/AlarmNotices.h"
#include "panel/DeviceEventQueue.h"
#include "tiles/SystemAreaListWidget.h"
#include "tiles/SystemAreaWidget.h"
#include "panel/ArmReadiness.h"
#include "panel/CommandConfirmation.h"
#include "panel/PanelCommand.h"
#include "panel/ZoneFilterBar.h"
#include "tree/AlarmHostTreeModel.h"
#include "tree/CAlarmHostTreeManage.h"

namespace AlarmHostUI {

namespace {
// How often the zone count in the filter row is brought up to date.
const int ZONE_COUNT_MS = 300;

const int FORCE_ARM_CLASS = 3;    // host model classes from this one up can force-arm
const int LEFT_BUTTON = 1;
// Floors that do not follow the panel's size, so that the window can always shrink back: room
// for one row of tiles in each list.
const int LIST_FLOOR = 120;
const int TREE_WIDTH = 200;          // the tree's width until the operator changes it
const int TREE_WIDTH_SAVE_MS = 400;  // a drag is told once it rests
const int DEFENCE_FLOOR = 100;
const int AREA_FLOOR = 160;

const char* const FOLDED_STYLE = "background-image:url(./Skin/theme1/DevCfg/RightButton.png);";
const char* const OPEN_STYLE = "background-image:url(./Skin/theme1/DevCfg/DownButton.png);";

QString FoldStyle(bool bFolded)
{
    return PageDataFolder::RebaseStyleSheet(QLatin1String(bFolded ? FOLDED_STYLE : OPEN_STYLE));
}

QIcon ButtonIcon(int nIcon)
{
    // The top-left 18 x 18 of the picture; a picture for a denser screen has more pixels in it.
    const QPixmap pixmap = AlarmHostIconManager::GetPixmap(nIcon);
    const int nSide = qRound(18 * pixmap.devicePixelRatio());
    return QIcon(pixmap.copy(0, 0, nSide, nSide));
}

} // namespace

AlarmHostDfcAreaWidget::AlarmHostDfcAreaWidget(QWidget* pParent)
    : QWidget(pParent)
    , m_pUi(new Ui::AlarmHostDfcAreaWidget)
    , m_pTreeModel(nullptr)
    , m_pTreeCtrl(nullptr)
    , m_pDeviceManager(nullptr)
    , m_pDeviceFunction(nullptr)
    , m_pAlarmHost(nullptr)
    , m_nCurHostId(0)
    , m_nCurSubSystem(0)
    , m_bWaitOver(false)
    , m_nSubSystemFilter(0)
    , m_pHostStateDlg(nullptr)
    , m_pTreeManage(nullptr)
    , m_pPromtMessage(nullptr)
    , m_pCurrentState(nullptr)
    , m_llHostStateHost(0)
    , m_bClosing(false)
    , m_pNotices(nullptr)
    , m_llWaitHost(0)
    , m_pTreeWidthTimer(nullptr)
    , m_bConfirmSiteCommands(true)
    , m_pNoHostHint(nullptr)
    , m_pEvents(nullptr)
{
    m_pEvents = new DeviceEventQueue([this](const IAlarmHostObserver::Param& param) { DispatchEvent(param); }, this);
    // The names serve a burst while its events are still queued.
    m_pNotices = new AlarmNotices([this]() { return m_pEvents->PendingCount() > 0; }, this);
    m_pUi->setupUi(this);

    m_pUi->btnDFCForce->hide();
    m_pUi->btnSystemForce->hide();
    m_pUi->WgtSystemArea->hide();

    AlarmHostIconManager::LoadIcons();

    SetUpCommandButtons();
    ConnectRecordSignals();

    UICommonMdl::CommonFun::SetStyleSheet(this, QStringLiteral("AlarmHostUI"), QStringLiteral("AlarmHost"),
                                          QStringLiteral("AlarmHostUI"));

    m_pUi->cmbSystem->addItem(tr("All"));
    m_pUi->cmbSystem->addItem(tr("UnActivate"));
    m_pUi->cmbSystem->addItem(tr("Activate"));
    connect(m_pUi->cmbSystem, SIGNAL(currentIndexChanged(int)), this, SLOT(OnItemIndexChanged(int)));

    m_pUi->label->hide();
    m_pUi->cmbSystem->hide();
    m_pUi->btnSystemActivate->hide();
    m_pUi->btnSystemUnActivate->hide();
    connect(m_pUi->pBtnHideDefence, SIGNAL(clicked()), this, SLOT(OnHideDefenceWidget()));
    connect(m_pUi->pBntHideSystemList, SIGNAL(clicked()), this, SLOT(OnHideSubSystemsWidget()));
    m_pUi->pBtnHideDefence->setText(QString());
    DescribeFoldButtons();
    m_pUi->SpaceWidget->setStyleSheet(QStringLiteral("background-color:#2a2e33"));
    // The handle above it is part of the separator: together they keep its old height.
    m_pUi->SpaceWidget->setFixedHeight(std::max(0, m_pUi->SpaceWidget->maximumHeight() - m_pUi->splitterZones->handleWidth()));

    m_pPromtMessage = new CPromtMessage(this);
    m_pCurrentState = KelvoComponent::CCurrentState::Instance();

    // Until a host is chosen: a hint where its zones will be, and no command to click.
    m_pNoHostHint = new QLabel(tr("Choose an alarm host in the device tree on the left to see and command its zones and subsystems."), this);
    m_pNoHostHint->setObjectName(QStringLiteral("labelNoHost"));
    m_pNoHostHint->setWordWrap(true);
    m_pNoHostHint->setAlignment(Qt::AlignCenter);
    m_pUi->verticalLayout_3->insertWidget(0, m_pNoHostHint);
    SetOperateEnabled(false);

    // The zone pane takes what the window gains; the subsystems keep what the operator gave
    // them with the handle between the two.
    // The zone list's hint is every tile it holds; the column's room decides instead, above the
    // panes' floors (ArrangePanes).
    m_pUi->splitterZones->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    m_pUi->splitterZones->setStretchFactor(0, 1);
    m_pUi->splitterZones->setStretchFactor(1, 0);
    m_pZonePaneTimer = new QTimer(this);
    m_pZonePaneTimer->setSingleShot(true);
    m_pZonePaneTimer->setInterval(TREE_WIDTH_SAVE_MS);
    connect(m_pZonePaneTimer, SIGNAL(timeout()), this, SLOT(OnZonePaneHeightSettled()));
    connect(m_pUi->splitterZones, SIGNAL(splitterMoved(int, int)), this, SLOT(OnZoneSplitterMoved(int, int)));
    ArrangePanes();

    // The tree keeps its width when the window changes; the operator widens it with the handle.
    m_pUi->splitterTree->setStretchFactor(0, 0);
    m_pUi->splitterTree->setStretchFactor(1, 1);
    m_pUi->splitterTree->setSizes({TREE_WIDTH, width() - TREE_WIDTH});
    m_pTreeWidthTimer = new QTimer(this);
    m_pTreeWidthTimer->setSingleShot(true);
    m_pTreeWidthTimer->setInterval(TREE_WIDTH_SAVE_MS);
    connect(m_pTreeWidthTimer, SIGNAL(timeout()), this, SLOT(OnTreeWidthSettled()));
    connect(m_pUi->splitterTree, SIGNAL(splitterMoved(int, int)), this, SLOT(OnTreeSplitterMoved(int, int)));

    m_pZoneCount = new QLabel(this);
    m_pZoneCount->setObjectName(QStringLiteral("labelZoneCount"));
    m_pZoneCount->setTextFormat(Qt::PlainText);
    m_pZoneCount->setContentsMargins(8, 0, 0, 0);
    // Counted a few times a second rather than on every event: a storm costs one pass a turn.
    m_pZoneCountTimer = new QTimer(this);
    m_pZoneCountTimer->setInterval(ZONE_COUNT_MS);
    connect(m_pZoneCountTimer, SIGNAL(timeout()), this, SLOT(OnCountZones()));
    m_pZoneCountTimer->start();

    // Which zones the pane shows. Its own row under the title row, which the zone buttons fill
    // at the page's narrowest width; in Tab order after the zone buttons, before the tiles.
    m_pZoneFilter = new ZoneFilterBar(m_pUi->wgtRightColumn);
    m_pUi->verticalLayout_4->insertWidget(m_pUi->verticalLayout_4->indexOf(m_pUi->wgtDefenceBtns) + 1, m_pZoneFilter);
    m_pZoneFilter->hide();   // until a host's zones are on show
    // The count beside the search: "12 of 54 zones shown, 3 in alarm" would not fit beside the
    // title, whose row the zone buttons fill.
    m_pZoneFilter->AddBeside(m_pZoneCount);
    setTabOrder(m_pUi->btnIsolation, m_pZoneFilter->StateBox());
    setTabOrder(m_pZoneFilter->StateBox(), m_pZoneFilter->SearchField());
    connect(m_pZoneFilter, SIGNAL(signalFilterChanged()), this, SLOT(OnZoneFilterChanged()));
    connect(m_pZoneFilter, SIGNAL(signalSearchEntered()), this, SLOT(OnZoneSearchEntered()));
    auto* pFind = new QShortcut(QKeySequence::Find, this);
    pFind->setContext(Qt::WidgetWithChildrenShortcut);
    connect(pFind, SIGNAL(activated()), m_pZoneFilter, SLOT(FocusSearch()));
}

QList<ZoneTileGrid*> AlarmHostDfcAreaWidget::GridsOnShow() const
{
    QList<ZoneTileGrid*> listGrids;
    if (IsSubSystemAreaOnShow()) {
        for (SystemAreaWidget* pArea : m_pUi->WgtSystemArea->Areas())
            listGrids.append(pArea->Grid());
    } else if (m_pUi->WgtDfcArea->isVisibleTo(this) && m_nCurHostId > 0) {
        listGrids.append(m_pUi->WgtDfcArea->Grid());
    }
    listGrids.removeAll(nullptr);
    return listGrids;
}

void AlarmHostDfcAreaWidget::OnCountZones()
{
    if (!isVisible())
        return;
    const QList<ZoneTileGrid*> listGrids = GridsOnShow();
    int nZones = 0;
    int nShown = 0;
    int nAlarms = 0;
    for (ZoneTileGrid* pGrid : listGrids) {
        nZones += pGrid->ZoneCount();
        nShown += pGrid->ShownZoneCount();
        nAlarms += pGrid->AlarmCount();
    }
    // The alarms are those of every zone of the list: a filter never hides that alarms wait.
    QString strText;
    if (listGrids.isEmpty())
        strText = QString();
    else if (nShown < nZones)
        strText = nAlarms > 0 ? tr("%1 of %2 zones shown, %3 in alarm").arg(nShown).arg(nZones).arg(nAlarms)
                              : tr("%1 of %2 zones shown").arg(nShown).arg(nZones);
    else
        strText = nAlarms > 0 ? tr("%1 zones, %2 in alarm").arg(nZones).arg(nAlarms) : tr("%1 zones").arg(nZones);
    if (m_pZoneCount->text() != strText)
        m_pZoneCount->setText(strText);
}

void AlarmHostDfcAreaWidget::ApplyZoneFilter()
{
    if (!m_pZoneFilter)
        return;
    // A name typed for one host's zones means nothing among another's; the state filter stays.
    if (m_nCurHostId != m_llSearchHost) {
        m_llSearchHost = m_nCurHostId;
        m_pZoneFilter->ClearSearch();
    }
    // Every list of the pane, on show or not: the free zones and a subsystem's area show alike.
    const ZoneFilter filter = m_pZoneFilter->Filter();
    m_pUi->WgtDfcArea->Grid()->SetFilter(filter);
    for (SystemAreaWidget* pArea : m_pUi->WgtSystemArea->Areas())
        pArea->Grid()->SetFilter(filter);
}

void AlarmHostDfcAreaWidget::OnZoneFilterChanged()
{
    ApplyZoneFilter();
    OnCountZones();
}

void AlarmHostDfcAreaWidget::OnZoneSearchEntered()
{
    for (ZoneTileGrid* pGrid : GridsOnShow()) {
        DfcAreaWidget* pTile = pGrid->ShownCount() > 0 ? pGrid->ShowRow(pGrid->ShownRow(0)) : nullptr;
        if (pTile) {
            pTile->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void AlarmHostDfcAreaWidget::SetUpCommandButtons()
{
    QButtonGroup* pDefence = m_pUi->buttonGroupDefence;
    QButtonGroup* pSystem = m_pUi->buttonGroupSystem;
    const struct { QButtonGroup* pGroup; QAbstractButton* pButton; int nId; int nIcon; } buttons[] = {
        {pDefence, m_pUi->btnDFCNow, BTN_ZONE_ARM, ICON_BTN_ZONE_ARM},
        {pDefence, m_pUi->btnDFCForce, BTN_ZONE_FORCE_ARM, ICON_BTN_ZONE_FORCE_ARM},
        {pDefence, m_pUi->btnDFCDel, BTN_ZONE_DISARM, ICON_BTN_ZONE_DISARM},
        {pDefence, m_pUi->btnAlarmDel, BTN_CANCEL_ALARM, ICON_BTN_CANCEL_ALARM},
        {pDefence, m_pUi->btnNormal, BTN_NORMAL, ICON_BTN_NORMAL},
        {pDefence, m_pUi->btnBranch, BTN_BYPASS, ICON_BTN_BYPASS},
        {pDefence, m_pUi->btnIsolation, BTN_ISOLATE, ICON_BTN_ISOLATE},
        {pSystem, m_pUi->btnSystemNow, BTN_SUBSYSTEM_ARM, ICON_BTN_SUBSYSTEM_ARM},
        {pSystem, m_pUi->btnSystemForce, BTN_SUBSYSTEM_FORCE_ARM, ICON_BTN_SUBSYSTEM_FORCE_ARM},
        {pSystem, m_pUi->btnSystemDel, BTN_SUBSYSTEM_DISARM, ICON_BTN_SUBSYSTEM_DISARM},
        {pSystem, m_pUi->btnSystemActivate, BTN_SUBSYSTEM_ACTIVATE, ICON_BTN_ACTIVATE},
        {pSystem, m_pUi->btnSystemUnActivate, BTN_SUBSYSTEM_UNACTIVATE, ICON_BTN_UNACTIVATE}};
    for (const auto& button : buttons) {
        button.pGroup->setId(button.pButton, button.nId);
        button.pButton->setIcon(ButtonIcon(button.nIcon));
    }
    connect(pDefence, SIGNAL(buttonClicked(int)), this, SLOT(OnBtnDefenceClicked(int)));
    connect(pSystem, SIGNAL(buttonClicked(int)), this, SLOT(OnBtnSystemClicked(int)));
}

void AlarmHostDfcAreaWidget::ConnectRecordSignals()
{
    RegisterAlarmHostMetaTypes();
    qRegisterMetaType<Notify_State_e>("Notify_State_e");
    // Each device record's signal to its slot. signalTimeOut carries no host; the record's own
    // signal ends only the wait for its host.
    const char* const recordSlots[][2] = {
        {SIGNAL(signalChangeStatus(IAlarmHostObserver::Param)), SLOT(OnChangeStatus(IAlarmHostObserver::Param))},
        {SIGNAL(signalSetSystemStatus(IAlarmHostObserver::Param)),
         SLOT(OnSetSubSystemStatus(IAlarmHostObserver::Param))},
        {SIGNAL(signalChangeSystemStatus(IAlarmHostObserver::Param)),
         SLOT(OnChangeSubSystemStatus(IAlarmHostObserver::Param))},
        {SIGNAL(signalEnableSubsystem(IAlarmHostObserver::Param)),
         SLOT(OnEnableSubsystem(IAlarmHostObserver::Param))},
        {SIGNAL(signalWaitDataReady(IAlarmHostObserver::Param)), SLOT(OnWaitDataReady(IAlarmHostObserver::Param))},
        {SIGNAL(signalSetHostStatue(IAlarmHostObserver::Param)), SLOT(OnSetHostStatue(IAlarmHostObserver::Param))},
        {SIGNAL(signalGetHostInfo(IAlarmHostObserver::Param)), SLOT(OnGetHostInfo(IAlarmHostObserver::Param))},
        {SIGNAL(singnalChangeSystemName(IAlarmHostObserver::Param)),
         SLOT(OnChangeSystemName(IAlarmHostObserver::Param))},
        {SIGNAL(signalDeleteDevice(IAlarmHostObserver::Param)), SLOT(OnDeleteDevice(IAlarmHostObserver::Param))}};
    for (const auto& recordSlot : recordSlots)
        connect(this, recordSlot[0], this, recordSlot[1]);
    connect(this, SIGNAL(signalReviewWidget()), this, SLOT(OnReviewWidget()));
    connect(m_pUi->WgtSystemList, SIGNAL(signalSystemClicked(bool)), this, SLOT(OnMouseClickSystem(bool)));
}

AlarmHostDfcAreaWidget::~AlarmHostDfcAreaWidget()
{
    // The page may go while the wait dialog is open: end the wait now and outlive the worker,
    // so that nothing runs on, or is queued to, a destroyed panel.
    m_bClosing = true;
    m_bWaitOver = true;
    if (m_pWaitDialog)
        m_pWaitDialog->OnStopWaitImmediately();
    for (QFuture<void>& future : m_listWaits)
        future.waitForFinished();
    m_listWaits.clear();

    DetachService();
    delete m_pTreeModel;
    m_pTreeModel = nullptr;
    delete m_pTreeCtrl;
    m_pTreeCtrl = nullptr;
    delete m_pHostStateDlg;
    m_pHostStateDlg = nullptr;
    delete m_pTreeManage;
    m_pTreeManage = nullptr;
    CAlarmEventTackle::ReleaseInstance();
    delete m_pUi;
}

void AlarmHostDfcAreaWidget::DetachService()
{
    if (m_pAlarmHost) {
        m_pAlarmHost->DetachObserver(this);
        m_pAlarmHost = nullptr;
        m_pNotices->SetServices(m_pDeviceManager, nullptr);
    }
}

void AlarmHostDfcAreaWidget::Init(KelvoLogic::IDeviceManager* pDeviceManager, void* pAuxiliaryManager,
                                  DeviceFuncLogical::IDeviceFunctionManager* pDeviceFunction)
{
    if (!pDeviceManager || !pAuxiliaryManager || !pDeviceFunction)
        return;

    m_pTreeModel = new AlarmHostTreeModel(pDeviceManager, pDeviceFunction);
    m_pDeviceManager = pDeviceManager;
    m_pDeviceFunction = pDeviceFunction;
    m_pNotices->SetServices(pDeviceManager, pDeviceFunction->GetAlarmHostFunction());

    m_pTreeCtrl = new KelvoComponent::GroupTreeCtrl(m_pUi->GroupTreeWidget);
    m_pTreeCtrl->SetDeviceManager(pDeviceManager);
    m_pTreeCtrl->SetModel(m_pTreeModel);
    m_pTreeCtrl->SetDragDropMode(1);
    for (int nType = 0; nType <= 12; ++nType)
        m_pTreeCtrl->AddDeviceBlackList(nType);
    for (int nType : {19, 13, 14, 16, 18})
        m_pTreeCtrl->AddDeviceBlackList(nType);
    m_pTreeCtrl->HideNodeEmap(true);
    new TreeKeyFilter(m_pTreeCtrl);
    m_pTreeCtrl->show();

    m_pTreeManage = new CAlarmHostTreeManage(this, pAuxiliaryManager, pDeviceManager, pDeviceFunction);
    m_pTreeManage->SetTreeCtrl(m_pTreeCtrl);

    auto* pLayout = new QHBoxLayout(m_pUi->GroupTreeWidget);
    pLayout->setContentsMargins(0, 1, 1, 1);
    pLayout->setSpacing(0);
    pLayout->addWidget(m_pTreeCtrl);

    connect(m_pTreeCtrl, SIGNAL(SignalClicked(const QModelIndex&, int)), this, SLOT(OnTreeClicked(QModelIndex, int)));
    connect(this, SIGNAL(signalLeftBtnClicked(QModelIndex)), this, SLOT(OnLeftBtnClicked(QModelIndex)));
    connect(this, SIGNAL(signalRightBtnClicked(QModelIndex)), this, SLOT(OnRightBtnClicked(QModelIndex)));
    connect(this, SIGNAL(signalReGetSubSystem()), this, SLOT(OnReGetSubSystem()));
    connect(this, SIGNAL(signalUpdateSubSystem(IAlarmHostObserver::Param)),
            this, SLOT(OnUpdateSubSystem(IAlarmHostObserver::Param)));

    m_pAlarmHost = pDeviceFunction->GetAlarmHostFunction();
    if (m_pAlarmHost) {
        m_pAlarmHost->AttachObserver(this);
        std::vector<int64_t> vecIds;
        pDeviceManager->GetDeviceIds(vecIds);
        for (int64_t llId : vecIds) {
            if (pDeviceManager->GetDeviceType(llId) == KelvoLogic::DEVICE_TYPE_ALARM_HOST)
                m_pAlarmHost->WatchAlarmHost(llId);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Tree clicks

void AlarmHostDfcAreaWidget::OnTreeClicked(QModelIndex iIndex, int iMouseButton)
{
    if (!m_pDeviceManager || !m_pTreeCtrl)
        return;
    QStandardItem* pItem = m_pTreeCtrl->GetItem(iIndex);
    if (!pItem)
        return;
    const int64_t llId = pItem->data(ROLE_DEVICE_ID).toLongLong();
    const int nType = pItem->data(ROLE_NODE_TYPE).toInt();

    if (nType == NODE_DEVICE && !m_pDeviceManager->IsOnline(llId)) {
        SetOperateEnabled(false);
        // Said where the host's zones would be; nothing of another host stays on show under it.
        for (QWidget* pPane : std::initializer_list<QWidget*>{m_pUi->WgtDfcArea, m_pUi->pBtnHideDefence,
                 m_pUi->WgtSystemList, m_pUi->wgtSystemBtns, m_pUi->SpaceWidget, m_pUi->WgtSystemArea})
            pPane->hide();
        m_pNoHostHint->setText(tr("%1 is offline: its zones and subsystems cannot be shown or commanded until it is back online.")
                                   .arg(HostShownName(llId)));
        m_pNoHostHint->show();
        ArrangePanes();
        return;
    }
    if (iMouseButton != LEFT_BUTTON) {
        emit signalRightBtnClicked(iIndex);
        return;
    }
    if (nType == NODE_DEVICE)
        emit signalLeftBtnClicked(iIndex);
    else if (nType == NODE_GROUP)
        SetOperateEnabled(false);
    else
        OnClickSytemItem(iIndex);
}

void AlarmHostDfcAreaWidget::OnClickSytemItem(QModelIndex index)
{
    if (m_mapSubSystems.empty())
        return;

    const int64_t llHost = index.data(ROLE_SUBSYSTEM_HOST).toLongLong();
    const int nSubSystem = index.data(ROLE_SUBSYSTEM_NUMBER).toInt();
    const std::string strHost = ResourceCode::HostText(llHost);

    // The held zones and subsystems must be this host's: a node of a host opened earlier
    // would otherwise show (and command) the zones of the host opened last. A host that
    // cannot be read now leaves everything as it was.
    if (llHost != m_nCurHostId && !LoadHostForSubSystem(llHost)) {
        AddNotification(tr("The subsystem's alarm host cannot be read now."));
        return;
    }

    m_pUi->pBtnHideDefence->hide();
    m_pUi->SpaceWidget->hide();
    m_pUi->WgtDfcArea->hide();
    m_pUi->WgtSystemList->hide();
    m_pNoHostHint->hide();
    m_pUi->WgtSystemArea->show();
    m_pUi->wgtSystemBtns->hide();
    ArrangePanes();

    m_nCurHostId = llHost;
    m_nCurSubSystem = nSubSystem;

    ShowSubSystemArea(strHost);
}

bool AlarmHostDfcAreaWidget::LoadHostForSubSystem(int64_t llHost)
{
    // Read first, switch after: a host that is gone, unreadable or not ready changes nothing.
    if (llHost <= 0 || !m_pDeviceManager || !m_pAlarmHost)
        return false;
    KelvoLogic::DeviceInfo info;
    if (m_pDeviceManager->GetDeviceInfo(llHost, info) < 0)
        return false;
    std::map<int, DeviceFuncLogical::SubSystemInfo> mapSubSystems;
    if (m_pAlarmHost->GetSubSystems(ResourceCode::HostText(llHost), mapSubSystems) != 0)
        return false;
    ReloadHostRecords(llHost);
    m_mapSubSystems.swap(mapSubSystems);
    EnableForceArm(llHost);
    const std::string strHost = ResourceCode::HostText(llHost);
    ShowSubSystemList(strHost, m_pUi->cmbSystem->currentIndex());
    ShowFreeZones();
    return true;
}

void AlarmHostDfcAreaWidget::ReloadHostRecords(int64_t llHost)
{
    ClearZoneRecords();
    LoadHostZones(llHost);
}

void AlarmHostDfcAreaWidget::ReleaseZoneRows()
{
    m_pUi->WgtDfcArea->ReleaseZones();
    m_pUi->WgtSystemArea->ReleaseZones();
}

void AlarmHostDfcAreaWidget::ClearZoneRecords()
{
    ReleaseZoneRows();
    m_vecZones.clear();
    m_zoneFinder = ZoneFinder();
}

QVector<ZoneInfo> AlarmHostDfcAreaWidget::FreeZones() const
{
    const ZoneTileGrid* pGrid = m_pUi->WgtDfcArea->Grid();
    QVector<ZoneInfo> vecFree;
    for (int i = 0; i < pGrid->Count(); ++i) {
        if (const ZoneInfo* pInfo = pGrid->InfoAt(i))
            vecFree.append(*pInfo);
    }
    return vecFree;
}

bool AlarmHostDfcAreaWidget::IsCurrentHost(const std::string& strCode) const
{
    // A host text or a zone code: its first part, read strictly, names the host.
    int64_t llId = 0;
    return m_nCurHostId > 0 && ResourceCode::ReadHostId(strCode, llId) && llId == m_nCurHostId;
}

void AlarmHostDfcAreaWidget::OnItemIndexChanged(int)
{
    m_nSubSystemFilter = m_pUi->cmbSystem->currentIndex();
    ShowSubSystemList(GetCurHostText(), m_nSubSystemFilter);
}

void AlarmHostDfcAreaWidget::OnMouseClickSystem(bool)
{
}

void AlarmHostDfcAreaWidget::SetOperateEnabled(bool bEnabled)
{
    // The force buttons keep what the host's model allows.
    for (QWidget* pWidget : std::initializer_list<QWidget*>{
             m_pUi->WgtDfcArea, m_pUi->WgtSystemList, m_pUi->WgtSystemArea, m_pUi->btnDFCNow, m_pUi->btnDFCDel,
             m_pUi->btnAlarmDel, m_pUi->btnNormal, m_pUi->btnBranch, m_pUi->btnIsolation,
             m_pUi->btnSystemUnActivate, m_pUi->btnSystemActivate, m_pUi->btnSystemNow, m_pUi->btnSystemDel})
        pWidget->setEnabled(bEnabled);
}

int AlarmHostDfcAreaWidget::GetHostModelClass(int64_t llDeviceId)
{
    if (!m_pDeviceManager || llDeviceId <= 0)
        return 0;
    KelvoLogic::IDevice* pDevice = m_pDeviceManager->GetDevice(llDeviceId);
    if (!pDevice)
        return 0;
    const char* pModel = pDevice->GetModel();
    const QString strModel = QString::fromLatin1(pModel ? pModel : "");
    pDevice->Release();

    static const struct { const char* pName; int nClass; } s_models[] = {
        {"PX1101", 1}, {"PX1203C", 3}, {"PX1302", 3}, {"PX1302C", 3}, {"PX1404", 2}, {"PX1505", 2}};
    for (const auto& model : s_models) {
        if (strModel == QLatin1String(model.pName))
            return model.nClass;
    }
    return 0;
}

void AlarmHostDfcAreaWidget::EnableForceArm(int64_t llDeviceId)
{
    const bool bForce = GetHostModelClass(llDeviceId) >= FORCE_ARM_CLASS;
    m_pUi->btnDFCForce->setEnabled(bForce);
    m_pUi->btnSystemForce->setEnabled(bForce);
}

std::string AlarmHostDfcAreaWidget::GetCurHostText()
{
    return ResourceCode::HostText(m_nCurHostId);
}

// ---------------------------------------------------------------------------------------------
// Host loading and the wait

void AlarmHostDfcAreaWidget::OnLeftBtnClicked(QModelIndex index)
{
    if (!m_pTreeCtrl)
        return;
    QStandardItem* pItem = m_pTreeCtrl->GetItem(index);
    if (!pItem || pItem->data(ROLE_NODE_TYPE).toInt() != NODE_DEVICE)
        return;
    const int64_t llId = pItem->data(ROLE_DEVICE_ID).toLongLong();
    if (llId <= 0)
        return;

    EnableForceArm(llId);
    SetOperateEnabled(true);

    // The subsystem tiles are kept out of sight for the host's own, which are coming.
    m_pUi->WgtSystemList->Park();
    ShowHostPanes();

    // Nothing held of the host shown before may be shown or commanded under this one.
    ClearZoneRecords();
    m_mapSubSystems.clear();
    LoadHostZones(llId);

    // The host may close the page while the wait dialog runs its loop.
    QPointer<AlarmHostDfcAreaWidget> guard(this);
    RequestSubSystems();
    if (!guard)
        return;
    ShowFreeZones();
}

void AlarmHostDfcAreaWidget::ShowHostPanes()
{
    m_pNoHostHint->hide();
    m_pUi->WgtSystemArea->hide();
    m_pUi->WgtDfcArea->show();
    m_pUi->pBtnHideDefence->show();
    m_pUi->WgtSystemList->show();
    m_pUi->wgtSystemBtns->show();
    m_pUi->SpaceWidget->show();
    ArrangePanes();
    ApplyZonePaneHeight();
}

void AlarmHostDfcAreaWidget::LoadHostZones(int64_t llDeviceId)
{
    if (!m_pDeviceManager)
        return;
    KelvoLogic::DeviceInfo info;
    if (m_pDeviceManager->GetDeviceInfo(llDeviceId, info) < 0)
        return;
    m_nCurHostId = llDeviceId;
    // Growing the records may move them.
    ReleaseZoneRows();
    // Made in place, as many as there may be, and cut back to those there are.
    // (Reserved first: resize alone would round the block up by its growth rule.)
    int nCount = m_vecZones.size();
    m_vecZones.reserve(nCount + static_cast<int>(info.mapChannels.size()));
    m_vecZones.resize(nCount + static_cast<int>(info.mapChannels.size()));
    ZoneInfo* pZones = m_vecZones.data();
    for (const auto& channel : info.mapChannels) {
        KelvoLogic::ChannelInfo ch;
        if (m_pDeviceManager->GetChannelInfo(channel.first, ch) != 0)
            continue;
        if (ch.nChannelType != KelvoLogic::CHANNEL_ZONE)
            continue;
        ZoneInfo& zone = pZones[nCount++];
        zone.nChannelId = ch.llChannelId;
        zone.nDeviceId = ch.llDeviceId;
        zone.strName = std::move(ch.strName);
        zone.nZoneNo = ch.nChannelNo;
        zone.bInSubSystem = false;
    }
    m_vecZones.resize(nCount);
    m_zoneFinder = ZoneFinder(m_vecZones);
}

void AlarmHostDfcAreaWidget::RequestSubSystems()
{
    if (!m_pAlarmHost)
        return;
    const std::string strHost = GetCurHostText();
    if (strHost.empty())
        return;
    if (m_pAlarmHost->GetSubSystems(strHost, m_mapSubSystems) == 0) {
        OnReviewWidget();
        return;
    }
    // What a refused or unfinished read left in the map is not this host's answer.
    m_mapSubSystems.clear();

    // The device is still answering: wait on a worker under the host's modal wait dialog.
    // The wait starts unfinished whatever reports came before; only this host's report ends it.
    m_bWaitOver = false;
    m_llWaitHost = m_nCurHostId;
    QPointer<AlarmHostDfcAreaWidget> guard(this);
    auto* pDialog = new LmGUI::LmWaitDialog(this);
    QPointer<LmGUI::LmWaitDialog> guardDialog(pDialog);
    m_pWaitDialog = pDialog;
    auto* pWatcher = new QFutureWatcher<void>();
    connect(pWatcher, SIGNAL(finished()), pDialog, SLOT(OnStopWaitImmediately()));

    for (int i = m_listWaits.size() - 1; i >= 0; --i) {
        if (m_listWaits.at(i).isFinished())
            m_listWaits.removeAt(i);
    }
    const QFuture<void> future = QtConcurrent::run(this, &AlarmHostDfcAreaWidget::OnReGetSubSystem);
    m_listWaits.append(future);
    pWatcher->setFuture(future);

    LmSingleton<LmGUI::LmWaitDialogWatcher>::Instance()->Exec(pDialog);

    delete pWatcher;
    if (!guard)
        return;
    m_llWaitHost = 0;
    delete guardDialog.data();
}

bool AlarmHostDfcAreaWidget::IsWaitOver(bool bWaitOver, int64_t llElapsedMs)
{
    return bWaitOver || llElapsedMs >= WAIT_LIMIT_MS;
}

void AlarmHostDfcAreaWidget::OnReGetSubSystem()
{
    if (m_bClosing)
        return;
    QElapsedTimer timer;   // monotonic
    timer.start();
    QThread::msleep(WAIT_POLL_MS);
    while (!IsWaitOver(m_bWaitOver.load(), timer.elapsed()))
        QThread::msleep(WAIT_POLL_MS);
    m_bWaitOver = false;
    if (m_bClosing)
        return;

    emit signalReviewWidget();
    // The tree lives on the GUI thread; queued after OnReviewWidget, and dropped with the panel.
    QMetaObject::invokeMethod(this, [this]() {
        if (m_pTreeManage)
            m_pTreeManage->RefreshSubSystemNodes();
    }, Qt::QueuedConnection);
}

void AlarmHostDfcAreaWidget::OnWaitTimeOut()
{
    // Outside a wait there is nothing to end, and a flag left set would end the next wait early.
    if (m_llWaitHost != 0)
        m_bWaitOver = true;
}

void AlarmHostDfcAreaWidget::OnWaitDataReady(IAlarmHostObserver::Param param)
{
    int64_t llId = 0;
    if (m_llWaitHost != 0 && ResourceCode::ReadDeviceId(param.strCode, llId) && llId == m_llWaitHost)
        OnWaitTimeOut();
}

void AlarmHostDfcAreaWidget::OnReviewWidget()
{
    if (!m_pAlarmHost)
        return;
    const std::string strHost = GetCurHostText();
    const int nResult = m_pAlarmHost->GetSubSystems(strHost, m_mapSubSystems);
    if (nResult != 0)
        m_mapSubSystems.clear();   // a failed read is no record of this host
    if (nResult == 0 && m_mapSubSystems.empty())
        return;
    if (nResult == 0 && m_pTreeManage)
        m_pTreeManage->AddSubSystemNodes(&m_mapSubSystems, &m_nCurHostId);
    ShowSubSystemList(strHost, m_pUi->cmbSystem->currentIndex());
}

void AlarmHostDfcAreaWidget::ShowFreeZones()
{
    // Marking writes the records in place; a vector shared with a copy would be copied away
    // under the rows that refer to it.
    if (!m_vecZones.isDetached())
        ReleaseZoneRows();

    // The first zone of each (device, number) marked per listed code: a listed code names a
    // zone only when it is that zone's own code, byte for byte. Marked afresh: a zone that no
    // subsystem lists any more is free again.
    for (ZoneInfo& zone : m_vecZones)
        zone.bInSubSystem = false;
    for (const auto& subSystem : m_mapSubSystems) {
        for (const std::string& strCode : subSystem.second.vecZones) {
            const int nFirst = m_zoneFinder.Find(strCode);
            if (nFirst >= 0)
                m_vecZones[nFirst].bInSubSystem = true;
        }
    }
    // The Defence pane's rows refer to the free zones' records; the list finds a zone event's
    // row (and so whether the zone is free) by its numbers.
    std::vector<const ZoneInfo*> vecFree;
    vecFree.reserve(static_cast<size_t>(m_vecZones.size()));
    for (const ZoneInfo& zone : qAsConst(m_vecZones)) {
        if (!zone.bInSubSystem)
            vecFree.push_back(&zone);
    }

    if (m_pDeviceFunction)
        m_pUi->WgtDfcArea->SetService(m_pDeviceFunction);
    // The filter is the list's before its rows come: they are shown by it at once.
    ApplyZoneFilter();
    m_pUi->WgtDfcArea->SetZones(vecFree);
}

bool AlarmHostDfcAreaWidget::IsFreeZone(const DeviceEvent& zone) const
{
    return zone.bZone && m_pUi->WgtDfcArea->Grid()->FindZone(zone) >= 0;
}

void AlarmHostDfcAreaWidget::SetZoneStateOnShow(const DeviceEvent& zone, int nState)
{
    if (IsSubSystemAreaOnShow())
        SetAreaZoneState(zone, nState, false);
    else
        ShowZoneState(m_pUi->WgtDfcArea->Grid(), zone, nState, false);
}

void AlarmHostDfcAreaWidget::SetZoneStateWhereHeld(const DeviceEvent& zone, int nState, bool bRestore)
{
    if (IsFreeZone(zone))
        ShowZoneState(m_pUi->WgtDfcArea->Grid(), zone, nState, bRestore);
    else
        SetAreaZoneState(zone, nState, bRestore);
}

void AlarmHostDfcAreaWidget::SetAreaZoneState(const DeviceEvent& zone, int nState, bool bRestore)
{
    std::vector<ZoneTileGrid*> vecGrids;
    m_pUi->WgtSystemArea->GridsHolding(zone.strCode, vecGrids);
    for (ZoneTileGrid* pGrid : vecGrids)
        ShowZoneState(pGrid, zone, nState, bRestore);
}

void AlarmHostDfcAreaWidget::ShowZoneState(ZoneTileGrid* pGrid, const DeviceEvent& zone, int nState, bool bRestore)
{
    const int nRow = pGrid->FindZone(zone);
    if (nRow < 0)
        return;
    CAlarmEventTackle* pRegister = CAlarmEventTackle::GetInstance();
    // Asked with the service the row's list was given, as its tile would have asked.
    const ZoneStateFacts facts = ZoneStateFacts::Gather(pGrid->AlarmHost(), pRegister, zone, nState, bRestore);
    if (facts.Registers())
        pRegister->AddNewAlarm(zone);
    pGrid->ShowState(nRow, facts);
}

void AlarmHostDfcAreaWidget::ShowSubSystemList(const std::string& strHost, int nFilter)
{
    m_pUi->WgtSystemList->SetService(m_pDeviceFunction);
    m_pUi->WgtSystemList->SetDeviceManager(m_pDeviceManager);
    m_pUi->WgtSystemList->SetSubSystems(strHost, nFilter, m_mapSubSystems);
}

void AlarmHostDfcAreaWidget::ShowSubSystemArea(const std::string& strHost)
{
    m_pUi->WgtSystemArea->SetService(m_pDeviceFunction);
    ApplyZoneFilter();
    m_pUi->WgtSystemArea->ShowSubSystem(strHost, m_nCurSubSystem, m_vecZones, m_mapSubSystems, &m_zoneFinder);
    ApplyZoneFilter();   // an area made just now
}

bool AlarmHostDfcAreaWidget::ShowZone(qlonglong llHost, int nZone)
{
    const std::string strCode = ResourceCode::ZoneCode(llHost, nZone);
    for (ZoneTileGrid* pGrid : GridsOnShow()) {
        if (pGrid->ListHost() != llHost)
            continue;
        const int nRow = pGrid->FindListed(strCode);
        // The zone asked for is shown whatever the filter hid: the pane shows every zone again.
        if (nRow >= 0 && !pGrid->IsShown(nRow) && m_pZoneFilter)
            m_pZoneFilter->ShowAll();
        DfcAreaWidget* pTile = nRow >= 0 ? pGrid->ShowRow(nRow) : nullptr;
        if (pTile) {
            pTile->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return false;
}

bool AlarmHostDfcAreaWidget::IsSubSystemAreaOnShow() const
{
    // Relative to the panel, so that a page in a hidden tab routes as the operator left it.
    return m_pUi->WgtSystemArea->isVisibleTo(this);
}

// ---------------------------------------------------------------------------------------------
// Device events

void AlarmHostDfcAreaWidget::Notify(const IAlarmHostObserver::Param& param)
{
    // Kinds that nothing handles are not queued at all.
    if (IsPanelEventKind(param.nKind))
        m_pEvents->Push(param);
}

size_t AlarmHostDfcAreaWidget::PendingEventCount()
{
    return m_pEvents->PendingCount();
}

void AlarmHostDfcAreaWidget::DispatchEvent(const IAlarmHostObserver::Param& param)
{
    switch (param.nKind) {
    case DeviceFuncLogical::EVT_SET_HOST_STATUS:
        emit signalSetHostStatue(param);
        break;
    case DeviceFuncLogical::EVT_CHANGE_STATUS:
        emit signalChangeStatus(param);
        break;
    case DeviceFuncLogical::EVT_TIME_OUT:
        emit signalTimeOut();
        emit signalWaitDataReady(param);
        break;
    case DeviceFuncLogical::EVT_UPDATE_SUBSYSTEM:
        emit signalUpdateSubSystem(param);
        break;
    case DeviceFuncLogical::EVT_CHANGE_SYSTEM_NAME:
        emit singnalChangeSystemName(param);
        break;
    case DeviceFuncLogical::EVT_ENABLE_SUBSYSTEM:
        emit signalEnableSubsystem(param);
        break;
    case DeviceFuncLogical::EVT_SET_SYSTEM_STATUS:
        emit signalSetSystemStatus(param);
        break;
    case DeviceFuncLogical::EVT_GET_HOST_INFO:
        emit signalGetHostInfo(param);
        break;
    case DeviceFuncLogical::EVT_CHANGE_SYSTEM_STATUS:
        emit signalChangeSystemStatus(param);
        break;
    case DeviceFuncLogical::EVT_DELETE_DEVICE:
        emit signalDeleteDevice(param);
        break;
    default:
        break;
    }
}

void AlarmHostDfcAreaWidget::OnSetHostStatue(IAlarmHostObserver::Param param)
{
    if (!NotifyPartHostArm(param))
        ShowResultPromt(param);
    // Any negative result is a failure: nothing the device refused may change what is shown.
    if (param.nArg1 < 0)
        return;
    const int nOperation = param.nArg2;
    const int nTarget = param.nArg3;
    const DeviceEvent target = DeviceEvent::Read(std::move(param));
    if (nTarget == TARGET_HOST && nOperation == OP_CANCEL_ALARM) {
        // Only the host that cancelled loses its alarms; other hosts' zones stay in alarm.
        if (!target.bHost)
            return;
        const QList<std::string> listAlarm = CAlarmEventTackle::GetInstance()->RemoveHostAlarms(target.llDeviceId);
        for (const std::string& strCode : listAlarm)
            RestoreZoneAlarm(DeviceEvent::OfCode(strCode), OP_CANCEL_ALARM);
    } else if (nTarget == TARGET_ZONE && nOperation == OP_CANCEL_ALARM) {
        RestoreZoneAlarm(target, OP_CANCEL_ALARM);
    } else if (nTarget == TARGET_ZONE) {
        if (!m_pAlarmHost)
            return;
        const int nState = m_pAlarmHost->GetState(target.strCode);
        SetZoneStateOnShow(target, nState);
    }
}

bool AlarmHostDfcAreaWidget::NotifyPartHostArm(const IAlarmHostObserver::Param& param)
{
    // A host arm that the device carried out only in part is no plain success: as for a
    // subsystem, say which zones it left out.
    int64_t llHost = 0;
    if (param.nArg3 != TARGET_HOST || param.nArg2 != OP_ARM || param.nArg1 < 0 || !m_pAlarmHost
        || !ResourceCode::ReadHostId(param.strCode, llHost))
        return false;
    // Only once the device reports the host armed do its zones' states tell the outcome.
    const int nHostState = m_pAlarmHost->GetState(param.strCode);
    if (nHostState <= 0 || !(nHostState & STATE_ARM))
        return false;
    const QStringList listLeft =
        ArmReadiness::NamesOf(ArmReadiness(m_pAlarmHost, m_pDeviceManager).NotArmed(llHost, -1));
    if (listLeft.isEmpty())
        return false;
    AddNotification(tr("%1: partly armed, not armed: %2")
                        .arg(HostShownName(llHost), listLeft.join(QStringLiteral(", "))));
    return true;
}

int AlarmHostDfcAreaWidget::ShowResultPromt(const IAlarmHostObserver::Param& param)
{
    const CodeParts parts = ResourceCode::Read(param.strCode);
    const std::string strHostName = m_pNotices->HostName(parts.llDeviceId);
    std::string strZoneName;
    if (const std::string* pName = m_pNotices->ZoneName(parts.llDeviceId, parts.nZoneNo))
        strZoneName = *pName;

    int nType = -1;
    std::string strName;
    if (param.nArg3 == TARGET_HOST) {
        nType = CPromtMessage::PROMT_HOST;
        strName = strHostName;
    } else if (param.nArg3 == TARGET_ZONE) {
        nType = CPromtMessage::PROMT_ZONE;
        strName = strZoneName;
    }
    if (nType >= 0 && m_pPromtMessage) {
        boost::shared_ptr<CPromtMessage> pMessage(m_pPromtMessage->CreatePromtMessage(nType, param.nArg1));
        if (pMessage) {
            pMessage->SetName(strName);
            pMessage->GetResultText(param.nArg1);
            pMessage->SetOperation(param.nArg2);
            pMessage->ShowPromt();
        }
    }
    return param.nArg1;
}

void AlarmHostDfcAreaWidget::RestoreZoneAlarm(const std::string& strCode, int nOperation)
{
    RestoreZoneAlarm(DeviceEvent::OfCode(strCode), nOperation);
}

void AlarmHostDfcAreaWidget::RestoreZoneAlarm(const DeviceEvent& zone, int nOperation)
{
    CAlarmEventTackle::GetInstance()->RemoveAlarm(zone);
    SetZoneStateWhereHeld(zone, nOperation, true);
}

void AlarmHostDfcAreaWidget::OnChangeStatus(IAlarmHostObserver::Param param)
{
    const int nState = param.nArg1;
    if (m_pCurrentState)
        m_pCurrentState->SetType(nState);

    if (param.nArg2 == 1) {
        const int64_t llId = ResourceCode::Read(param.strCode).llDeviceId;
        m_mapHostState.insert(llId, nState);
        if (m_pTreeManage)
            m_pTreeManage->SetHostStates(&m_mapHostState);
        // Another host's link says nothing about the controls of the host on show.
        if (llId != m_nCurHostId)
            return;
        if (nState == 0 && m_pDeviceManager && !m_pDeviceManager->IsOnline(llId)) {
            SetOperateEnabled(false);
            m_pUi->WgtSystemArea->SetAreasDisabled(true);
            return;
        }
        SetOperateEnabled(true);
        m_pUi->WgtSystemArea->SetAreasDisabled(false);
        // Shown again for the host whose records are held, whichever host the event names:
        // the area's own host text decides where its removals are written.
        ShowSubSystemArea(GetCurHostText());
        return;
    }

    // Read once: the register, the notice, the routing, the row and the icon rules take it.
    const DeviceEvent zone = DeviceEvent::Read(std::move(param));
    if (nState > 0 && (nState & STATE_ALARM)) {
        // Told once when the alarm starts; later reports of the same alarm find it registered.
        if (CAlarmEventTackle::GetInstance()->AddNewAlarm(zone))
            NotifyZoneAlarm(zone);
        SetZoneStateWhereHeld(zone, nState, false);
        return;
    }
    if (nState == STATE_DISARM)
        CAlarmEventTackle::GetInstance()->RemoveAlarm(zone);
    SetZoneStateOnShow(zone, nState);
}

void AlarmHostDfcAreaWidget::OnChangeSubSystemStatus(IAlarmHostObserver::Param param)
{
    int64_t llId = 0;
    if (!ResourceCode::ReadDeviceId(param.strCode, llId))
        return;   // no host to put it on
    // Subsystem numbers repeat across hosts: the tiles shown are touched only for their host.
    if (param.bArg4 && m_pUi->WgtSystemList->ShowsHost(param.strCode))
        m_pUi->WgtSystemList->SetSubSystemState(param.nArg1, param.nArg2);
    if (m_pTreeManage)
        m_pTreeManage->SetSubSystemNodeState(llId, param.nArg2, param.nArg1);
}

void AlarmHostDfcAreaWidget::OnDeleteDevice(IAlarmHostObserver::Param param)
{
    int64_t llId = 0;
    m_pNotices->Forget();
    if (!ResourceCode::ReadDeviceId(param.strCode, llId))
        return;
    // A gone host's subsystem nodes would otherwise stay clickable; its wait has nothing to
    // wait for.
    if (m_pTreeManage)
        m_pTreeManage->RemoveSubSystemNodes(llId);
    if (llId == m_llWaitHost)
        OnWaitTimeOut();
    if (llId != m_nCurHostId)
        return;
    // Only the current host's removal takes its free zones away (the Defence pane is cleared
    // below); another device's leaves the Defence pane and the routing of its zone events as
    // they are.
    SetOperateEnabled(false);
    m_pUi->WgtSystemArea->SetAreasDisabled(true);
    m_pUi->WgtSystemList->Clear();
    ShowHostPanes();
    m_pUi->WgtDfcArea->Clear();
}

// ---------------------------------------------------------------------------------------------
// Subsystem management results and host information

void AlarmHostDfcAreaWidget::AddNotification(const QString& strText)
{
    LmSingleton<LmMessageNotify>::Instance()->AddTextNotification(strText);
}

void AlarmHostDfcAreaWidget::NotifyZoneAlarm(const DeviceEvent& zone)
{
    if (!zone.bZone || zone.llDeviceId <= 0)
        return;   // names no zone
    AddNotification(m_pNotices->AlarmLine(zone.llDeviceId, zone.nZoneNo,
                                          zone.llDeviceId == m_nCurHostId ? &m_mapSubSystems : nullptr));
}

QString AlarmHostDfcAreaWidget::SubSystemName(const std::string& strHost, int nSubSystem)
{
    DeviceFuncLogical::SubSystemInfo info;
    if (m_pAlarmHost)
        m_pAlarmHost->GetSubSystemInfo(strHost, nSubSystem, info);
    return ShownName::FromLocal8Bit(info.strName);
}

void AlarmHostDfcAreaWidget::OnUpdateSubSystem(IAlarmHostObserver::Param param)
{
    // Subsystem members and names may change: the alarm notifications read them afresh.
    m_pNotices->Forget();
    if (param.nArg1 < 0) {
        AddNotification(tr("failed to add/move defence."));
        // The zones stay where they were: tiles marked as moved are free zones again.
        m_pUi->WgtDfcArea->KeepRefusedMoves(param.strCode);
        return;
    }
    m_pUi->WgtDfcArea->MoveAnswered(param.strCode, param.nArg2);
    if (!m_pAlarmHost)
        return;

    const bool bCurrentHost = IsCurrentHost(param.strCode);
    if (ReadSubSystems(param.strCode, bCurrentHost) >= 0)
        AddNotification(tr("success to add/move defence."));
    if (bCurrentHost)
        ShowFreeZones();

    int nState = 0;
    if (m_pAlarmHost->QuerySubSystemState(param.strCode, param.nArg2, nState) >= 0) {
        int64_t llId = 0;
        if (ResourceCode::ReadDeviceId(param.strCode, llId) && m_pTreeManage)
            m_pTreeManage->SetSubSystemNodeState(llId, param.nArg2, nState);
        if (bCurrentHost)
            m_pUi->WgtSystemList->SetSubSystemState(nState, param.nArg2);
    }
    if (bCurrentHost)
        ShowSubSystemArea(param.strCode);
    update();
}

int AlarmHostDfcAreaWidget::ReadSubSystems(const std::string& strHost, bool bCurrentHost)
{
    // Another host's subsystems must not replace the ones held for the host on show.
    std::map<int, DeviceFuncLogical::SubSystemInfo> mapOther;
    return m_pAlarmHost->GetSubSystems(strHost, bCurrentHost ? m_mapSubSystems : mapOther);
}

void AlarmHostDfcAreaWidget::OnChangeSystemName(IAlarmHostObserver::Param param)
{
    // Subsystem members and names may change: the alarm notifications read them afresh.
    m_pNotices->Forget();
    // The answer names the host it was sent for; the operator may have switched hosts since.
    int64_t llHost = m_nCurHostId;
    if (!param.strCode.empty() && !ResourceCode::ReadDeviceId(param.strCode, llHost))
        return;
    const bool bCurrentHost = (llHost == m_nCurHostId);
    // The name before the answer: the held record's for the host on show.
    QString strOldName;
    if (bCurrentHost) {
        for (const auto& subSystem : m_mapSubSystems) {
            if (subSystem.second.nSubSystemId == param.nArg2)
                strOldName = ShownName::FromLocal8Bit(subSystem.second.strName);
        }
    }
    // Refused, the device still has the old name.
    if (strOldName.isEmpty() && param.nArg1 < 0)
        strOldName = SubSystemName(ResourceCode::HostText(llHost), param.nArg2);
    if (strOldName.isEmpty())
        strOldName = tr("Subsystem %1").arg(param.nArg2);
    if (param.nArg1 >= 0) {
        if (!m_pAlarmHost)
            return;
        if (ReadSubSystems(ResourceCode::HostText(llHost), bCurrentHost) >= 0) {
            // The source pattern is the plain text; a catalogue may name both names.
            AddNotification(ShownName::Fill(tr("%1", "rename result: %2 the old name, %3 the new one"),
                                        {tr("success to rename subsystem."), strOldName,
                                         SubSystemName(ResourceCode::HostText(llHost), param.nArg2)}));
        }
    } else {
        AddNotification(ShownName::Fill(tr("%1", "rename failure: %2 the subsystem's name"),
                                    {tr("failed to rename subsystem."), strOldName}));
    }
    if (m_pUi->WgtSystemList->ShowsHost(ResourceCode::HostText(llHost)))
        m_pUi->WgtSystemList->ApplySubSystemName(param.nArg2, param.nArg1 != 0);
    if (m_pTreeManage)
        m_pTreeManage->ApplySubSystemName(llHost, param.nArg2, param.nArg1);
}

void AlarmHostDfcAreaWidget::OnEnableSubsystem(IAlarmHostObserver::Param param)
{
    const QString strName = SubSystemName(param.strCode, param.nArg2);
    const bool bEnable = param.bArg4;
    if (param.nArg1 >= 0) {
        AddNotification((bEnable ? tr("success to enable subsystem.") : tr("success to disable subsystem."))
                        + QStringLiteral(" ") + strName);
        if (m_pUi->WgtSystemList->ShowsHost(param.strCode))
            m_pUi->WgtSystemList->SetSubSystemActivated(param.nArg2, bEnable);
        if (IsCurrentHost(param.strCode))
            UpdateSubSystemActivation(param);
    } else {
        AddNotification((bEnable ? tr("failed to enable subsystem.") : tr("failed to disable subsystem."))
                        + QStringLiteral(" ") + strName);
    }
}

void AlarmHostDfcAreaWidget::UpdateSubSystemActivation(const IAlarmHostObserver::Param& param)
{
    for (auto& subSystem : m_mapSubSystems) {
        if (subSystem.second.nSubSystemId == param.nArg2) {
            subSystem.second.bActivated = param.bArg4;
            return;
        }
    }
}

void AlarmHostDfcAreaWidget::OnSetSubSystemStatus(IAlarmHostObserver::Param param)
{
    const QString strName = SubSystemName(param.strCode, param.nArg3);
    // An arm that the device carried out only in part is no plain success: say which zones it
    // left out.
    int64_t llHost = 0;
    int nState = 0;
    if (param.nArg2 == OP_ARM && param.nArg1 >= 0 && m_pAlarmHost && ResourceCode::ReadHostId(param.strCode, llHost)
        && m_pAlarmHost->QuerySubSystemState(param.strCode, param.nArg3, nState) >= 0
        && (nState & STATE_SUBSYSTEM_PART_ARM)) {
        const QStringList listLeft =
            ArmReadiness::NamesOf(ArmReadiness(m_pAlarmHost, m_pDeviceManager).NotArmed(llHost, param.nArg3));
        AddNotification(listLeft.isEmpty()
                            ? tr("%1: partly armed").arg(strName)
                            : tr("%1: partly armed, not armed: %2").arg(strName, listLeft.join(QStringLiteral(", "))));
        return;
    }
    QString strOperation;
    if (param.nArg2 == OP_ARM)
        strOperation = tr("arm");
    else if (param.nArg2 == OP_DISARM)
        strOperation = tr("Disarm");
    // One pattern per operation and outcome: its source gives the pieces as they stand, one
    // after the other; a catalogue may say "Ground floor: armed" instead.
    const bool bDone = param.nArg1 >= 0;
    QString strPattern;
    if (param.nArg2 == OP_ARM)
        strPattern = bDone ? tr("%1 %2%3%4", "subsystem armed") : tr("%1 %2%3%4", "subsystem not armed");
    else if (param.nArg2 == OP_DISARM)
        strPattern = bDone ? tr("%1 %2%3%4", "subsystem disarmed") : tr("%1 %2%3%4", "subsystem not disarmed");
    else
        strPattern = bDone ? tr("%1 %2%3%4", "subsystem command done") : tr("%1 %2%3%4", "subsystem command failed");
    AddNotification(ShownName::Fill(strPattern, {tr("set subsystem:"), strName, strOperation,
                                             bDone ? tr("success!") : tr("fail!")}));
}

void AlarmHostDfcAreaWidget::OnGetHostInfo(IAlarmHostObserver::Param param)
{
    if (!m_pDeviceManager || !m_pAlarmHost || !m_pHostStateDlg)
        return;
    // Only the answer about the host on show fills the dialog; another host's (a request of
    // another console, a late one) leaves it as it is.
    int64_t llId = 0;
    if (!ResourceCode::ReadDeviceId(param.strCode, llId) || llId != m_llHostStateHost)
        return;

    if (param.nArg1 < 0) {
        m_pHostStateDlg->SetHostInfoUnread();
        return;
    }

    HostStateInfo info;
    if (KelvoLogic::IDevice* pDevice = m_pDeviceManager->GetDevice(llId)) {
        info.nVideoNum = pDevice->GetChannelCount(KelvoLogic::CHANNEL_VIDEO);
        info.nDefenceNum = pDevice->GetChannelCount(KelvoLogic::CHANNEL_ZONE);
        info.nAlarmOutNum = pDevice->GetChannelCount(KelvoLogic::CHANNEL_ALARM_OUT);
        pDevice->Release();
    }
    KelvoLogic::DeviceInfo deviceInfo;
    if (m_pDeviceManager->GetDeviceInfo(llId, deviceInfo) == 0)
        info.strName = deviceInfo.strName;
    if (m_pAlarmHost->GetHostInfo(ResourceCode::HostText(llId), info.stHostInfo) < 0) {
        m_pHostStateDlg->SetHostInfoUnread();
        return;
    }
    m_pHostStateDlg->SetHostInfo(info);
}

// ---------------------------------------------------------------------------------------------
// Commands

void AlarmHostDfcAreaWidget::OnBtnSystemClicked(int nId)
{
    const std::string strHost = GetCurHostText();
    std::vector<int> vecChecked;
    m_pUi->WgtSystemList->GetCheckedSubSystems(vecChecked);
    if (vecChecked.empty()) {
        LmGUI::LmMessageBox::ShowInformation(this, tr("Prompt"), tr("Please firstly select subsystem!"),
                                             DIALOG_BUTTON_OK);
        return;
    }
    const PanelCommand* pCommand = PanelCommand::Find(nId, BTN_SUBSYSTEM_ARM, BTN_SUBSYSTEM_UNACTIVATE);
    if (!m_pAlarmHost || !pCommand)
        return;
    QStringList listNames;
    for (int nSubSystem : vecChecked) {
        const QString strName = SubSystemName(strHost, nSubSystem);
        listNames.append(strName.isEmpty() ? QString::number(nSubSystem) : strName);
    }
    const QString strTargets = listNames.join(QStringLiteral(", "));
    QPointer<AlarmHostDfcAreaWidget> guard(this);
    // A plain arm first shows what would keep the subsystems from arming whole; that question
    // stands for the confirmation.
    std::vector<ArmReadiness::Zone> vecNotReady;
    const ArmReadiness readiness(m_pAlarmHost, m_pDeviceManager);
    if (nId == BTN_SUBSYSTEM_ARM) {
        for (int nSubSystem : vecChecked) {
            std::vector<ArmReadiness::Zone> vecOf = readiness.NotReady(m_nCurHostId, nSubSystem);
            vecNotReady.insert(vecNotReady.end(), vecOf.begin(), vecOf.end());
        }
    }
    if (!vecNotReady.empty()) {
        if (ArmReadiness::Ask(this, strTargets, vecNotReady) != ArmReadiness::ANSWER_BYPASS_AND_ARM || !guard)
            return;
        readiness.Bypass(vecNotReady);
    } else if (pCommand->NeedsConfirmation(vecChecked.size())) {
        QAbstractButton* pButton = m_pUi->buttonGroupSystem->button(nId);
        if (!ConfirmCommand(pButton ? pButton->text() : QString(), strTargets) || !guard)
            return;
    }
    for (int nSubSystem : vecChecked)
        pCommand->SendToSubSystem(m_pAlarmHost, strHost, nSubSystem);
}

void AlarmHostDfcAreaWidget::OnRightBtnClicked(QModelIndex index)
{
    if (!m_pTreeCtrl)
        return;
    QStandardItem* pItem = m_pTreeCtrl->GetItem(index);
    if (!pItem || pItem->data(ROLE_NODE_TYPE).toInt() != NODE_DEVICE)
        return;
    // Whole 64-bit ids: a cut id would name another host.
    const int64_t llId = pItem->data(ROLE_DEVICE_ID).toLongLong();
    const int nKey = RunHostMenu(llId);
    const PanelCommand* pCommand = PanelCommand::Find(nKey, MENU_HOST_ARM, MENU_HOST_CHECK_STATE);
    if (!pCommand || !m_pAlarmHost || llId <= 0)
        return;
    QPointer<AlarmHostDfcAreaWidget> guard(this);
    const ArmReadiness readiness(m_pAlarmHost, m_pDeviceManager);
    const std::vector<ArmReadiness::Zone> vecNotReady =
        nKey == MENU_HOST_ARM ? readiness.NotReady(llId, -1) : std::vector<ArmReadiness::Zone>();
    if (!vecNotReady.empty()) {
        if (ArmReadiness::Ask(this, HostShownName(llId), vecNotReady) != ArmReadiness::ANSWER_BYPASS_AND_ARM || !guard)
            return;
        readiness.Bypass(vecNotReady);
    } else if (pCommand->NeedsConfirmation(1)
               && (!ConfirmCommand(HostMenuText(nKey), HostShownName(llId)) || !guard)) {
        return;
    }
    // The menu's commands go to the host that was right-clicked; the panes keep their host, so
    // that the buttons go on commanding the host whose tiles are on show.
    if (pCommand->eCall == PanelCommand::CALL_HOST_STATE)
        ShowHostState(llId);
    else
        pCommand->SendToHost(m_pAlarmHost, llId);
}

int AlarmHostDfcAreaWidget::RunHostMenu(int64_t llId)
{
    int nOutputs = 0;
    if (m_pDeviceManager) {
        if (KelvoLogic::IDevice* pDevice = m_pDeviceManager->GetDevice(llId)) {
            nOutputs = pDevice->GetChannelCount(KelvoLogic::CHANNEL_ALARM_OUT);
            pDevice->Release();
        }
    }
    HostMenu menu(this);
    menu.AddEntry(MENU_HOST_ARM, HostMenuText(MENU_HOST_ARM));
    menu.AddEntry(MENU_HOST_FORCE_ARM, HostMenuText(MENU_HOST_FORCE_ARM), GetHostModelClass(llId) >= FORCE_ARM_CLASS);
    menu.AddEntry(MENU_HOST_DISARM, HostMenuText(MENU_HOST_DISARM));
    menu.AddEntry(MENU_HOST_OPEN_ALARM, HostMenuText(MENU_HOST_OPEN_ALARM));
    menu.AddEntry(MENU_HOST_CLOSE_ALARM, HostMenuText(MENU_HOST_CLOSE_ALARM));
    LmGUI::LmMenu* pSubMenu = menu.AddSubMenu(tr("AlarmOutCtrl"), nOutputs > 0);
    auto* pOutputs = new CActionWidget(pSubMenu, m_pDeviceManager, m_pDeviceFunction, llId, nOutputs);
    if (AlarmOutCtrl* pCtrl = pOutputs->Control())
        pCtrl->SetConfirmAll(m_bConfirmSiteCommands, HostShownName(llId));
    pSubMenu->addAction(pOutputs);
    menu.AddEntry(MENU_HOST_CHECK_STATE, HostMenuText(MENU_HOST_CHECK_STATE));
    return menu.Run();
}

QString AlarmHostDfcAreaWidget::HostMenuText(int nKey)
{
    switch (nKey) {
    case MENU_HOST_ARM:
        return tr("DefenceArm");
    case MENU_HOST_FORCE_ARM:
        return tr("ForceArm");
    case MENU_HOST_DISARM:
        // The same text is the word of the disarm result prompt; the catalogue tells them apart.
        return tr("Disarm", "host menu entry");
    case MENU_HOST_OPEN_ALARM:
        return tr("OpenAlarm");
    case MENU_HOST_CLOSE_ALARM:
        return tr("CloseAlarm");
    case MENU_HOST_CHECK_STATE:
        return tr("CheckState");
    default:
        return QString();
    }
}

void AlarmHostDfcAreaWidget::ShowHostState(int64_t llId)
{
    const int nHostClass = GetHostModelClass(llId);
    const bool bAsked = m_pAlarmHost->RequestHostInfo(ResourceCode::HostText(llId)) >= 0;
    // One status dialog at a time: a new check replaces the one before.
    delete m_pHostStateDlg;
    m_pHostStateDlg = new AlarmHostState(nHostClass, this);
    m_llHostStateHost = llId;
    m_pHostStateDlg->Init(m_pDeviceManager, m_pDeviceFunction);
    // A request the service turned down will get no answer: say so rather than wait.
    if (!bAsked)
        m_pHostStateDlg->SetHostInfoUnread();
    m_pHostStateDlg->exec();
}

void AlarmHostDfcAreaWidget::SetConfirmSiteCommands(bool bConfirm)
{
    m_bConfirmSiteCommands = bConfirm;
}

bool AlarmHostDfcAreaWidget::ConfirmCommand(const QString& strCommand, const QString& strTarget)
{
    if (!m_bConfirmSiteCommands)
        return true;
    return CommandConfirmation::Ask(this, tr("Send \"%1\" to %2?").arg(strCommand, strTarget), strCommand);
}

QString AlarmHostDfcAreaWidget::HostShownName(int64_t llDeviceId)
{
    return m_pNotices->HostShownName(llDeviceId);
}

void AlarmHostDfcAreaWidget::OnBtnDefenceClicked(int nId)
{
    if (!m_pAlarmHost)
        return;
    std::vector<std::string> vecCodes;
    if (IsSubSystemAreaOnShow())
        m_pUi->WgtSystemArea->GetCheckedZones(vecCodes);
    else
        m_pUi->WgtDfcArea->GetCheckedZones(vecCodes);
    if (vecCodes.empty()) {
        LmGUI::LmMessageBox::ShowInformation(this, tr("Prompt"), tr("Please firstly select defence!"),
                                             DIALOG_BUTTON_OK);
        return;
    }
    const PanelCommand* pCommand = PanelCommand::Find(nId, BTN_ZONE_ARM, BTN_ISOLATE);
    if (!pCommand)
        return;
    if (m_bConfirmSiteCommands && pCommand->NeedsConfirmation(vecCodes.size())) {
        QAbstractButton* pButton = m_pUi->buttonGroupDefence->button(nId);
        const QString strAction = pButton ? pButton->text() : QString();
        QPointer<AlarmHostDfcAreaWidget> guard(this);
        const QString strText = tr("Send \"%1\" to %2 zones of %3?")
                                    .arg(strAction, QString::number(vecCodes.size()), HostShownName(m_nCurHostId));
        if (!CommandConfirmation::Ask(this, strText, strAction) || !guard || !m_pAlarmHost)
            return;
    }
    for (const std::string& strCode : vecCodes)
        pCommand->SendToZone(m_pAlarmHost, strCode);
}

// ---------------------------------------------------------------------------------------------
// Layout

void AlarmHostDfcAreaWidget::OnHideDefenceWidget()
{
    if (m_pUi->WgtDfcArea->isVisibleTo(this)) {
        m_pUi->pBtnHideDefence->setStyleSheet(FoldStyle(true));
        m_pUi->WgtDfcArea->hide();
    } else {
        m_pUi->pBtnHideDefence->setStyleSheet(FoldStyle(false));
        m_pUi->WgtDfcArea->show();
    }
    DescribeFoldButtons();
    ArrangePanes();
    ApplyZonePaneHeight();
}

void AlarmHostDfcAreaWidget::OnHideSubSystemsWidget()
{
    if (m_pUi->WgtSystemList->isVisibleTo(this)) {
        m_pUi->pBntHideSystemList->setStyleSheet(FoldStyle(true));
        m_pUi->WgtSystemList->hide();
    } else {
        m_pUi->pBntHideSystemList->setStyleSheet(FoldStyle(false));
        m_pUi->WgtSystemList->show();
    }
    DescribeFoldButtons();
    ArrangePanes();
    ApplyZonePaneHeight();
}

void AlarmHostDfcAreaWidget::DescribeFoldButtons()
{
    // The fold buttons show only a picture: assistive technology hears what they fold.
    m_pUi->pBtnHideDefence->setAccessibleName(tr("Zone list"));
    m_pUi->pBtnHideDefence->setAccessibleDescription(m_pUi->WgtDfcArea->isVisibleTo(this) ? tr("open") : tr("folded"));
    m_pUi->pBntHideSystemList->setAccessibleName(tr("Subsystem list"));
    m_pUi->pBntHideSystemList->setAccessibleDescription(m_pUi->WgtSystemList->isVisibleTo(this) ? tr("open")
                                                                                                 : tr("folded"));
}

void AlarmHostDfcAreaWidget::ArrangePanes()
{
    // The handle between the zone pane and the subsystems shares the column. Minimum heights
    // are constant, so that the page's minimum never grows with the window.
    m_pUi->WgtSystemList->setMinimumSize(0, LIST_FLOOR);
    m_pUi->WgtSystemArea->setMinimumSize(0, AREA_FLOOR);
    const bool bLowerShown = m_pUi->WgtSystemList->isVisibleTo(this) || m_pUi->WgtSystemArea->isVisibleTo(this);
    const bool bZonesShown = m_pUi->WgtDfcArea->isVisibleTo(this);
    // The filter row serves whichever zone list is on show, and goes with the last of them; with
    // the hint in their place (no host chosen, or one offline) there is nothing to filter. It
    // counts in the zone pane's floor: row and tiles give way down to DEFENCE_FLOOR together.
    const bool bHint = m_pNoHostHint && m_pNoHostHint->isVisibleTo(this);
    const bool bFilterRow = !bHint && (bZonesShown || m_pUi->WgtSystemArea->isVisibleTo(this));
    if (m_pZoneFilter)
        m_pZoneFilter->setVisible(bFilterRow);
    const int nZoneListFloor = DEFENCE_FLOOR - (m_pZoneFilter && bFilterRow ? m_pZoneFilter->maximumHeight() : 0);
    m_pUi->WgtDfcArea->setMinimumHeight(nZoneListFloor);
    // With the subsystem list folded only its title row stays below, and the zones take the rest.
    int nLowerMax = QWIDGETSIZE_MAX;
    if (!bLowerShown && bZonesShown) {
        nLowerMax = 0;
        for (QWidget* pRow : {m_pUi->SpaceWidget, m_pUi->wgtSystemBtns})
            if (pRow->isVisibleTo(this))
                nLowerMax += pRow->maximumHeight();
    }
    m_pUi->wgtLowerPanes->setMaximumHeight(nLowerMax);
    // The spacer keeps the folded title row at the top while nothing else is on show.
    const bool bSpacer = !bLowerShown && !bZonesShown;
    m_pUi->verticalSpacer->changeSize(20, bSpacer ? 40 : 0, QSizePolicy::Minimum,
                                      bSpacer ? QSizePolicy::Expanding : QSizePolicy::Fixed);
    m_pUi->verticalLayout_5->invalidate();
    const int nZonesFloor = bZonesShown ? nZoneListFloor + m_pUi->splitterZones->handleWidth() : 0;
    m_pUi->splitterZones->setMinimumHeight(nZonesFloor + m_pUi->verticalLayout_5->minimumSize().height());
}

void AlarmHostDfcAreaWidget::SetZonePaneHeight(int nHeight)
{
    if (nHeight <= 0)
        return;
    m_nZonePaneHeight = nHeight;
    ApplyZonePaneHeight();
}

int AlarmHostDfcAreaWidget::ZonePaneHeight() const
{
    return m_pUi->WgtDfcArea->isVisibleTo(this) ? m_pUi->WgtDfcArea->height() : m_nZonePaneHeight;
}

void AlarmHostDfcAreaWidget::ApplyZonePaneHeight()
{
    if (!m_pUi->WgtDfcArea->isVisibleTo(this) || !m_pUi->wgtLowerPanes->isVisibleTo(this))
        return;
    // The handle's room as laid out now, not as the form was drawn.
    layout()->activate();
    m_pUi->wgtRightColumn->layout()->activate();
    QSplitter* pSplitter = m_pUi->splitterZones;
    const int nTotal = std::max(0, pSplitter->height() - pSplitter->handleWidth());
    // Until the operator drags the handle the zones take two thirds of the column.
    const int nLowerMax = m_pUi->wgtLowerPanes->maximumHeight();
    int nZones = m_nZonePaneHeight > 0 ? std::min(m_nZonePaneHeight, nTotal - LIST_FLOOR) : nTotal * 2 / 3;
    if (nLowerMax < QWIDGETSIZE_MAX)   // the subsystems folded to their title row
        nZones = nTotal - nLowerMax;
    const int nZoneHeight = std::max(m_pUi->WgtDfcArea->minimumHeight(), nZones);
    pSplitter->setSizes({nZoneHeight, std::max(0, nTotal - nZoneHeight)});
}

void AlarmHostDfcAreaWidget::OnZoneSplitterMoved(int, int)
{
    m_nZonePaneHeight = m_pUi->WgtDfcArea->height();
    m_pZonePaneTimer->start();
}

void AlarmHostDfcAreaWidget::OnZonePaneHeightSettled()
{
    emit signalZonePaneHeightChanged(ZonePaneHeight());
}

void AlarmHostDfcAreaWidget::SetTreeWidth(int nWidth)
{
    if (nWidth <= 0)
        return;
    const int nTotal = std::max(width(), m_pUi->splitterTree->width());
    m_pUi->splitterTree->setSizes({nWidth, std::max(0, nTotal - nWidth)});
}

int AlarmHostDfcAreaWidget::TreeWidth() const
{
    return m_pUi->wgtLeftBar->width();
}

void AlarmHostDfcAreaWidget::OnTreeSplitterMoved(int, int)
{
    m_pTreeWidthTimer->start();
}

void AlarmHostDfcAreaWidget::OnTreeWidthSettled()
{
    emit signalTreeWidthChanged(TreeWidth());
}

void AlarmHostDfcAreaWidget::resizeEvent(QResizeEvent* pEvent)
{
    ArrangePanes();
    QWidget::resizeEvent(pEvent);
}

} // namespace AlarmHostUI
