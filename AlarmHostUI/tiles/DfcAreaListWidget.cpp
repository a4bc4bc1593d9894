#include "DfcAreaListWidget.h"
#include "ui_DfcAreaListWidget.h"

#include <QAction>
#include <QCursor>
#include <QMouseEvent>

#include "SelectAllMenu.h"
#include "link/ResourceCode.h"
#include "tiles/DfcAreaWidget.h"
#include "tiles/QSelfAdaptingLayout.h"

namespace AlarmHostUI {

DfcAreaListWidget::DfcAreaListWidget(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::DfcAreaListWidget)
    , m_pDeviceFunction(nullptr)
    , m_pAlarmHost(nullptr)
    , m_llDeviceId(-1)
    , m_pLayout(nullptr)
{
    ui->setupUi(this);
    m_pLayout = new QSelfAdaptingLayout(ui->wgtDfcList, 0, 15, 10);
    m_pLayout->setContentsMargins(76, 13, 76, 13);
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
}

void DfcAreaListWidget::SetZones(QVector<ZoneInfo>& vecZones)
{
    // Each tile shown into a visible container would lay the whole container out again;
    // with the container hidden, the tiles are shown together with it in one pass.
    const bool bVisible = ui->wgtDfcList->isVisible();
    if (bVisible)
        ui->wgtDfcList->hide();
    Clear();
    for (const ZoneInfo& info : qAsConst(vecZones)) {
        DfcAreaWidget* pTile = new DfcAreaWidget(this);
        pTile->SetService(m_pDeviceFunction);
        pTile->SetInfo(info);
        pTile->SetInSubSystem(false);
        pTile->UpdateIcon(pTile->GetCode());
        m_listTiles.append(pTile);
        m_mapTiles.emplace(pTile->GetCode(), pTile);
        m_pLayout->addWidget(pTile);
        connect(pTile, SIGNAL(emitLeftClicked()), this, SIGNAL(emitLeftClicked()));
        connect(pTile, SIGNAL(signalMoveToSubSystem(int, QString)), this, SLOT(OnMoveToSubSystem(int, QString)));
    }
    if (!vecZones.isEmpty())
        m_llDeviceId = vecZones.front().nDeviceId;
    // One layout pass for the whole set.
    m_pLayout->setGeometry(ui->wgtDfcList->geometry());
    if (bVisible)
        ui->wgtDfcList->show();
}

void DfcAreaListWidget::Clear()
{
    const bool bVisible = ui->wgtDfcList->isVisible();
    if (bVisible)
        ui->wgtDfcList->hide();
    // Moved tiles are no longer listed but still laid out: the layout holds every tile.
    // The layout is emptied first so that no deletion makes it search its remaining items.
    QList<QWidget*> listWidgets;
    while (QLayoutItem* pItem = m_pLayout->takeAt(0)) {
        listWidgets.append(pItem->widget());
        delete pItem;
    }
    qDeleteAll(listWidgets);
    m_listTiles.clear();
    m_mapTiles.clear();
    if (bVisible)
        ui->wgtDfcList->show();
}

void DfcAreaListWidget::SetZoneState(std::string strCode, int nState, bool bRefresh)
{
    const auto it = m_mapTiles.find(strCode);
    if (it != m_mapTiles.end())
        it->second->SetState(nState, bRefresh);
}

void DfcAreaListWidget::GetCheckedZones(std::vector<std::string>& vecOut)
{
    for (DfcAreaWidget* pTile : qAsConst(m_listTiles)) {
        if (pTile->IsChecked() && pTile->HasZone())
            vecOut.push_back(pTile->GetCode());
    }
}

void DfcAreaListWidget::KeepRefusedMoves(const std::string& strHostText)
{
    if (m_listTiles.isEmpty() || strHostText != ResourceCode::HostText(m_llDeviceId))
        return;
    for (DfcAreaWidget* pTile : qAsConst(m_listTiles))
        pTile->SetInSubSystem(false);
}

void DfcAreaListWidget::OnMoveToSystem(QString strName)
{
    if (!m_pAlarmHost)
        return;
    const std::string strHost = ResourceCode::HostText(m_llDeviceId);
    m_mapSubSystems.clear();
    m_pAlarmHost->GetSubSystems(strHost, m_mapSubSystems);

    const DeviceFuncLogical::SubSystemInfo* pFound = nullptr;
    for (auto it = m_mapSubSystems.cbegin(); it != m_mapSubSystems.cend(); ++it) {
        const std::string& strRaw = it->second.strName;
        if (QString::fromLocal8Bit(strRaw.c_str(), static_cast<int>(strRaw.size())) == strName) {
            pFound = &it->second;
            break;
        }
    }
    MoveCheckedZones(strHost, pFound);
}

void DfcAreaListWidget::OnMoveToSubSystem(int nSubSystemId, QString strName)
{
    if (!m_pAlarmHost)
        return;
    const std::string strHost = ResourceCode::HostText(m_llDeviceId);
    m_mapSubSystems.clear();
    m_pAlarmHost->GetSubSystems(strHost, m_mapSubSystems);

    // The subsystem the entry stood for: its number, still under the name the operator saw.
    const DeviceFuncLogical::SubSystemInfo* pFound = nullptr;
    for (auto it = m_mapSubSystems.cbegin(); it != m_mapSubSystems.cend(); ++it) {
        const std::string& strRaw = it->second.strName;
        if (it->second.nSubSystemId == nSubSystemId
            && QString::fromLocal8Bit(strRaw.c_str(), static_cast<int>(strRaw.size())) == strName) {
            pFound = &it->second;
            break;
        }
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
    for (DfcAreaWidget* pTile : qAsConst(m_listTiles)) {
        if (pTile->IsChecked() && pTile->HasZone())
            info.vecZones.push_back(pTile->GetCode());
    }
    m_pAlarmHost->SetSubSystemInfo(strHost, info.nSubSystemId, &info.vecZones);
}

void DfcAreaListWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::RightButton) {
        emit signalRestoreStatus();
        return;
    }
    SelectAllMenu::RunOn(this, tr("Select all"), tr("Cancel select all"), m_listTiles);
}

} // namespace AlarmHostUI
