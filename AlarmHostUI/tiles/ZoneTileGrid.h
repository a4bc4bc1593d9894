#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>
#include <QList>
#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include "host/DeviceFuncLogical.h"
#include "link/DeviceEvent.h"
#include "link/ZoneInfo.h"
#include "link/ZoneNumberMap.h"
#include "tiles/MenuTarget.h"
#include "tiles/ZoneFilter.h"

class QAbstractScrollArea;
class QWidget;

namespace AlarmHostUI {

class DfcAreaWidget;
class QSelfAdaptingLayout;
struct ZoneStateFacts;

// Where the flow layout puts n tiles of one size in a given width: the same rows, justified
// gaps and last row as QSelfAdaptingLayout, worked out per index instead of per item.
struct FlowGrid
{
    FlowGrid(const QMargins& margins, int nHSpacing, int nVSpacing, QSize tile, int nCount, int nWidth);

    int Columns() const { return m_nColumns; }
    int Rows() const { return m_nRows; }
    int Height() const { return m_nHeight; }
    QRect ItemRect(int nIndex) const;
    // The indices [first, last) of the rows that reach into the band [nTop, nBottom).
    void IndicesIn(int nTop, int nBottom, int& nFirst, int& nLast) const;

private:
    QMargins m_margins;
    int m_nHSpacing;
    int m_nVSpacing;
    QSize m_tile;
    int m_nCount;
    int m_nInner;
    int m_nColumns = 1;
    int m_nRows = 0;
    int m_nHeight = 0;
};

// The zones of a tile container. The rows (record, code, icon, tick, membership) are the
// truth; zone tiles exist only for the rows on screen and a margin around them, and are bound
// to other rows as the view scrolls. A row's tile, while it has one, holds the row's state.
// A filter may hide rows: the flow then holds only the rows on show, in row order, and every
// position (placing, scrolling, keys, ticks, counts) is one of those rows.
// A row refers to the caller's zone record instead of holding a copy: the records must stay
// where they are, unchanged, until the rows are reset or cleared.
class ZoneTileGrid : public QObject
{
    Q_OBJECT
public:
    // A row's icon before it is first asked for: the first icon is decided when the row is
    // bound to a tile, counted, asked for (IconAt) or given a state that needs it.
    static const int ICON_UNDECIDED = -1;

    struct Row
    {
        const ZoneInfo* pInfo = nullptr;   // the caller's record; none for a zone without one
        DfcAreaWidget* pTile = nullptr;
        int nState = -1;                   // the last state given, -1 none
        // ICON_UNDECIDED until decided; read it through IconAt, which decides it.
        mutable int16_t nIcon = ICON_UNDECIDED;
        bool bChecked = false;
        bool bInSubSystem = false;
    };

    // The tiles flow in pHost, laid out by a QSelfAdaptingLayout with these spacings and
    // margins; fnNewTile connects each tile made.
    ZoneTileGrid(QWidget* pHost, int nMargin, int nHSpacing, int nVSpacing, const QMargins& margins,
                 std::function<void(DfcAreaWidget*)> fnNewTile);
    ~ZoneTileGrid() override;

    QSelfAdaptingLayout* Layout() const { return m_pLayout; }
    // Which host's zones the rows are, and of which list (MenuTarget's list): set before Finish.
    void SetList(int64_t llHostId, int nList);
    int64_t ListHost() const { return m_llListHost; }
    int List() const { return m_nList; }
    // True while the menu target's zone is listed here as it was when the menu opened: same
    // host and list, and the zone's row there with the same membership. (An area is shown
    // again whenever the device reports its subsystem changed.)
    bool Holds(const MenuTarget& target) const;
    void SetInSubSystemOf(const std::string& strCode, bool bInSubSystem);
    void SetService(DeviceFuncLogical::IDeviceFunctionManager* pDeviceFunction);
    DeviceFuncLogical::IAlarmHostFunction* AlarmHost() const { return m_pAlarmHost; }

    // Rows are appended, then shown together with Finish; pInfo (null: a zone without a
    // record) must outlive the row. The first icon is the one a new tile would show after
    // UpdateIcon with strIconCode (empty: the row's own code), decided when first needed.
    void Reserve(int nRows);
    // Nothing is asked of the service here: a list of thousands of zones shows what the
    // screen reaches, and the other rows' first icons wait until something needs them. (Here
    // in the header: a subsystem's every zone is appended.)
    void Append(const ZoneInfo* pInfo, const std::string& strIconCode, bool bInSubSystem)
    {
        const int nRow = static_cast<int>(m_vecRows.size());
        Row& row = m_vecRows.emplace_back();
        row.pInfo = pInfo;
        row.bInSubSystem = bInSubSystem;
        if (!pInfo && m_nFirstNoRecord < 0)
            m_nFirstNoRecord = nRow;
        if (!strIconCode.empty())
            m_vecIconCodes.emplace_back(nRow, strIconCode);
    }
    void Finish();
    // Every row and every tile go.
    void Clear();
    // Every row goes; the tiles wait for the rows appended next, and those that none of them
    // takes are deleted once the rows are placed on screen. A list shown anew then costs no
    // tiles made and none deleted. Until Finish nothing is placed: the tiles stand as they are.
    void Reset();

    int Count() const { return static_cast<int>(m_vecRows.size()); }
    // The rows that have a zone record, and those of them whose tile shows the alarm.
    int ZoneCount() const;
    int AlarmCount() const;
    // The zone's code ("%1$3$0$%2" of its record), empty without a record.
    std::string CodeAt(int nRow) const;
    // The row's record, null for a zone without one.
    const ZoneInfo* InfoAt(int nRow) const { return m_vecRows[static_cast<size_t>(nRow)].pInfo; }
    // The icon the row's tile shows or would show; a first icon is decided here.
    int IconAt(int nRow) const;
    // The last state given to the row, -1 none.
    int StateAt(int nRow) const;
    bool IsChecked(int nRow) const;
    DfcAreaWidget* TileAt(int nRow) const { return m_vecRows[static_cast<size_t>(nRow)].pTile; }
    // Scrolls the row on screen and gives its tile.
    DfcAreaWidget* ShowRow(int nRow);
    // The arrow keys (and Home, End) move the focus from a tile to its neighbour in the flow,
    // scrolling that row on screen; the tile focused, or null when the key moves nothing.
    DfcAreaWidget* FocusNext(const DfcAreaWidget* pFrom, int nKey);
    int TileCount() const { return static_cast<int>(m_vecAllTiles.size()); }
    // Tiles this grid has made in its life: a list shown anew should make none.
    int TilesMade() const { return m_nTilesMade; }

    // The rows' tiles there are now, in row order.
    QList<DfcAreaWidget*> ListedTiles() const;
    // The first row with the code, -1 when none.
    int FindListed(const std::string& strCode) const;
    // The same for a code already read.
    int FindZone(const DeviceEvent& zone) const;
    // A state for the row, the service asked here (as a tile's SetState asks it).
    void SetState(int nRow, int nState, bool bRefresh);
    // A state for the row by what was gathered for it; nothing is asked.
    void ShowState(int nRow, const ZoneStateFacts& facts);
    void SetChecked(int nRow, bool bChecked);
    void SetAllChecked(bool bChecked);
    // The codes of the ticked rows that have a record, in row order.
    void GetChecked(std::vector<std::string>& vecOut) const;

    // The rows on show follow the filter at once. A ticked row that the filter hides is
    // unticked, so that what is ticked is always on show; a focused tile whose row goes hands
    // the focus to the row that takes its place.
    void SetFilter(const ZoneFilter& filter);
    const ZoneFilter& Filter() const { return m_filter; }
    // A state may move a row in or out of the filter: the rows on show are worked out again
    // once the states of the moment are applied (queued), or now with this.
    void ApplyFilter();
    // The rows on show, and the row at each position of the flow (0 .. ShownCount() - 1).
    int ShownCount() const;
    int ShownRow(int nPos) const;
    bool IsShown(int nRow) const;
    // The rows on show that have a zone record.
    int ShownZoneCount() const;
    // Every zone offers moving into a subsystem again (or removal from one).
    void SetAllInSubSystem(bool bInSubSystem);

    // Binds tiles to the rows now in reach of the screen; the layout calls it when it places.
    void Place(const QRect& rect);
    int GridHeight(int nWidth) const;

public slots:
    void OnScrolled();

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    FlowGrid GridFor(int nWidth) const;
    // The row's own zone as a record; no zone without a record.
    DeviceEvent ZoneOf(const Row& row) const;
    // The index brought up to the rows appended.
    const ZoneNumberMap<int>& Index() const;
    // The row's icon, its first one decided now if it has none yet (which may add the zone
    // to the alarm register, as a new tile's first icon does).
    int RowIcon(int nRow) const;
    // The icon a state arriving at a row without a tile is applied to. The state's own icon
    // does not depend on it where a service was asked (or for STATE_NONE): an undecided row
    // is then not decided first, and nothing more is asked.
    int ShownBefore(int nRow, int nState, bool bService) const;
    QRect ReachRect() const;
    void Bind(int nRow, const QRect& geometry);
    // A tile unbound unhidden is the caller's to hide if no row takes it.
    void Unbind(int nRow, bool bHide = true);
    void TrimFree();
    // Every row and its index go; the tiles are the caller's to deal with.
    void ForgetRows();
    // Binds the rows in reach; false when a placing is under way already.
    bool PlaceRows();
    void WatchScrollAreas();
    // Closes the menus open on tiles whose zone the rows no longer hold (every one with bAll).
    void CloseGoneMenus(bool bAll);
    int RowOf(const DfcAreaWidget* pTile) const;
    // The row's position in the flow, -1 when the filter hides it.
    int PosOf(int nRow) const;
    bool RowMatches(int nRow) const;
    // The rows on show by the filter; tiles stay with the rows that stay. True when they
    // changed; nFocusPos is where the focused tile's row was when the filter hid it, else -1.
    bool FilterRows(int& nFocusPos);
    // A state given to the row: when it moves the row across the filter, a pass is queued.
    void FilterDue(int nRow);

    QWidget* m_pHost;
    QSelfAdaptingLayout* m_pLayout;
    std::function<void(DfcAreaWidget*)> m_fnNewTile;
    DeviceFuncLogical::IDeviceFunctionManager* m_pDeviceFunction;
    DeviceFuncLogical::IAlarmHostFunction* m_pAlarmHost;
    std::vector<Row> m_vecRows;
    // The rows whose first icon is asked under another code than their own (by row, in row
    // order): a subsystem's listed code that names no record.
    std::vector<std::pair<int, std::string>> m_vecIconCodes;
    // The first row of each zone, by device id and zone number: a code is made per row only
    // when asked for. Made at the first look-up after rows were appended (a list shown and
    // not looked into costs no index).
    mutable ZoneNumberMap<int> m_index{-1};
    mutable int m_nIndexed = 0;   // the rows the index holds
    int m_nFirstNoRecord = -1;   // the first row without a record
    int64_t m_llListHost = -1;
    int m_nList = MenuTarget::LIST_NONE;
    std::vector<DfcAreaWidget*> m_vecAllTiles;
    std::vector<DfcAreaWidget*> m_vecFree;
    int m_nBoundFirst;
    int m_nBoundLast;
    bool m_bPlacing;
    bool m_bTrimFree;   // Reset kept tiles: a placing on screen deletes the spares beyond need
    bool m_bHideFree = false;   // Reset left them shown: the next placing hides those not taken
    // Reset and not finished yet: the tiles wait as they stand for the rows to come (a
    // placing now would hide them, or delete them as spares).
    bool m_bAwaitingRows = false;
    int m_nTilesMade = 0;
    QList<QPointer<QAbstractScrollArea>> m_listWatched;

    ZoneFilter m_filter;
    bool m_bFiltered = false;         // the rows on show are m_vecShown; otherwise every row
    std::vector<int> m_vecShown;      // position -> row
    std::vector<int> m_vecPosOf;      // row -> position, -1 hidden
    std::vector<char> m_vecNameHit;   // the row's shown name holds the search
    bool m_bNamesDue = true;          // the rows or the search changed since m_vecNameHit
    bool m_bFilterDue = false;
    bool m_bFilterQueued = false;
};

} // namespace AlarmHostUI
