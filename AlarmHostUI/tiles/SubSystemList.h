#pragma once
#include <map>
#include <string>
#include <vector>
#include <QList>
#include <QWidget>
#include "host/DeviceFuncLogical.h"
#include "link/AlarmHostRecords.h"
#include "tiles/MenuTarget.h"

namespace Ui { class SubSystemList; }

class QMouseEvent;

namespace KelvoLogic {
class IDeviceManager;
}

namespace AlarmHostUI {

class QSelfAdaptingLayout;
class SubSystemWidget;

// The scrollable area holding one tile per subsystem of the chosen host.
class SubSystemList : public QWidget
{
    Q_OBJECT
public:
    explicit SubSystemList(QWidget* parent = nullptr);
    ~SubSystemList() override;

    void SetService(DeviceFuncLogical::IDeviceFunctionManager* pDeviceFunction);
    // The registry, for the zone names that the arm question lists.
    void SetDeviceManager(KelvoLogic::IDeviceManager* pDeviceManager);
    // filter: 0 every subsystem, 1 only those not activated, 2 only activated ones, else none.
    void SetSubSystems(const std::string& strHostText, int nFilter,
                       const std::map<int, DeviceFuncLogical::SubSystemInfo>& mapSubSystems);
    void Clear();
    // The tiles leave the list, hidden, for the next SetSubSystems to take again; until then
    // the list shows, tells and commands what it would after Clear.
    void Park();
    void SetSubSystemState(const int& nState, const int& nSubSystemId);
    void SetSubSystemActivated(const int& nSubSystemId, bool bActivated);
    void ApplySubSystemName(const int& nSubSystemId, bool bFailed);
    void GetCheckedSubSystems(std::vector<int>& vecOut);
    // True when the tiles are those of the host that the code names (ResourceCode::ReadHostId).
    bool ShowsHost(const std::string& strCode) const;
    // True while a tile of the list shows the subsystem that a menu was opened for.
    bool Holds(const MenuTarget& target) const;

    // Every tile the list made, shown or not, in creation order.
    const QList<SubSystemWidget*>& Tiles() const { return m_listTiles; }
    // The arrow keys (and Home, End) move the focus to the neighbouring shown tile; the tile
    // focused, or null when the key moves nothing.
    SubSystemWidget* FocusNext(const SubSystemWidget* pFrom, int nKey);

signals:
    void signalSystemClicked(bool bActivated);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    Ui::SubSystemList* ui;
    DeviceFuncLogical::IDeviceFunctionManager* m_pDeviceFunction;
    KelvoLogic::IDeviceManager* m_pDeviceManager = nullptr;
    // The layout lets go of every tile (the tiles stay).
    void EmptyLayout();
    // Closes the menus and dialogs open on tiles whose subsystem the list no longer shows
    // (on every one of these tiles with bAll).
    void CloseGoneMenus(const QList<SubSystemWidget*>& listTiles, bool bAll);
    // The host of the shown tiles, -1 for none.
    int64_t ShownHost() const;

    QList<SubSystemWidget*> m_listTiles;
    QList<SubSystemWidget*> m_listParked;   // hidden, detached, waiting for SetSubSystems
    QSelfAdaptingLayout* m_pLayout;
};

} // namespace AlarmHostUI
