#include "tiles/DfcAreaListWidget.h"
#include "ui_DfcAreaListWidget.h"

#include <algorithm>
#include <QAction>
#include <QCursor>
#include <QMouseEvent>

#include "tiles/MenuTarget.h"
#include "tiles/SelectAllMenu.h"
#include "link/ResourceCode.h"
#include "tiles/DfcAreaWidget.h"
#include "tiles/QSelfAdaptingLayout.h"
#include "tiles/ZoneTileGrid.h"

namespace AlarmHostUI {

DfcAreaListWidget::DfcAreaListWidget(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::DfcAreaListWidget)
    , m_pGrid(nullptr)
    , m_pDeviceFunction(nullptr)
    , m_pAlarmHost(nullptr)
    , m_llDeviceId(-1)
    , m_pLayout(nullptr)
{
    ui->setupUi(this);
    m_pGrid = new ZoneTileGrid(ui->wgtDfcList, 0, 15, 10, QMargins(76, 13, 76, 13), [this](DfcAreaWidget* pTile) {
        connect(pTile, SIGNAL(emitLeftClicked()), this, SIGNAL(emitLeftClicked()));
        connect(pTile, SIGNAL(signalMoveToSubSystem(int, QString)), this, SLOT(OnMoveToSubSystem(int, QString)));
    });
    m_pLayout = m_pGrid->Layout();
}

DfcAreaListWidget::~DfcAreaListWidget()
{
    delete ui;
}

void DfcAreaListWidget::SetService(DeviceFuncLogical::IDeviceFunctionManager* pDeviceFunction)
{
    if (!pDeviceFunction)
        return;
    m_pDeviceFunction = pDeviceFunction;
    m_pAlarmHost = m_pDeviceFunction->GetAlarmHostFunction();
    m_pGrid->SetService(pDeviceFunction);
}

void DfcAreaListWidget::SetZones(QVector<ZoneInfo>& vecZones)
{
    std::vector<const ZoneInfo*> vecRows;
    vecRows.reserve(static_cast<size_t>(vecZones.size()));
    for (const ZoneInfo& zone : qAsConst(vecZones))
        vecRows.push_back(&zone);
    SetZones(vecRows);
}

void DfcAreaListWidget::SetZones(const std::vector<const ZoneInfo*>& vecZones)
{
    // The tiles there are serve the new zones; an empty list keeps none.
    const int64_t llHost = vecZones.empty() ? m_llDeviceId : vecZones.front()->nDeviceId;
    if (vecZones.empty()) {
        Clear();
    } else {
        // "Select all" means this host's zones: for another host's it is closed.
        if (m_pGrid->Count() > 0 && llHost != m_llDeviceId)
            SelectAllMenu::CloseOpen(this);
        if (llHost != m_llDeviceId)
            m_mapMovesInFlight.clear();
        m_pGrid->Reset();
    }
    m_pGrid->Reserve(static_cast<int>(vecZones.size()));
    for (const ZoneInfo* pZone : vecZones)
        m_pGrid->Append(pZone, std::string(), false);
    m_llDeviceId = llHost;
    m_pGrid->SetList(m_llDeviceId, MenuTarget::LIST_FREE_ZONES);
    m_pGrid->Finish();
}

void DfcAreaListWidget::ReleaseZones()
{
    if (m_pGrid->Count() > 0)
        m_pGrid->Reset();
}

void DfcAreaListWidget::Clear()
{
    SelectAllMenu::CloseOpen(this);
    m_pGrid->Clear();
}

QList<DfcAreaWidget*> DfcAreaListWidget::Tiles() const
{
    return m_pGrid->ListedTiles();
}

void DfcAreaListWidget::SetZoneState(std::string strCode, int nState, bool bRefresh)
{
    const int nRow = m_pGrid->FindListed(strCode);
    if (nRow >= 0)
        m_pGrid->SetState(nRow, nState, bRefresh);
}

void DfcAreaListWidget::GetCheckedZones(std::vector<std::string>& vecOut)
{
    m_pGrid->GetChecked(vecOut);
}

bool DfcAreaListWidget::IsShownHost(const std::string& strHostText) const
{
    int64_t llHost = -1;
    return ResourceCode::ReadHostId(strHostText, llHost) && llHost == m_llDeviceId;
}

void DfcAreaListWidget::KeepRefusedMoves(const std::string& strHostText)
{
    if (!IsShownHost(strHostText))
        return;
    m_mapMovesInFlight.clear();
    if (m_pGrid->Count() > 0)
        m_pGrid->SetAllInSubSystem(false);
}

void DfcAreaListWidget::MoveAnswered(const std::string& strHostText, int nSubSystemId)
{
    if (!IsShownHost(strHostText))
        return;
    for (auto it = m_mapMovesInFlight.begin(); it != m_mapMovesInFlight.end();) {
        if (it->second == nSubSystemId)
            it = m_mapMovesInFlight.erase(it);
        else
            ++it;
    }
}

void DfcAreaListWidget::OnMoveToSystem(QString strName)
{
    MoveToSubSystem(-1, strName);
}

void DfcAreaListWidget::OnMoveToSubSystem(int nSubSystemId, QString strName)
{
    MoveToSubSystem(nSubSystemId, strName);
}

void DfcAreaListWidget::MoveToSubSystem(int nSubSystemId, const QString& strName)
{
    if (!m_pAlarmHost)
        return;
    const std::string strHost = ResourceCode::HostText(m_llDeviceId);
    m_mapSubSystems.clear();
    m_pAlarmHost->GetSubSystems(strHost, m_mapSubSystems);

    // The subsystem the entry stood for: its number (when the entry carries one), still under
    // the name the operator saw.
    const DeviceFuncLogical::SubSystemInfo* pFound = nullptr;
    for (auto it = m_mapSubSystems.cbegin(); it != m_mapSubSystems.cend() && !pFound; ++it) {
        const std::string& strRaw = it->second.strName;
        if ((nSubSystemId < 0 || it->second.nSubSystemId == nSubSystemId)
            && QString::fromLocal8Bit(strRaw.c_str(), static_cast<int>(strRaw.size())) == strName)
            pFound = &it->second;
    }
    MoveCheckedZones(strHost, pFound);
}

void DfcAreaListWidget::MoveCheckedZones(const std::string& strHost, const DeviceFuncLogical::SubSystemInfo* pTarget)
{
    // The host's subsystems changed since the menu was built: write nothing, keep the tiles
    // as they were (the tile marked itself as moved before asking).
    if (!pTarget) {
        if (DfcAreaWidget* pSender = qobject_cast<DfcAreaWidget*>(sender()))
            m_pGrid->SetInSubSystemOf(pSender->OpenTarget().strZoneCode, false);
        return;
    }
    // The tiles stay listed and live until the device answers: a refused move leaves them
    // where they are, and an accepted one rebuilds the list.
    DeviceFuncLogical::SubSystemInfo info = *pTarget;
    std::vector<std::string>& vecZones = info.vecZones;
    const auto listed = [&vecZones](const std::string& strCode) {
        return std::find(vecZones.cbegin(), vecZones.cend(), strCode) != vecZones.cend();
    };
    // The write is the subsystem's whole list: zones sent into it before and not yet taken
    // stay in it, so that this write does not undo that one.
    for (const auto& move : m_mapMovesInFlight) {
        if (move.second == info.nSubSystemId && !listed(move.first))
            vecZones.push_back(move.first);
    }
    std::vector<std::string> vecChecked;
    m_pGrid->GetChecked(vecChecked);
    std::vector<std::string> vecSent;
    for (const std::string& strCode : vecChecked) {
        // On its way into a subsystem already, or there already (the device may have taken
        // it before its answer came): not again, and never twice in one list.
        if (m_mapMovesInFlight.count(strCode) != 0 || listed(strCode))
            continue;
        vecZones.push_back(strCode);
        vecSent.push_back(strCode);
    }
    if (vecSent.empty())
        return;
    for (const std::string& strCode : vecSent)
        m_mapMovesInFlight[strCode] = info.nSubSystemId;
    m_pAlarmHost->SetSubSystemInfo(strHost, info.nSubSystemId, &vecZones);
}

void DfcAreaListWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::RightButton) {
        emit signalRestoreStatus();
        return;
    }
    // For the zones of the host shown when the menu opens.
    const int64_t llHost = m_pGrid->Count() > 0 ? m_llDeviceId : -1;
    const SelectAllMenu::Choice_e eChoice = SelectAllMenu::Run(this, tr("Select all"), tr("Cancel select all"));
    if (eChoice != SelectAllMenu::CHOICE_SELECT_ALL && eChoice != SelectAllMenu::CHOICE_CANCEL_ALL)
        return;
    if ((m_pGrid->Count() > 0 ? m_llDeviceId : -1) != llHost) {
        MenuTarget::TellGone();
        return;
    }
    m_pGrid->SetAllChecked(eChoice == SelectAllMenu::CHOICE_SELECT_ALL);
}

} // namespace AlarmHostUI
