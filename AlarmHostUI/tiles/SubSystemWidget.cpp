#include "tiles/SubSystemWidget.h"
#include "tiles/MenuPlace.h"
#include "ui_SubSystemWidget.h"

#include <QAction>
#include <QTextCodec>

#include <QPointer>
#include "LmGUI/LmMenu.h"
#include "dialogs/RenameSubsystemDlg.h"
#include "link/AlarmHostCodes.h"
#include "link/ResourceCode.h"
#include "link/ShownName.h"
#include "icons/AlarmHostIconManager.h"
#include "panel/ArmReadiness.h"
#include "panel/PanelCommand.h"
#include "tiles/TileLook.h"

namespace AlarmHostUI {

namespace {

// Kinds whose second argument is a subsystem number.
bool IsSubSystemEvent(uint32_t nKind)
{
    return nKind == DeviceFuncLogical::EVT_UPDATE_SUBSYSTEM
        || nKind == DeviceFuncLogical::EVT_CHANGE_SYSTEM_NAME
        || nKind == DeviceFuncLogical::EVT_ENABLE_SUBSYSTEM
        || nKind == DeviceFuncLogical::EVT_CHANGE_SYSTEM_STATUS;
}

} // namespace

SubSystemWidget::SubSystemWidget(QWidget* parent)
    : TileWidget(parent)
    , ui(new Ui::SubSystemWidget)
    , m_nSubSystemId(0)
    , m_pDeviceFunction(nullptr)
    , m_pAlarmHost(nullptr)
    , m_bActivated(true)
    , m_bHasZones(true)
    , m_nShownIcon(-1)
{
    AlarmHostIconManager::LoadIcons();
    ui->setupUi(this);
    ui->m_labelName->setTextFormat(Qt::PlainText);
    ui->labelSystem->setTextFormat(Qt::PlainText);
    ShowIcon(ICON_SUBSYSTEM_NORMAL);
    connect(this, SIGNAL(signalRightClicked()), this, SLOT(OnRightClicked()));
    connect(this, SIGNAL(signalCheakSubsystemNum(IAlarmHostObserver::Param)),
            this, SLOT(OnCheakSubsystemNum(IAlarmHostObserver::Param)));
    ui->m_labelName->setAlignment(Qt::AlignCenter);
}

SubSystemWidget::~SubSystemWidget()
{
    // Does nothing if the owner has already detached the tile.
    DetachService();
    delete ui;
}

void SubSystemWidget::DetachService()
{
    if (m_pAlarmHost) {
        m_pAlarmHost->DetachObserver(this);
        // The null pointer marks the tile as detached: a second call does nothing, the slots skip
        // the service, and SetService attaches again even for the same manager.
        m_pAlarmHost = nullptr;
    }
}

void SubSystemWidget::Reuse()
{
    m_strNewName.clear();
    m_renamed = MenuTarget();
    m_strFirstZone.clear();
    m_bChecked = false;
    update();
}

void SubSystemWidget::SetService(DeviceFuncLogical::IDeviceFunctionManager* pDeviceFunction)
{
    // A null manager is ignored and the present service stays attached.
    if (!pDeviceFunction)
        return;
    // Already its observer: nothing to do.
    if (pDeviceFunction == m_pDeviceFunction && m_pAlarmHost
        && m_pAlarmHost == pDeviceFunction->GetAlarmHostFunction())
        return;
    // The old service is left before the new pointer overwrites it; afterwards it could no longer
    // be reached to detach.
    if (m_pAlarmHost)
        m_pAlarmHost->DetachObserver(this);
    m_pDeviceFunction = pDeviceFunction;
    m_pAlarmHost = m_pDeviceFunction->GetAlarmHostFunction();
    if (m_pAlarmHost)
        m_pAlarmHost->AttachObserver(this);
}

void SubSystemWidget::SetInfo(const std::string& strHostText, const DeviceFuncLogical::SubSystemInfo& info)
{
    if (!info.vecZones.empty()) {
        m_bHasZones = true;
        m_strFirstZone = info.vecZones.front();
    } else {
        // The first zone's code may stay from earlier; SetState tests this flag before it reads
        // that code.
        m_bHasZones = false;
    }
    m_strHostText = strHostText;
    m_nSubSystemId = info.nSubSystemId;
    m_bActivated = info.bActivated;

    m_strName = ShownName::FromLocal8Bit(info.strName);
    TileLook::ShowName(ui->m_labelName, m_strName);
    // Needed even though ShowIcon describes too: ShowIcon does so only when the slot changes, and
    // two subsystems with the same icon still differ in name.
    Describe();

    if (info.bActivated) {
        // Without a service the icon stays as it was. SetState reads the zone and activation
        // members, so they are set above.
        if (m_pAlarmHost)
            SetState(m_pAlarmHost->GetSubSystemState(m_strHostText, m_nSubSystemId));
    } else {
        ShowIcon(ICON_SUBSYSTEM_INACTIVE);
    }
}

void SubSystemWidget::SetActivated(bool bActivated)
{
    // Stores the flag only; the icon follows at the next SetState or RefreshState.
    m_bActivated = bActivated;
}

void SubSystemWidget::RefreshState(bool bActivated)
{
    // The argument is not stored. SetState still tests m_bActivated, so a tile last marked
    // inactive keeps the inactive icon even for true until SetActivated(true) is called.
    if (bActivated) {
        if (m_pAlarmHost)
            SetState(m_pAlarmHost->GetSubSystemState(m_strHostText, m_nSubSystemId));
    } else {
        ShowIcon(ICON_SUBSYSTEM_INACTIVE);
    }
}

void SubSystemWidget::SetState(int nState)
{
    int nCandidate = ICON_SUBSYSTEM_NORMAL;
    // An unknown state (-1) has every bit set; it says nothing, least of all alarm.
    if (nState < 0)
        nCandidate = ICON_SUBSYSTEM_NORMAL;
    else if (nState & STATE_ALARM)
        nCandidate = ICON_SUBSYSTEM_ALARM;
    else if (nState == STATE_ARM || nState == STATE_SUBSYSTEM_ARM)
        nCandidate = ICON_SUBSYSTEM_ARMED;
    else if (nState == STATE_DISARM || nState == STATE_SUBSYSTEM_DISARM)
        nCandidate = ICON_SUBSYSTEM_DISARMED;
    else if (nState == STATE_SUBSYSTEM_PART_ARM)
        nCandidate = ICON_SUBSYSTEM_PART_ARMED;

    // Inactive outranks every state, alarm included, and having no zones comes next. The candidate
    // chosen above is used only when neither applies.
    if (!m_bActivated) {
        ShowIcon(ICON_SUBSYSTEM_INACTIVE);
        return;
    }
    if (!m_bHasZones) {
        ShowIcon(ICON_SUBSYSTEM_NORMAL);
        return;
    }
    // The parity gives the arm state: a first zone in state 5 leaves 1 and shows armed, state 4
    // leaves 0 and shows disarmed. An unknown -1 leaves -1 in C++, matches neither and falls
    // through to the candidate.
    if (nState == 0 && m_pAlarmHost) {
        // A subsystem without a state of its own follows its first zone's arm state.
        const int nParity = m_pAlarmHost->GetState(m_strFirstZone) % 2;
        if (nParity == 1) {
            ShowIcon(ICON_SUBSYSTEM_ARMED);
            return;
        }
        if (nParity == 0) {
            ShowIcon(ICON_SUBSYSTEM_DISARMED);
            return;
        }
    }
    ShowIcon(nCandidate);
}

void SubSystemWidget::SetChecked(bool bChecked)
{
    // Unlike Toggle this emits no signal, so a caller that ticks tiles in code does not set off
    // its own click handler.
    m_bChecked = bChecked;
    Describe();
    update();
}

bool SubSystemWidget::IsChecked() const
{
    return m_bChecked;
}

std::string SubSystemWidget::GetHostText() const
{
    return m_strHostText;
}

int SubSystemWidget::GetSubSystemId() const
{
    return m_nSubSystemId;
}

void SubSystemWidget::ApplyNewName(bool bFailed)
{
    if (bFailed)
        return;
    // The name typed here is known only to the tile that asked; a tile rebuilt since (or one
    // renamed from elsewhere) takes the device's own record of the confirmed name.
    QString strName = m_renamed.nSubSystemId == m_nSubSystemId && m_renamed.llHostId == CurrentTarget().llHostId
        ? m_strNewName
        : QString();
    m_strNewName.clear();
    m_renamed = MenuTarget();
    DeviceFuncLogical::SubSystemInfo info;
    if (strName.isEmpty() && m_pAlarmHost && m_pAlarmHost->GetSubSystemInfo(m_strHostText, m_nSubSystemId, info) >= 0)
        strName = QString::fromLocal8Bit(info.strName.c_str(), static_cast<int>(info.strName.size()));
    if (strName.isEmpty())
        return;
    m_strName = ShownName::Plain(strName);
    TileLook::ShowName(ui->m_labelName, m_strName);
    Describe();
}

void SubSystemWidget::Notify(const IAlarmHostObserver::Param& param)
{
    // Only subsystem events can change what the tile shows: zone events, by far the most
    // frequent, would otherwise cost one queued call per tile each.
    if (!IsSubSystemEvent(param.nKind))
        return;
    IAlarmHostObserver::Param copy = param;
    // Runs on the thread that called Notify, so nothing of the tile is read or changed here.
    emit signalCheakSubsystemNum(copy);
}

MenuTarget SubSystemWidget::CurrentTarget() const
{
    MenuTarget target;
    target.nList = m_fnHolds ? int(MenuTarget::LIST_SUBSYSTEMS) : int(MenuTarget::LIST_NONE);
    int64_t llHostId = -1;
    if (ResourceCode::ReadHostId(m_strHostText, llHostId))
        target.llHostId = llHostId;
    target.nSubSystemId = m_nSubSystemId;
    return target;
}

bool SubSystemWidget::StillHolds(const MenuTarget& target) const
{
    return m_fnHolds ? m_fnHolds(target) : target == CurrentTarget();
}

void SubSystemWidget::OnRightClicked()
{
    // Everything the menu and the rename dialog do is for the subsystem the menu opens on,
    // whatever the tile shows later.
    const MenuTarget target = CurrentTarget();
    // Menu and dialog on the heap and guarded: the page may be destroyed while they run.
    QPointer<SubSystemWidget> guard(this);
    QPointer<LmGUI::LmMenu> pMenu = new LmGUI::LmMenu(this);
    const QList<QPair<QAction*, int>> listEntries = {
        qMakePair(pMenu->addAction(tr("DefenceArm")), int(MENU_SUBSYSTEM_ARM)),
        qMakePair(pMenu->addAction(tr("Disarm")), int(MENU_SUBSYSTEM_DISARM)),
        qMakePair(pMenu->addAction(tr("Rename")), int(MENU_SUBSYSTEM_RENAME))};
    Opened(pMenu, target);
    QAction* pChosen = pMenu->exec(MenuPlace::Here());
    if (!guard)
        return;
    const PanelCommand* pCommand = nullptr;
    for (const auto& entry : listEntries) {
        if (pChosen && pChosen == entry.first)
            pCommand = PanelCommand::Find(entry.second, MENU_SUBSYSTEM_ARM, MENU_SUBSYSTEM_RENAME);
    }
    delete pMenu.data();
    if (ClosedForGoneTarget() || (pCommand && !StillHolds(target))) {
        if (!ClosedForGoneTarget())
            MenuTarget::TellGone();
        Closed();
        return;
    }
    Closed();
    if (!m_pAlarmHost || !pCommand)
        return;

    const std::string strHost = ResourceCode::HostText(target.llHostId);
    if (pCommand->eCall != PanelCommand::CALL_RENAME) {
        // A plain arm shows first what would keep the subsystem from arming whole.
        if (pCommand->eCall == PanelCommand::CALL_SUBSYSTEM_OP && pCommand->nOperation == OP_ARM) {
            const ArmReadiness readiness(m_pAlarmHost, m_pDeviceManager);
            const std::vector<ArmReadiness::Zone> vecNotReady = readiness.NotReady(target.llHostId, target.nSubSystemId);
            const QString strName = TileLook::WholeName(ui->m_labelName);
            if (ArmReadiness::Ask(this, strName, vecNotReady) == ArmReadiness::ANSWER_CANCEL || !guard)
                return;
            if (!StillHolds(target)) {
                MenuTarget::TellGone();
                return;
            }
            readiness.Bypass(vecNotReady);
        }
        pCommand->SendToSubSystem(m_pAlarmHost, strHost, target.nSubSystemId);
    } else {
        // The name shown when the menu opened: the tile may show another subsystem by now.
        QPointer<RenameSubsystemDlg> pDlg = new RenameSubsystemDlg(this, TileLook::WholeName(ui->m_labelName));
        connect(pDlg, SIGNAL(signaRenameSubSystem(QString)), this, SLOT(OnEditFinishied(QString)));
        Opened(pDlg, target);
        pDlg->exec();
        if (!guard)
            return;   // gone with the page while the dialog ran, the dialog with it
        Closed();
        delete pDlg.data();
    }
}

void SubSystemWidget::OnEditFinishied(QString strName)
{
    // From the rename dialog: for the subsystem it was opened for, and only while it is shown.
    const MenuTarget target = HasOpenPopup() ? OpenTarget() : CurrentTarget();
    if (ClosedForGoneTarget())
        return;
    if (!StillHolds(target)) {
        MenuTarget::TellGone();
        return;
    }
    if (m_pAlarmHost) {
        const QByteArray baName = strName.toLocal8Bit();
        m_pAlarmHost->RenameSubSystem(ResourceCode::HostText(target.llHostId), target.nSubSystemId,
                                      std::string(baName.constData(), static_cast<size_t>(baName.size())));
    }
    m_strNewName = strName;
    m_renamed = target;
}

void SubSystemWidget::OnCheakSubsystemNum(IAlarmHostObserver::Param param)
{
    // Only events about this tile's own subsystem can change its zones; everything else
    // (zone state storms included) costs nothing.
    if (!m_pAlarmHost || !IsSubSystemEvent(param.nKind))
        return;
    int64_t llHost = -1;
    if (param.nArg2 != m_nSubSystemId || !ResourceCode::ReadHostId(param.strCode, llHost)
        || llHost != CurrentTarget().llHostId)
        return;

    DeviceFuncLogical::SubSystemInfo info;
    if (m_pAlarmHost->GetSubSystemInfo(m_strHostText, m_nSubSystemId, info) < 0)
        return;
    if (!info.vecZones.empty()) {
        m_bHasZones = true;
        m_strFirstZone = info.vecZones.front();
    } else {
        m_bHasZones = false;
    }
}

void SubSystemWidget::Toggled()
{
    emit signalSystemLeftClicked(m_bActivated);
}

void SubSystemWidget::MenuAsked()
{
    emit signalRightClicked();
}

void SubSystemWidget::Describe()
{
    TileLook::Describe(this, ui->labelSystem, m_strName, TileLook::SubSystemWords(m_nShownIcon), m_bChecked);
}

void SubSystemWidget::ShowIcon(int nIcon)
{
    // TileLook::ShowIcon changes the slot through a reference, so the old value is kept to tell
    // whether the texts need rebuilding.
    const int nBefore = m_nShownIcon;
    TileLook::ShowIcon(ui->labelSystem, m_nShownIcon, nIcon);
    if (m_nShownIcon != nBefore)
        Describe();
}

} // namespace AlarmHostUI
