#include "tiles/DfcAreaListWidget.h"
#include "ui_DfcAreaListWidget.h"

#include <QAction>
#include <QCursor>
#include <QMouseEvent>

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
    // The tiles there are serve the new zones; an empty list keeps none.
    if (vecZones.isEmpty())
        Clear();
    else
        m_pGrid->Reset();
    for (const ZoneInfo& info : qAsConst(vecZones))
        m_pGrid->Append(&info, std::string(), false);
    if (!vecZones.isEmpty())
        m_llDeviceId = vecZones.front().nDeviceId;
    m_pGrid->Finish();
}

void DfcAreaListWidget::Clear()
{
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

void DfcAreaListWidget::KeepRefusedMoves(const std::string& strHostText)
{
    if (m_pGrid->Count() == 0 || strHostText != ResourceCode::HostText(m_llDeviceId))
        return;
    m_pGrid->SetAllInSubSystem(false);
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
            pSender->SetInSubSystem(false);
        return;
    }
    // The tiles stay listed and live until the device answers: a refused move leaves them
    // where they are, and an accepted one rebuilds the list.
    DeviceFuncLogical::SubSystemInfo info = *pTarget;
    m_pGrid->GetChecked(info.vecZones);
    m_pAlarmHost->SetSubSystemInfo(strHost, info.nSubSystemId, &info.vecZones);
}

void DfcAreaListWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::RightButton) {
        emit signalRestoreStatus();
        return;
    }
    const SelectAllMenu::Choice_e eChoice = SelectAllMenu::Run(this, tr("Select all"), tr("Cancel select all"));
    if (eChoice == SelectAllMenu::CHOICE_SELECT_ALL || eChoice == SelectAllMenu::CHOICE_CANCEL_ALL)
        m_pGrid->SetAllChecked(eChoice == SelectAllMenu::CHOICE_SELECT_ALL);
}

} // namespace AlarmHostUI
