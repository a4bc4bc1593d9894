/*
 * Draws one zone as a tile with a name, a state icon and a tick, and runs the context menu that
 * sends commands for that zone. States given to the tile become an icon and the words of its tool
 * tip, and an arriving state may also enter the zone in the shared alarm register. Tiles are
 * reused for other zones, so the menu works on a target copied before it opens and checks it again
 * before anything is sent. Most commands go straight to the service, while moves into and out of
 * subsystems leave as signals.
 */
#include "tiles/DfcAreaWidget.h"
#include "tiles/MenuPlace.h"
#include "ui_DfcAreaWidget.h"

#include <QAction>

#include <QPointer>
#include "LmGUI/LmMenu.h"
#include "LmGUI/LmMessageNotify.h"
#include "alarms/CAlarmEventTackle.h"
#include "link/AlarmHostCodes.h"
#include "link/ResourceCode.h"
#include "link/ShownName.h"
#include "icons/AlarmHostIconManager.h"
#include "panel/PanelCommand.h"
#include "tiles/TileLook.h"
#include "tiles/ZoneTileGrid.h"
#include "tiles/ZoneStateFacts.h"

namespace AlarmHostUI {

namespace {

// A menu text shows "&" only when doubled; a single one would become a mnemonic.
QString MenuText(QString strName)
{
    // "A&B" becomes "A&&B", which the menu shows as "A&B".
    return strName.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

DfcAreaWidget::DfcAreaWidget(QWidget* parent)
    : TileWidget(parent)
    , ui(new Ui::DfcAreaWidget)
    , m_bInSubSystem(false)
    , m_nDeviceId(-1)
    , m_nZoneNo(0)
    , m_nAction(-1)
    , m_pDeviceFunction(nullptr)
    , m_pAlarmHost(nullptr)
    , m_nShownIcon(-1)
    , m_nZoneState(-1)
{
    ui->setupUi(this);
    // Names come from outside: as plain text, one holding "<b>" is shown as typed instead of being
    // read as markup.
    ui->labelDfcArea->setTextFormat(Qt::PlainText);
    ui->iconlabel->setTextFormat(Qt::PlainText);
    // Fills the shared pixmap table before the first icon is shown; until it is filled, GetPixmap
    // gives null pixmaps.
    AlarmHostIconManager::LoadIcons();
    connect(this, SIGNAL(emitRightClicked()), this, SLOT(OnRightClicked()));
    ShowIcon(ICON_ZONE_NORMAL);
}

DfcAreaWidget::~DfcAreaWidget()
{
    if (m_pAlarmHost) {
        m_pAlarmHost->DetachObserver(this);
        m_pAlarmHost = nullptr;
    }
    delete ui;
}

// A null manager is ignored and the former service stays. Until a service is set, UpdateIcon can
// only show an alarm from the register or keep the present icon.
void DfcAreaWidget::SetService(DeviceFuncLogical::IDeviceFunctionManager* pDeviceFunction)
{
    if (!pDeviceFunction)
        return;
    m_pDeviceFunction = pDeviceFunction;
    m_pAlarmHost = m_pDeviceFunction->GetAlarmHostFunction();
}

// Gives the tile its code, which makes HasZone() true and so allows ticking. The icon and the tick
// are left as they were, so a reused tile needs them set separately.
void DfcAreaWidget::SetInfo(const ZoneInfo& info)
{
    m_strName = ShownName::FromUtf8(info.strName);
    // The state belonged to the zone shown before and must not colour the new zone's words.
    m_nZoneState = -1;
    TileLook::ShowName(ui->labelDfcArea, m_strName);
    Describe();
    m_nDeviceId = info.nDeviceId;
    m_nZoneNo = info.nZoneNo;
    m_strCode = ResourceCode::ZoneCode(m_nDeviceId, m_nZoneNo);
}

void DfcAreaWidget::SetInSubSystem(bool bInSubSystem)
{
    m_bInSubSystem = bInSubSystem;
}

void DfcAreaWidget::ClearInfo()
{
    m_strName.clear();
    m_nZoneState = -1;
    TileLook::ShowName(ui->labelDfcArea, QStringLiteral("TextLabel"));
    Describe();
    m_nDeviceId = -1;
    m_nZoneNo = 0;
    m_strCode.clear();
}

void DfcAreaWidget::UpdateIcon(std::string strCode)
{
    ShowIcon(FirstIcon(m_pAlarmHost, strCode, OwnZone(), m_nShownIcon));
}

int DfcAreaWidget::FirstIcon(DeviceFuncLogical::IAlarmHostFunction* pAlarmHost, const std::string& strCode,
                             const DeviceEvent& ownZone, int nShown)
{
    // The register wins over the device's state and is asked first, so an alarm shows even without
    // a service.
    if (CAlarmEventTackle::GetInstance()->IsAlarm(strCode))
        return ICON_ZONE_ALARM;
    if (!pAlarmHost)
        return nShown;
    // The state read for the given code is applied under the tile's own code (empty for a
    // zone without a record), as SetState does.
    return NextIcon(pAlarmHost, ownZone, pAlarmHost->GetState(strCode), false, nShown);
}

void DfcAreaWidget::ShowStateIcon(int nIcon, int nZoneState)
{
    m_nZoneState = nZoneState;
    TileLook::ShowIcon(ui->iconlabel, m_nShownIcon, nIcon);
    // Called whatever the icon did, because the state can differ under the same icon.
    Describe();
}

void DfcAreaWidget::SetState(int nState, bool bRefresh)
{
    // Stored before ShowIcon, whose call to Describe reads it.
    m_nZoneState = nState;
    ShowIcon(NextIcon(m_pAlarmHost, OwnZone(), nState, bRefresh, m_nShownIcon));
}

void DfcAreaWidget::ShowState(const ZoneStateFacts& facts)
{
    m_nZoneState = facts.nState;
    ShowIcon(facts.Icon(m_nShownIcon));
}

int DfcAreaWidget::NextIcon(DeviceFuncLogical::IAlarmHostFunction* pAlarmHost, const DeviceEvent& zone, int nState,
                            bool bRefresh, int nShown)
{
    CAlarmEventTackle* pRegister = CAlarmEventTackle::GetInstance();
    // Gathered before the zone is added, so the facts are taken from the register as it was when
    // the state arrived.
    const ZoneStateFacts facts = ZoneStateFacts::Gather(pAlarmHost, pRegister, zone, nState, bRefresh);
    if (facts.Registers())
        pRegister->AddNewAlarm(zone);
    return facts.Icon(nShown);
}

DeviceEvent DfcAreaWidget::OwnZone() const
{
    return HasZone() ? DeviceEvent::OfZone(m_nDeviceId, m_nZoneNo) : DeviceEvent();
}

void DfcAreaWidget::SetChecked(bool bChecked)
{
    // A tick is refused without a zone, so SetInfo has to come before SetChecked(true).
    m_bChecked = bChecked && HasZone();
    Describe();
    update();
}

bool DfcAreaWidget::IsChecked() const
{
    return m_bChecked;
}

std::string DfcAreaWidget::GetCode() const
{
    return m_strCode;
}

void DfcAreaWidget::Notify(const IAlarmHostObserver::Param& /*param*/)
{
}

MenuTarget DfcAreaWidget::CurrentTarget() const
{
    MenuTarget target;
    if (m_pGrid)
        target.nList = m_pGrid->List();
    target.llHostId = m_nDeviceId;
    target.strZoneCode = m_strCode;
    target.bInSubSystem = m_bInSubSystem;
    return target;
}

bool DfcAreaWidget::StillHolds(const MenuTarget& target) const
{
    // With a grid its rows decide, since this tile may show another zone by now; a tile on its own
    // can only compare itself.
    if (m_pGrid)
        return m_pGrid->Holds(target);
    return target == CurrentTarget();
}

void DfcAreaWidget::OnRightClicked()
{
    // Stays -1 when the menu is dismissed, and also when a move into a subsystem is chosen.
    m_nAction = -1;
    // Everything the menu does is for the zone it opens on, whatever the tile shows later.
    const MenuTarget target = CurrentTarget();
    if (m_pAlarmHost) {
        m_mapSubSystems.clear();
        m_pAlarmHost->GetSubSystems(ResourceCode::HostText(target.llHostId), m_mapSubSystems);
    }

    // On the heap and guarded: the page may be destroyed while the menu's loop runs.
    QPointer<DfcAreaWidget> guard(this);
    QPointer<LmGUI::LmMenu> pMenu = new LmGUI::LmMenu(this);
    QList<QPair<QAction*, int>> listEntries;
    const auto addEntry = [&](int nKey, const QString& strText) {
        listEntries.append(qMakePair(pMenu->addAction(strText), nKey));
    };
    addEntry(MENU_ZONE_ARM, tr("DefenceArm"));
    addEntry(MENU_ZONE_DISARM, tr("Disarm"));
    addEntry(MENU_ZONE_BYPASS, tr("Bypass"));
    addEntry(MENU_ZONE_NORMAL, tr("Normal"));
    addEntry(MENU_ZONE_ISOLATE, tr("Isolate"));
    addEntry(MENU_ZONE_CANCEL_ALARM, tr("CancelAlarm"));
    QList<QAction*> listSubSystemActions;
    if (m_bInSubSystem) {
        addEntry(MENU_ZONE_REMOVE_SYSTEM, tr("RemoveSystem"));
    } else {
        LmGUI::LmMenu* pSubMenu = new LmGUI::LmMenu(tr("MoveToSystem"), pMenu);
        for (auto it = m_mapSubSystems.cbegin(); it != m_mapSubSystems.cend(); ++it) {
            const std::string& strRaw = it->second.strName;
            // DfcAreaListWidget::MoveToSubSystem decodes the name in the same way and compares it
            // with this one; decoded differently here, the move would find no subsystem.
            const QString strName = QString::fromLocal8Bit(strRaw.c_str(), static_cast<int>(strRaw.size()));
            QAction* pAction = new QAction(MenuText(ShownName::Plain(strName)), pSubMenu);
            // The shown text is escaped; the real name and the number travel with the entry.
            pAction->setData(it->second.nSubSystemId);
            pAction->setProperty("subSystemName", strName);
            pSubMenu->addAction(pAction);
            listSubSystemActions.append(pAction);
        }
        pMenu->addMenu(pSubMenu);
    }

    QAction* pChosen = nullptr;
    // For an unticked tile the menu is never run: pChosen stays null and the rest only tidies up.
    if (m_bChecked && HasZone()) {
        Opened(pMenu, target);
        pChosen = pMenu->exec(MenuPlace::Here());
    }
    if (!guard)
        return;   // gone with the page, menu included
    const PanelCommand* pCommand = nullptr;
    bool bMove = false;
    QString strMoveTo;
    int nMoveTo = 0;
    for (const auto& entry : qAsConst(listEntries)) {
        if (pChosen && pChosen == entry.first)
            pCommand = PanelCommand::Find(entry.second, MENU_ZONE_ARM, MENU_ZONE_REMOVE_SYSTEM);
    }
    if (pChosen && listSubSystemActions.contains(pChosen)) {
        // Number and name are read out now, because the action is destroyed with the menu below.
        bMove = true;
        nMoveTo = pChosen->data().toInt();
        strMoveTo = pChosen->property("subSystemName").toString();
    }
    delete pMenu.data();
    // Without a choice StillHolds is not asked, as nothing would be sent anyway.
    if (ClosedForGoneTarget() || ((pCommand || bMove) && !StillHolds(target))) {
        // The zone left the list (or the list shows another host or subsystem): nothing goes.
        if (!ClosedForGoneTarget())
            MenuTarget::TellGone();
        Closed();
        return;
    }

    if (pCommand) {
        // Kept as the offset from ZONE_MENU_BASE, not as the menu key itself.
        m_nAction = pCommand->nKey - ZONE_MENU_BASE;
        if (pCommand->eCall == PanelCommand::CALL_REMOVE_ZONES)
            emit signalRemoveSystem();
        else
            pCommand->SendToZone(m_pAlarmHost, target.strZoneCode);
    } else if (bMove) {
        // The zone's row is marked, not the tile: the tile may show another row by now.
        if (m_pGrid)
            m_pGrid->SetInSubSystemOf(target.strZoneCode, true);
        else
            m_bInSubSystem = true;
        // The mark above must precede the signals: when the list no longer finds the subsystem,
        // its slot clears the mark, and marking afterwards would undo that.
        emit signalMoveToSystem(strMoveTo);
        emit signalMoveToSubSystem(nMoveTo, strMoveTo);
    }
    // Stays behind the signals, since the list's slot reads the sending tile's OpenTarget().
    Closed();
}

void DfcAreaWidget::Toggled()
{
    emit emitLeftClicked();
}

// The constructor connects this signal to OnRightClicked, so emitting it is what opens the menu.
void DfcAreaWidget::MenuAsked()
{
    emit emitRightClicked();
}

// Builds the words from the stored name, icon, state and tick, so a caller changes those fields
// first.
void DfcAreaWidget::Describe()
{
    TileLook::Describe(this, ui->iconlabel, m_strName, TileLook::ZoneWords(m_nShownIcon, m_nZoneState), m_bChecked);
}

void DfcAreaWidget::ShowIcon(int nIcon)
{
    const int nBefore = m_nShownIcon;
    TileLook::ShowIcon(ui->iconlabel, m_nShownIcon, nIcon);
    // An alarm icon can stay the same while the state it hides changes, so its words are renewed
    // each time; for other icons an unchanged slot skips the work.
    if (m_nShownIcon != nBefore || nIcon == ICON_ZONE_ALARM)
        Describe();
}

} // namespace AlarmHostUI
