/*
 * Shows one subsystem's zones as rows of a tile grid and carries out "select all" and the removal
 * of ticked zones. SetInfo fills the grid from the subsystem's listed codes; the zone records stay
 * with the caller and the rows point into them. A subsystem tile in a hidden pane remembers which
 * host and subsystem are shown, and ContainsZone and OnRemoveSystem take both from it to ask the
 * service. SetService must therefore run before SetInfo, and both before those two can do
 * anything.
 */
#include "tiles/SystemAreaWidget.h"
#include "ui_SystemAreaWidget.h"

#include <algorithm>
#include <QAction>
#include <QCursor>
#include <QMouseEvent>

#include "tiles/MenuTarget.h"
#include "tiles/SelectAllMenu.h"
#include "link/ResourceCode.h"
#include "tiles/DfcAreaWidget.h"
#include "tiles/QSelfAdaptingLayout.h"
#include "tiles/SubSystemWidget.h"
#include "tiles/ZoneFinder.h"
#include "tiles/ZoneTileGrid.h"

namespace AlarmHostUI {

SystemAreaWidget::SystemAreaWidget(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::SystemAreaWidget)
    , m_pDeviceFunction(nullptr)
    , m_pGrid(nullptr)
    , m_pAlarmHost(nullptr)
    , m_pSubSystemTile(nullptr)
    , m_pZoneLayout(nullptr)
    , m_pSystemLayout(nullptr)
{
    ui->setupUi(this);
    // The callback connects a tile it is handed to OnRemoveSystem, so a removal asked for on one
    // tile acts on all ticked zones of the area.
    m_pGrid = new ZoneTileGrid(ui->widgetItem, 3, 17, 10, QMargins(36, 13, 76, 13), [this](DfcAreaWidget* pTile) {
        connect(pTile, SIGNAL(signalRemoveSystem()), this, SLOT(OnRemoveSystem()));
    });
    m_pZoneLayout = m_pGrid->Layout();
    m_pSystemLayout = new QSelfAdaptingLayout(ui->scrollSysytemArea, 3, 17, 10);
    m_pSystemLayout->setContentsMargins(76, 13, 76, 13);
    ui->scrollSysytemArea->hide();
}

SystemAreaWidget::~SystemAreaWidget()
{
    // The hidden tile is an observer: it leaves before its own destruction begins.
    if (m_pSubSystemTile)
        m_pSubSystemTile->DetachService();
    delete ui;
}

void SystemAreaWidget::SetService(DeviceFuncLogical::IDeviceFunctionManager* pDeviceFunction)
{
    // A null service is ignored, so the area keeps the one it had.
    if (!pDeviceFunction)
        return;
    m_pDeviceFunction = pDeviceFunction;
    m_pAlarmHost = m_pDeviceFunction->GetAlarmHostFunction();
    m_pGrid->SetService(pDeviceFunction);
}

void SystemAreaWidget::SetInfo(const std::string& strHostText, QVector<ZoneInfo>& vecZones,
                               const DeviceFuncLogical::SubSystemInfo& info, const ZoneFinder* pFinder)
{
    // Called again, the area shows the new subsystem with the tiles it has; "Select all" open
    // for the one before is closed.
    if (m_pSubSystemTile) {
        // Compared before Reuse and SetInfo, while the tile still has the old host and id. A
        // refresh of the same subsystem leaves an open menu alone.
        if (m_pSubSystemTile->GetHostText() != strHostText || m_pSubSystemTile->GetSubSystemId() != info.nSubSystemId)
            SelectAllMenu::CloseOpen(this);
        m_pSubSystemTile->Reuse();
    } else {
        m_pSubSystemTile = new SubSystemWidget(this);
        m_pSystemLayout->addWidget(m_pSubSystemTile);
    }
    m_pSubSystemTile->SetService(m_pDeviceFunction);
    m_pSubSystemTile->SetInfo(strHostText, info);
    m_pSystemLayout->setGeometry(ui->scrollSysytemArea->geometry());
    // The old rows go before new ones are added, as they point to the records of the previous
    // call.
    m_pGrid->Reset();

    // A row with a record asks its first icon under its own code, which is the listed one;
    // a listed code that names no record is kept for it.
    static const std::string s_strOwnCode;
    // With a finder given, this one stays empty, so the records are not indexed a second time.
    const ZoneFinder own(pFinder ? ZoneFinder() : ZoneFinder(vecZones));
    const ZoneFinder& finder = pFinder ? *pFinder : own;
    m_pGrid->Reserve(static_cast<int>(info.vecZones.size()));
    // One row for each listed code, in the list's order; a code listed twice gets two rows.
    for (const std::string& strZone : info.vecZones) {
        const int nFirst = finder.Find(strZone);
        // The row keeps a pointer into the vector's buffer. at() reads without detaching, while a
        // non-const [] on a shared QVector could move the records to another buffer.
        if (nFirst >= 0)
            m_pGrid->Append(&vecZones.at(nFirst), s_strOwnCode, true);
        else
            m_pGrid->Append(nullptr, strZone, true);
    }
    // Set back to -1 on failure, whatever the call may have written, so an unreadable host text
    // has one fixed id.
    int64_t llHostId = -1;
    if (!ResourceCode::ReadDeviceId(strHostText, llHostId))
        llHostId = -1;
    m_pGrid->SetList(llHostId, info.nSubSystemId);
    m_pGrid->Finish();
}

void SystemAreaWidget::ReleaseZones()
{
    if (m_pGrid->Count() > 0)
        m_pGrid->Reset();
}

QList<DfcAreaWidget*> SystemAreaWidget::ZoneTiles() const
{
    return m_pGrid->ListedTiles();
}

bool SystemAreaWidget::ContainsZone(std::string strCode)
{
    if (!m_pAlarmHost || !m_pSubSystemTile)
        return false;
    // The service's present list decides, not the rows built by SetInfo, so a zone assigned since
    // then already counts although it has no row.
    DeviceFuncLogical::SubSystemInfo info;
    m_pAlarmHost->GetSubSystemInfo(m_pSubSystemTile->GetHostText(), m_pSubSystemTile->GetSubSystemId(), info);
    return std::find(info.vecZones.cbegin(), info.vecZones.cend(), strCode) != info.vecZones.cend();
}

void SystemAreaWidget::SetZoneState(std::string strCode, int nState, bool bRefresh)
{
    // A negative row means the code is not in the grid, and the state is dropped.
    const int nRow = m_pGrid->FindListed(strCode);
    if (nRow >= 0)
        m_pGrid->SetState(nRow, nState, bRefresh);
}

void SystemAreaWidget::GetCheckedZones(std::vector<std::string>& vecOut)
{
    m_pGrid->GetChecked(vecOut);
}

void SystemAreaWidget::OnRemoveSystem()
{
    if (!m_pAlarmHost || !m_pSubSystemTile)
        return;
    const std::string strHost = m_pSubSystemTile->GetHostText();
    const int nSubSystem = m_pSubSystemTile->GetSubSystemId();

    // Without a fresh record the shortened list would be built on stale or empty data and
    // wipe the subsystem's zones on the device.
    DeviceFuncLogical::SubSystemInfo info;
    if (m_pAlarmHost->GetSubSystemInfo(strHost, nSubSystem, info) < 0)
        return;
    // Kept in a member, so the list whose address goes to the service outlives this call.
    m_info = info;

    std::vector<std::string> vecChecked;
    GetCheckedZones(vecChecked);
    std::vector<std::string>& vecZones = m_info.vecZones;
    // Takes out every occurrence of a ticked code; one that the fresh list no longer has changes
    // nothing. With A, B, C, D listed and B, D ticked, A and C remain.
    for (const std::string& strCode : vecChecked)
        vecZones.erase(std::remove(vecZones.begin(), vecZones.end(), strCode), vecZones.end());

    // The whole remaining list is handed over, not the removed codes. The rows are not touched
    // here; they follow with the next SetInfo.
    m_pAlarmHost->SetSubSystemInfo(strHost, nSubSystem, &m_info.vecZones);
}

void SystemAreaWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::RightButton)
        return;
    // For the zones of the subsystem shown when the menu opens.
    const int64_t llHost = m_pGrid->ListHost();
    const int nSubSystem = m_pGrid->List();
    const SelectAllMenu::Choice_e eChoice = SelectAllMenu::Run(this, tr("Select all"), tr("Cancel select all"));
    // The area may have been destroyed while the menu was open, so no member may be touched from
    // here on.
    if (eChoice == SelectAllMenu::CHOICE_OWNER_GONE)
        return;
    if (eChoice != SelectAllMenu::CHOICE_NONE) {
        // The area may have been refilled while the menu was open. If it opened for subsystem 2
        // and 3 is shown now, the user is told, and no zone of 3 is ticked or unticked.
        if (m_pGrid->ListHost() != llHost || m_pGrid->List() != nSubSystem)
            MenuTarget::TellGone();
        else
            m_pGrid->SetAllChecked(eChoice == SelectAllMenu::CHOICE_SELECT_ALL);
    }
    update();
}

} // namespace AlarmHostUI
