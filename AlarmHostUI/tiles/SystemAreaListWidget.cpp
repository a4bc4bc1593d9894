/*
 * Keeps at most one subsystem area inside a scroll area and passes zone calls on to it.
 * ShowSubSystem picks the subsystem's record from the map and fills the area, which is kept and
 * refilled when the next subsystem is chosen. SetService has to come before it, because the area
 * gets the service there. The other methods walk the list of areas and do nothing while it is
 * empty.
 */
#include "tiles/SystemAreaListWidget.h"
#include "ui_SystemAreaListWidget.h"

#include <QVBoxLayout>

#include "tiles/SystemAreaWidget.h"
#include "tiles/ZoneTileGrid.h"

namespace AlarmHostUI {

SystemAreaListWidget::SystemAreaListWidget(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::SystemAreaListWidget)
    , m_pLayout(nullptr)
    , m_pDeviceFunction(nullptr)
{
    ui->setupUi(this);
    m_pLayout = new QVBoxLayout(ui->scrollAreaWidgetContents);
    m_pLayout->setSpacing(0);
}

SystemAreaListWidget::~SystemAreaListWidget()
{
    delete ui;
}

void SystemAreaListWidget::SetService(DeviceFuncLogical::IDeviceFunctionManager* pDeviceFunction)
{
    m_pDeviceFunction = pDeviceFunction;
}

void SystemAreaListWidget::ShowSubSystem(const std::string& strHostText, const int& nSubSystemId,
                                         QVector<ZoneInfo>& vecZones,
                                         std::map<int, DeviceFuncLogical::SubSystemInfo>& mapSubSystems,
                                         const ZoneFinder* pFinder)
{
    // The area shown before serves the next subsystem: its tiles are put to the new zones.
    SystemAreaWidget* pKept = m_listAreas.isEmpty() ? nullptr : m_listAreas.front();
    // Emptied before the deletes, so the list holds no pointer to a destroyed area. takeAt hands
    // the item to the caller, and deleting an item leaves its widget alive, hence the two deletes.
    m_listAreas.clear();
    while (QLayoutItem* pItem = m_pLayout->takeAt(0)) {
        if (pItem->widget() != pKept)
            delete pItem->widget();
        delete pItem;
    }

    for (auto it = mapSubSystems.cbegin(); it != mapSubSystems.cend(); ++it) {
        // The id inside the record decides, not the map's key; the first match ends the search.
        if (it->second.nSubSystemId != nSubSystemId)
            continue;
        SystemAreaWidget* pArea = pKept ? pKept : new SystemAreaWidget(ui->scrollAreaWidgetContents);
        // As a new area is: enabled until the host's link says otherwise.
        pArea->setDisabled(false);
        pArea->SetService(m_pDeviceFunction);
        pArea->SetInfo(strHostText, vecZones, it->second, pFinder);
        m_listAreas.append(pArea);
        m_pLayout->addWidget(pArea);
        return;
    }
    // No record has the id: the old area goes and the list stays empty. With no area kept, this
    // deletes null, which does nothing.
    delete pKept;
}

void SystemAreaListWidget::ReleaseZones()
{
    for (SystemAreaWidget* pArea : qAsConst(m_listAreas))
        pArea->ReleaseZones();
}

void SystemAreaListWidget::SetZoneState(std::string strCode, int nState, bool bRefresh)
{
    for (SystemAreaWidget* pArea : qAsConst(m_listAreas)) {
        if (pArea->ContainsZone(strCode))
            pArea->SetZoneState(strCode, nState, bRefresh);
    }
}

void SystemAreaListWidget::GridsHolding(const std::string& strCode, std::vector<ZoneTileGrid*>& vecOut)
{
    for (SystemAreaWidget* pArea : qAsConst(m_listAreas)) {
        if (pArea->ContainsZone(strCode))
            vecOut.push_back(pArea->Grid());
    }
}

void SystemAreaListWidget::GetCheckedZones(std::vector<std::string>& vecOut)
{
    for (SystemAreaWidget* pArea : qAsConst(m_listAreas))
        pArea->GetCheckedZones(vecOut);
}

void SystemAreaListWidget::SetAreasDisabled(bool bDisabled)
{
    // The state lasts until the next ShowSubSystem, which enables the area again.
    for (SystemAreaWidget* pArea : qAsConst(m_listAreas))
        pArea->setDisabled(bDisabled);
    update();
}

} // namespace AlarmHostUI
