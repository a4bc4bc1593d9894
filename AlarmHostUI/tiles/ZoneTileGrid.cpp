#include "tiles/ZoneTileGrid.h"
#include <algorithm>
#include <QAbstractScrollArea>
#include <QEvent>
#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>
#include "link/AlarmHostCodes.h"
#include "link/ResourceCode.h"
#include "link/ShownName.h"
#include "icons/AlarmHostIconManager.h"
#include "tiles/DfcAreaWidget.h"
#include "tiles/QSelfAdaptingLayout.h"
#include "tiles/ZoneStateFacts.h"

namespace AlarmHostUI {

namespace {

// The zone tile's form has this fixed size.
const QSize TILE_SIZE(115, 115);

// The flow layout of a grid: it holds no items, measures the grid's rows and lets the grid
// put its tiles where the items would go.
class GridLayout : public QSelfAdaptingLayout
{
public:
    GridLayout(QWidget* pHost, int nMargin, int nHSpacing, int nVSpacing, ZoneTileGrid* pGrid)
        : QSelfAdaptingLayout(pHost, nMargin, nHSpacing, nVSpacing), m_pGrid(pGrid)
    {
    }

    QSize minimumSize() const override
    {
        if (m_pGrid->ShownCount() == 0)
            return QSelfAdaptingLayout::minimumSize();
        const QMargins m = contentsMargins();
        const bool bEqual = m.left() == m.top() && m.top() == m.right() && m.right() == m.bottom();
        const int nMargin = bEqual ? m.left() : -1;
        return TILE_SIZE + QSize(2 * nMargin, 2 * nMargin);
    }

    int doLayout(const QRect& rect, bool measureOnly) const override
    {
        if (!measureOnly)
            m_pGrid->Place(rect);
        return m_pGrid->GridHeight(rect.width());
    }

private:
    ZoneTileGrid* m_pGrid;
};

} // namespace

// ---------------------------------------------------------------------------------------------

FlowGrid::FlowGrid(const QMargins& margins, int nHSpacing, int nVSpacing, QSize tile, int nCount, int nWidth)
    : m_margins(margins)
    , m_nHSpacing(nHSpacing)
    , m_nVSpacing(nVSpacing)
    , m_tile(tile)
    , m_nCount(nCount)
    , m_nInner(nWidth - margins.left() - margins.right())
{
    // A tile joins the row while all tiles of the row fit with half-gaps between them.
    const double dAvailable = static_cast<double>(m_nInner);
    double dRunning = tile.width();
    m_nColumns = 1;
    for (int j = 1; j < nCount; ++j) {
        dRunning += nHSpacing + tile.width();
        if (dRunning > dAvailable && dRunning - m_nColumns * nHSpacing * 0.5 > dAvailable)
            break;
        ++m_nColumns;
    }
    m_nRows = nCount > 0 ? (nCount + m_nColumns - 1) / m_nColumns : 0;
    m_nHeight = margins.top() + margins.bottom();
    if (m_nRows > 0)
        m_nHeight += m_nRows * tile.height() + (m_nRows - 1) * nVSpacing;
}

QRect FlowGrid::ItemRect(int nIndex) const
{
    const int nRow = nIndex / m_nColumns;
    const int k = nIndex % m_nColumns;
    const int nY = m_margins.top() + nRow * (m_tile.height() + m_nVSpacing);
    qint64 nSpare = m_nInner - qint64(m_nColumns) * m_tile.width();
    qint64 nGaps = m_nColumns - 1;
    int nInRow = m_nColumns;
    if (nRow == m_nRows - 1) {
        nInRow = m_nCount - nRow * m_nColumns;
        // The last row keeps the columns of the row above; alone, it keeps the plain gaps.
        if (m_nRows < 2 || m_nColumns < 2) {
            nGaps = nInRow - 1;
            nSpare = std::min<qint64>(m_nInner - qint64(nInRow) * m_tile.width(), nGaps * m_nHSpacing);
        }
    }
    const int nOffset = (nInRow > 1 && nGaps != 0) ? static_cast<int>((k * nSpare) / nGaps) : 0;
    return QRect(QPoint(m_margins.left() + k * m_tile.width() + nOffset, nY), m_tile);
}

void FlowGrid::IndicesIn(int nTop, int nBottom, int& nFirst, int& nLast) const
{
    nFirst = 0;
    nLast = 0;
    if (m_nRows == 0 || nBottom <= nTop)
        return;
    const int nPitch = m_tile.height() + m_nVSpacing;
    const int nFirstRow = std::max(0, (nTop - m_margins.top()) / nPitch);
    const int nLastRow = std::min(m_nRows - 1, std::max(0, (nBottom - m_margins.top()) / nPitch));
    if (nFirstRow > nLastRow)
        return;
    nFirst = nFirstRow * m_nColumns;
    nLast = std::min(m_nCount, (nLastRow + 1) * m_nColumns);
}

// ---------------------------------------------------------------------------------------------

ZoneTileGrid::ZoneTileGrid(QWidget* pHost, int nMargin, int nHSpacing, int nVSpacing, const QMargins& margins,
                           std::function<void(DfcAreaWidget*)> fnNewTile)
    : QObject(pHost)
    , m_pHost(pHost)
    , m_pLayout(nullptr)
    , m_fnNewTile(std::move(fnNewTile))
    , m_pDeviceFunction(nullptr)
    , m_pAlarmHost(nullptr)
    , m_nBoundFirst(0)
    , m_nBoundLast(0)
    , m_bPlacing(false)
    , m_bTrimFree(false)
{
    m_pLayout = new GridLayout(pHost, nMargin, nHSpacing, nVSpacing, this);
    m_pLayout->setContentsMargins(margins);
}

// A deleted filter leaves the viewports' filter lists by itself; the scroll areas may be in
// their own destruction when the grid goes with its host.
ZoneTileGrid::~ZoneTileGrid() = default;

void ZoneTileGrid::SetService(DeviceFuncLogical::IDeviceFunctionManager* pDeviceFunction)
{
    if (!pDeviceFunction)
        return;
    m_pDeviceFunction = pDeviceFunction;
    m_pAlarmHost = pDeviceFunction->GetAlarmHostFunction();
}

void ZoneTileGrid::Reserve(int nRows)
{
    if (nRows > 0)
        m_vecRows.reserve(static_cast<size_t>(nRows));
}

const ZoneNumberMap<int>& ZoneTileGrid::Index() const
{
    for (; m_nIndexed < Count(); ++m_nIndexed) {
        if (const ZoneInfo* pInfo = m_vecRows[static_cast<size_t>(m_nIndexed)].pInfo)
            m_index.Insert(pInfo->nDeviceId, pInfo->nZoneNo, m_nIndexed);
    }
    return m_index;
}

int ZoneTileGrid::RowIcon(int nRow) const
{
    const Row& row = m_vecRows[static_cast<size_t>(nRow)];
    if (row.nIcon != ICON_UNDECIDED)
        return row.nIcon;
    const DeviceEvent own = ZoneOf(row);
    const auto it = std::lower_bound(m_vecIconCodes.cbegin(), m_vecIconCodes.cend(), nRow,
                                     [](const std::pair<int, std::string>& code, int n) { return code.first < n; });
    const bool bOther = it != m_vecIconCodes.cend() && it->first == nRow;
    row.nIcon = static_cast<int16_t>(
        DfcAreaWidget::FirstIcon(m_pAlarmHost, bOther ? it->second : own.strCode, own, ICON_ZONE_NORMAL));
    return row.nIcon;
}

void ZoneTileGrid::SetList(int64_t llHostId, int nList)
{
    m_llListHost = llHostId;
    m_nList = nList;
}

bool ZoneTileGrid::Holds(const MenuTarget& target) const
{
    if (target.llHostId != m_llListHost || target.nList != m_nList || target.strZoneCode.empty())
        return false;
    const int nRow = FindListed(target.strZoneCode);
    if (nRow < 0 || !IsShown(nRow))
        return false;
    const Row& row = m_vecRows[static_cast<size_t>(nRow)];
    const bool bInSubSystem = row.pTile ? row.pTile->IsInSubSystem() : row.bInSubSystem;
    return bInSubSystem == target.bInSubSystem;
}

void ZoneTileGrid::SetInSubSystemOf(const std::string& strCode, bool bInSubSystem)
{
    const int nRow = FindListed(strCode);
    if (nRow < 0)
        return;
    Row& row = m_vecRows[static_cast<size_t>(nRow)];
    row.bInSubSystem = bInSubSystem;
    if (row.pTile)
        row.pTile->SetInSubSystem(bInSubSystem);
}

void ZoneTileGrid::CloseGoneMenus(bool bAll)
{
    for (DfcAreaWidget* pTile : m_vecAllTiles) {
        if (pTile->HasOpenPopup() && (bAll || !Holds(pTile->OpenTarget())))
            pTile->CloseForGoneTarget();
    }
}

void ZoneTileGrid::Finish()
{
    m_bAwaitingRows = false;
    int nFocusPos = -1;
    FilterRows(nFocusPos);
    CloseGoneMenus(false);
    WatchScrollAreas();
    // One pass now for what is on screen; the layout is asked again for the new height.
    PlaceRows();
    // Spare tiles go after the host's layout has settled (its size may still change now, and
    // would make again what was deleted): the placing queued here trims them.
    if (m_bTrimFree)
        QMetaObject::invokeMethod(this, "OnScrolled", Qt::QueuedConnection);
    m_pLayout->invalidate();
}

void ZoneTileGrid::TrimFree()
{
    // Only on screen is it known how many tiles the rows need: a hidden host has not been
    // given its width yet. Even then its size may still be settling, so as many spare tiles
    // as are bound stay for it; the rest go.
    if (!m_bTrimFree || !m_pHost->isVisible())
        return;
    m_bTrimFree = false;
    const size_t nKeep = static_cast<size_t>(std::max(0, m_nBoundLast - m_nBoundFirst));
    if (m_vecFree.size() <= nKeep)
        return;
    std::vector<DfcAreaWidget*> vecSurplus(m_vecFree.begin() + static_cast<std::ptrdiff_t>(nKeep), m_vecFree.end());
    m_vecFree.resize(nKeep);
    for (DfcAreaWidget* pTile : vecSurplus)
        m_vecAllTiles.erase(std::find(m_vecAllTiles.begin(), m_vecAllTiles.end(), pTile));
    // Placing may run inside one of these tiles' own events: they go once it is over.
    for (DfcAreaWidget* pTile : vecSurplus)
        pTile->deleteLater();
}

void ZoneTileGrid::Reset()
{
    // The tiles stay shown where they are: the rows placed next take them as they stand (the
    // first row the first row's tile), without a hide and a show each; what is left over is
    // hidden once they are placed. Nothing paints in between: the caller appends and finishes
    // at once.
    for (int i = m_nBoundLast - 1; i >= m_nBoundFirst; --i) {
        Row& row = m_vecRows[static_cast<size_t>(ShownRow(i))];
        DfcAreaWidget* pTile = row.pTile;
        if (!pTile)
            continue;
        row.pTile = nullptr;
        if (pTile->hasFocus())
            pTile->clearFocus();
        m_vecFree.push_back(pTile);
    }
    m_bHideFree = true;
    m_bTrimFree = true;
    m_bAwaitingRows = true;
    ForgetRows();
    m_pLayout->invalidate();
}

void ZoneTileGrid::ForgetRows()
{
    m_vecRows.clear();
    m_vecIconCodes.clear();
    m_index.Clear();
    m_nIndexed = 0;
    m_nFirstNoRecord = -1;
    m_nBoundFirst = 0;
    m_nBoundLast = 0;
    // The filter stays; what it showed of the rows goes with them.
    m_bFiltered = false;
    m_vecShown.clear();
    m_vecPosOf.clear();
    m_vecNameHit.clear();
    m_bNamesDue = true;
    m_bFilterDue = false;
}

void ZoneTileGrid::Clear()
{
    // The host is hidden meanwhile by the caller where it matters; tiles go all at once.
    CloseGoneMenus(true);
    std::vector<DfcAreaWidget*> vecTiles;
    vecTiles.swap(m_vecAllTiles);
    m_vecFree.clear();
    m_bTrimFree = false;
    m_bHideFree = false;
    m_bAwaitingRows = false;
    ForgetRows();
    m_vecRows.shrink_to_fit();
    qDeleteAll(vecTiles);
    m_pLayout->invalidate();
}

int ZoneTileGrid::IconAt(int nRow) const
{
    const Row& row = m_vecRows[static_cast<size_t>(nRow)];
    return row.pTile ? row.pTile->ShownIcon() : RowIcon(nRow);
}

int ZoneTileGrid::ShownBefore(int nRow, int nState, bool bService) const
{
    const Row& row = m_vecRows[static_cast<size_t>(nRow)];
    if (row.nIcon == ICON_UNDECIDED && (bService || nState == STATE_NONE))
        return ICON_ZONE_NORMAL;
    return RowIcon(nRow);
}

int ZoneTileGrid::StateAt(int nRow) const
{
    const Row& row = m_vecRows[static_cast<size_t>(nRow)];
    return row.pTile ? row.pTile->ZoneState() : row.nState;
}

bool ZoneTileGrid::IsChecked(int nRow) const
{
    const Row& row = m_vecRows[static_cast<size_t>(nRow)];
    return row.pTile ? row.pTile->IsChecked() : row.bChecked;
}

DfcAreaWidget* ZoneTileGrid::ShowRow(int nRow)
{
    if (nRow < 0 || nRow >= Count() || !IsShown(nRow))
        return nullptr;
    const QRect rect = GridFor(m_pHost->width()).ItemRect(PosOf(nRow));
    for (QWidget* pWidget = m_pHost->parentWidget(); pWidget; pWidget = pWidget->parentWidget()) {
        if (auto* pArea = qobject_cast<QScrollArea*>(pWidget)) {
            const QPoint centre = m_pHost->mapTo(pArea->widget(), rect.center());
            // The margins reach one past the tile's edges, so that its last pixel row shows too.
            pArea->ensureVisible(centre.x(), centre.y(), rect.width() / 2 + 1, rect.height() / 2 + 1);
            break;
        }
    }
    Place(m_pHost->rect());
    return TileAt(nRow);
}

QList<DfcAreaWidget*> ZoneTileGrid::ListedTiles() const
{
    QList<DfcAreaWidget*> list;
    for (int i = m_nBoundFirst; i < m_nBoundLast; ++i) {
        const Row& row = m_vecRows[static_cast<size_t>(ShownRow(i))];
        if (row.pTile)
            list.append(row.pTile);
    }
    return list;
}

std::string ZoneTileGrid::CodeAt(int nRow) const
{
    const Row& row = m_vecRows[static_cast<size_t>(nRow)];
    return row.pInfo ? ResourceCode::ZoneCode(row.pInfo->nDeviceId, row.pInfo->nZoneNo) : std::string();
}

int ZoneTileGrid::FindListed(const std::string& strCode) const
{
    // Rows compare by code, byte for byte: a code written otherwise names no row, and the
    // numbers of one that is a zone's own code find the row.
    if (strCode.empty())
        return m_nFirstNoRecord;
    int64_t llDeviceId = 0;
    int nZoneNo = 0;
    if (!ResourceCode::ReadZoneCode(strCode, llDeviceId, nZoneNo))
        return -1;
    return Index().Get(llDeviceId, nZoneNo);
}

int ZoneTileGrid::FindZone(const DeviceEvent& zone) const
{
    if (zone.bZone)
        return Index().Get(zone.llDeviceId, zone.nZoneNo);
    return zone.strCode.empty() ? m_nFirstNoRecord : -1;
}

DeviceEvent ZoneTileGrid::ZoneOf(const Row& row) const
{
    return row.pInfo ? DeviceEvent::OfZone(row.pInfo->nDeviceId, row.pInfo->nZoneNo) : DeviceEvent();
}

int ZoneTileGrid::ZoneCount() const
{
    int nCount = 0;
    for (const Row& row : m_vecRows)
        nCount += row.pInfo ? 1 : 0;
    return nCount;
}

int ZoneTileGrid::AlarmCount() const
{
    // Every row counts, on screen or not: a row never shown has its first icon decided here.
    int nCount = 0;
    for (int i = 0; i < Count(); ++i) {
        if (m_vecRows[static_cast<size_t>(i)].pInfo && IconAt(i) == ICON_ZONE_ALARM)
            ++nCount;
    }
    return nCount;
}

void ZoneTileGrid::SetState(int nRow, int nState, bool bRefresh)
{
    Row& row = m_vecRows[static_cast<size_t>(nRow)];
    row.nState = nState;
    if (row.pTile) {
        row.pTile->SetState(nState, bRefresh);
        row.nIcon = static_cast<int16_t>(row.pTile->ShownIcon());
    } else {
        const int nShown = ShownBefore(nRow, nState, m_pAlarmHost != nullptr);
        row.nIcon = static_cast<int16_t>(DfcAreaWidget::NextIcon(m_pAlarmHost, ZoneOf(row), nState, bRefresh, nShown));
    }
    FilterDue(nRow);
}

void ZoneTileGrid::ShowState(int nRow, const ZoneStateFacts& facts)
{
    Row& row = m_vecRows[static_cast<size_t>(nRow)];
    // As the tile keeps it: the words and the filter read what the alarm picture hides.
    row.nState = facts.nState;
    if (row.pTile) {
        row.pTile->ShowState(facts);
        row.nIcon = static_cast<int16_t>(row.pTile->ShownIcon());
    } else {
        row.nIcon = static_cast<int16_t>(facts.Icon(ShownBefore(nRow, facts.nState, facts.bService)));
    }
    FilterDue(nRow);
}

void ZoneTileGrid::SetChecked(int nRow, bool bChecked)
{
    Row& row = m_vecRows[static_cast<size_t>(nRow)];
    // A zone without a record cannot be ticked, as its tile cannot; nor can one not on show.
    row.bChecked = bChecked && row.pInfo && IsShown(nRow);
    if (row.pTile)
        row.pTile->SetChecked(bChecked);
}

void ZoneTileGrid::SetAllChecked(bool bChecked)
{
    for (int i = 0; i < ShownCount(); ++i)
        SetChecked(ShownRow(i), bChecked);
}

void ZoneTileGrid::GetChecked(std::vector<std::string>& vecOut) const
{
    for (int i = 0; i < ShownCount(); ++i) {
        const int nRow = ShownRow(i);
        if (m_vecRows[static_cast<size_t>(nRow)].pInfo && IsChecked(nRow))
            vecOut.push_back(CodeAt(nRow));
    }
}

void ZoneTileGrid::SetAllInSubSystem(bool bInSubSystem)
{
    for (Row& row : m_vecRows) {
        row.bInSubSystem = bInSubSystem;
        if (row.pTile)
            row.pTile->SetInSubSystem(bInSubSystem);
    }
}

FlowGrid ZoneTileGrid::GridFor(int nWidth) const
{
    return FlowGrid(m_pLayout->contentsMargins(), m_pLayout->horizontalSpacing(), m_pLayout->verticalSpacing(),
                    TILE_SIZE, ShownCount(), nWidth);
}

int ZoneTileGrid::GridHeight(int nWidth) const
{
    return GridFor(nWidth).Height();
}

QRect ZoneTileGrid::ReachRect() const
{
    // What of the host the screen shows: its rectangle clipped by every widget it sits in.
    // A host not on screen (a list made but not shown yet) counts as seen from its top, as
    // tall as its window and a row more: its layout has not given it its width yet. Its own
    // height is that of the rows it held before (a subsystem opened again): the screen shows
    // no more of it than the window does.
    if (!m_pHost->isVisible())
        return QRect(0, 0, m_pHost->width(), m_pHost->window()->height() + TILE_SIZE.height());
    QRect rect = m_pHost->rect();
    const QWidget* pWidget = m_pHost;
    while (!pWidget->isWindow() && pWidget->parentWidget()) {
        rect.translate(pWidget->pos());
        pWidget = pWidget->parentWidget();
        rect &= pWidget->rect();
    }
    if (rect.isEmpty())
        return QRect();
    return QRect(m_pHost->mapFrom(pWidget, rect.topLeft()), rect.size());
}

void ZoneTileGrid::Place(const QRect& /*rect*/)
{
    if (PlaceRows())
        TrimFree();
}

bool ZoneTileGrid::PlaceRows()
{
    // Showing a tile activates the host's layout, which places again: once is enough.
    if (m_bPlacing || m_bAwaitingRows)
        return false;
    m_bPlacing = true;
    const FlowGrid grid = GridFor(m_pHost->width());
    const QRect reach = ReachRect();
    int nFirst = 0;
    int nLast = 0;
    if (!reach.isEmpty()) {
        // Rows reaching into the screen, partly shown ones included; scrolling binds the next
        // before it is painted.
        grid.IndicesIn(reach.top(), reach.bottom() + 1, nFirst, nLast);
    }
    // Tiles that leave stay shown until the binds below have taken what they need: a tile
    // hidden and shown again in one pass lays out its whole form twice.
    bool bUnbound = false;
    for (int i = m_nBoundFirst; i < m_nBoundLast; ++i) {
        if (i < nFirst || i >= nLast) {
            Unbind(ShownRow(i), false);
            bUnbound = true;
        }
    }
    for (int i = nFirst; i < nLast; ++i) {
        const QRect geometry = grid.ItemRect(i);
        const int nRow = ShownRow(i);
        DfcAreaWidget* pTile = m_vecRows[static_cast<size_t>(nRow)].pTile;
        if (!pTile)
            Bind(nRow, geometry);
        else if (pTile->geometry() != geometry)
            pTile->setGeometry(geometry);
    }
    m_nBoundFirst = nFirst;
    m_nBoundLast = nLast;
    if (m_bHideFree || bUnbound) {
        m_bHideFree = false;
        for (DfcAreaWidget* pTile : m_vecFree) {
            if (!pTile->isHidden())
                pTile->hide();
        }
    }
    m_bPlacing = false;
    return true;
}

void ZoneTileGrid::Bind(int nRow, const QRect& geometry)
{
    Row& row = m_vecRows[static_cast<size_t>(nRow)];
    DfcAreaWidget* pTile = nullptr;
    if (!m_vecFree.empty()) {
        pTile = m_vecFree.back();
        m_vecFree.pop_back();
    } else {
        pTile = new DfcAreaWidget(m_pHost);
        ++m_nTilesMade;
        m_vecAllTiles.push_back(pTile);
        pTile->installEventFilter(this);
        pTile->SetGrid(this);
        if (m_fnNewTile)
            m_fnNewTile(pTile);
    }
    pTile->SetService(m_pDeviceFunction);
    if (row.pInfo)
        pTile->SetInfo(*row.pInfo);
    else
        pTile->ClearInfo();
    pTile->SetInSubSystem(row.bInSubSystem);
    pTile->SetChecked(row.bChecked);
    pTile->ShowStateIcon(RowIcon(nRow), row.nState);
    pTile->setGeometry(geometry);
    row.pTile = pTile;
    pTile->show();
}

void ZoneTileGrid::Unbind(int nRow, bool bHide)
{
    Row& row = m_vecRows[static_cast<size_t>(nRow)];
    DfcAreaWidget* pTile = row.pTile;
    if (!pTile)
        return;
    row.bChecked = pTile->IsChecked();
    row.bInSubSystem = pTile->IsInSubSystem();
    row.nIcon = static_cast<int16_t>(pTile->ShownIcon());
    row.nState = pTile->ZoneState();
    row.pTile = nullptr;
    // A focused tile that hides hands the focus on, and the scroll area would scroll back to
    // the tile taking it: the focus goes with the row instead (the arrow keys focus the next).
    if (pTile->hasFocus())
        pTile->clearFocus();
    if (bHide)
        pTile->hide();
    m_vecFree.push_back(pTile);
}

void ZoneTileGrid::WatchScrollAreas()
{
    for (QWidget* pWidget = m_pHost->parentWidget(); pWidget; pWidget = pWidget->parentWidget()) {
        auto* pArea = qobject_cast<QAbstractScrollArea*>(pWidget);
        if (!pArea)
            continue;
        bool bKnown = false;
        for (const QPointer<QAbstractScrollArea>& pKnown : qAsConst(m_listWatched))
            bKnown = bKnown || pKnown == pArea;
        if (bKnown)
            continue;
        m_listWatched.append(pArea);
        connect(pArea->verticalScrollBar(), SIGNAL(valueChanged(int)), this, SLOT(OnScrolled()));
        connect(pArea->horizontalScrollBar(), SIGNAL(valueChanged(int)), this, SLOT(OnScrolled()));
        pArea->viewport()->installEventFilter(this);
    }
}

void ZoneTileGrid::OnScrolled()
{
    Place(m_pHost->rect());
}

int ZoneTileGrid::RowOf(const DfcAreaWidget* pTile) const
{
    for (int i = m_nBoundFirst; i < m_nBoundLast; ++i) {
        const int nRow = ShownRow(i);
        if (m_vecRows[static_cast<size_t>(nRow)].pTile == pTile)
            return nRow;
    }
    return -1;
}

DfcAreaWidget* ZoneTileGrid::FocusNext(const DfcAreaWidget* pFrom, int nKey)
{
    const int nRow = RowOf(pFrom);
    if (nRow < 0)
        return nullptr;
    // Positions in the flow: rows the filter hides are stepped over.
    const int nPos = PosOf(nRow);
    const int nShown = ShownCount();
    const int nColumns = GridFor(m_pHost->width()).Columns();
    int nTarget = nPos;
    switch (nKey) {
    case Qt::Key_Left: nTarget = nPos - 1; break;
    case Qt::Key_Right: nTarget = nPos + 1; break;
    case Qt::Key_Up: nTarget = nPos - nColumns; break;
    case Qt::Key_Down: nTarget = std::min(nPos + nColumns, nShown - 1); break;
    case Qt::Key_Home: nTarget = 0; break;
    case Qt::Key_End: nTarget = nShown - 1; break;
    default: return nullptr;
    }
    if (nTarget < 0 || nTarget >= nShown || nTarget == nPos)
        return nullptr;
    // The row may have no tile yet: showing it scrolls it on screen and binds one.
    DfcAreaWidget* pTile = ShowRow(ShownRow(nTarget));
    if (pTile)
        pTile->setFocus(Qt::TabFocusReason);
    return pTile;
}

int ZoneTileGrid::ShownCount() const
{
    return m_bFiltered ? static_cast<int>(m_vecShown.size()) : Count();
}

int ZoneTileGrid::ShownRow(int nPos) const
{
    return m_bFiltered ? m_vecShown[static_cast<size_t>(nPos)] : nPos;
}

int ZoneTileGrid::PosOf(int nRow) const
{
    return m_bFiltered ? m_vecPosOf[static_cast<size_t>(nRow)] : nRow;
}

bool ZoneTileGrid::IsShown(int nRow) const
{
    return nRow >= 0 && nRow < Count() && PosOf(nRow) >= 0;
}

int ZoneTileGrid::ShownZoneCount() const
{
    if (!m_bFiltered)
        return ZoneCount();
    int nCount = 0;
    for (int nRow : m_vecShown)
        nCount += m_vecRows[static_cast<size_t>(nRow)].pInfo ? 1 : 0;
    return nCount;
}

bool ZoneTileGrid::RowMatches(int nRow) const
{
    const size_t n = static_cast<size_t>(nRow);
    if (m_filter.SearchesName() && (n >= m_vecNameHit.size() || !m_vecNameHit[n]))
        return false;
    if (!m_filter.SelectsState())
        return true;
    return m_filter.StateMatches(IconAt(nRow), StateAt(nRow));
}

void ZoneTileGrid::SetFilter(const ZoneFilter& filter)
{
    if (filter == m_filter)
        return;
    if (filter.Search() != m_filter.Search())
        m_bNamesDue = true;
    m_filter = filter;
    ApplyFilter();
}

void ZoneTileGrid::FilterDue(int nRow)
{
    // Most states leave a row where it is; a storm that moves rows costs one pass a turn.
    if (!m_filter.SelectsState() || IsShown(nRow) == RowMatches(nRow))
        return;
    m_bFilterDue = true;
    if (m_bFilterQueued)
        return;
    m_bFilterQueued = true;
    QMetaObject::invokeMethod(this, [this]() {
        m_bFilterQueued = false;
        if (m_bFilterDue)
            ApplyFilter();
    }, Qt::QueuedConnection);
}

void ZoneTileGrid::ApplyFilter()
{
    int nFocusPos = -1;
    if (!FilterRows(nFocusPos))
        return;
    Place(m_pHost->rect());
    m_pLayout->invalidate();
    if (nFocusPos >= 0 && ShownCount() > 0) {
        if (DfcAreaWidget* pTile = ShowRow(ShownRow(std::min(nFocusPos, ShownCount() - 1))))
            pTile->setFocus(Qt::OtherFocusReason);
    }
}

bool ZoneTileGrid::FilterRows(int& nFocusPos)
{
    nFocusPos = -1;
    m_bFilterDue = false;
    const bool bFilter = m_filter.IsActive();
    if (!bFilter && !m_bFiltered)
        return false;
    if (m_filter.SearchesName() && m_bNamesDue) {
        // Names are matched once per search and list, not per state that arrives.
        m_bNamesDue = false;
        m_vecNameHit.assign(m_vecRows.size(), 0);
        for (size_t i = 0; i < m_vecRows.size(); ++i) {
            const Row& row = m_vecRows[i];
            m_vecNameHit[i] = row.pInfo && m_filter.NameMatches(ShownName::FromUtf8(row.pInfo->strName));
        }
    }
    std::vector<int> vecShown;
    if (bFilter) {
        for (int i = 0; i < Count(); ++i) {
            if (RowMatches(i))
                vecShown.push_back(i);
        }
        if (m_bFiltered && vecShown == m_vecShown)
            return false;
    }

    // The rows that have tiles now, by the positions before.
    std::vector<int> vecBound;
    int nFocusRow = -1;
    for (int i = m_nBoundFirst; i < m_nBoundLast; ++i) {
        const int nRow = ShownRow(i);
        const DfcAreaWidget* pTile = m_vecRows[static_cast<size_t>(nRow)].pTile;
        if (!pTile)
            continue;
        vecBound.push_back(nRow);
        if (pTile->hasFocus()) {
            nFocusPos = i;
            nFocusRow = nRow;
        }
    }
    m_bFiltered = bFilter;
    m_vecShown.swap(vecShown);
    m_vecPosOf.clear();
    if (m_bFiltered) {
        m_vecPosOf.assign(m_vecRows.size(), -1);
        for (size_t i = 0; i < m_vecShown.size(); ++i)
            m_vecPosOf[static_cast<size_t>(m_vecShown[i])] = static_cast<int>(i);
        // What is ticked is on show: a command never goes to a zone the operator cannot see.
        for (int i = 0; i < Count(); ++i) {
            if (m_vecPosOf[static_cast<size_t>(i)] < 0 && IsChecked(i))
                SetChecked(i, false);
        }
    }
    // A menu open on a zone now hidden closes and says so.
    CloseGoneMenus(false);

    // Rows that stay keep their tiles; the tiles of rows now hidden wait as spares, hidden once
    // the rows are placed.
    int nFirst = -1;
    int nLast = 0;
    for (int nRow : vecBound) {
        const int nPos = PosOf(nRow);
        if (nPos < 0) {
            Unbind(nRow, false);
            m_bHideFree = true;
            continue;
        }
        nFirst = nFirst < 0 ? nPos : std::min(nFirst, nPos);
        nLast = std::max(nLast, nPos + 1);
    }
    // A focused tile that stays keeps the focus: only one that went is told to the caller.
    if (nFocusRow >= 0 && PosOf(nFocusRow) >= 0)
        nFocusPos = -1;
    m_nBoundFirst = std::max(0, nFirst);
    m_nBoundLast = nFirst < 0 ? 0 : nLast;
    return true;
}

bool ZoneTileGrid::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pEvent->type() == QEvent::KeyPress) {
        auto* pTile = qobject_cast<DfcAreaWidget*>(pWatched);
        auto* pKey = static_cast<QKeyEvent*>(pEvent);
        if (pTile && pKey->modifiers() == Qt::NoModifier && FocusNext(pTile, pKey->key()))
            return true;
        return QObject::eventFilter(pWatched, pEvent);
    }
    if (pEvent->type() == QEvent::Resize || pEvent->type() == QEvent::Show)
        OnScrolled();
    return QObject::eventFilter(pWatched, pEvent);
}

} // namespace AlarmHostUI
