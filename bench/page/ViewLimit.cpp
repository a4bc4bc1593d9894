#include "ViewLimit.h"
#include <QAbstractItemDelegate>
#include <QAbstractListModel>
#include <QListView>
#include <QPainter>
#include <QWidget>
#include "Measure.h"
#include "Storm.h"
#include "link/ResourceCode.h"
#include "icons/AlarmHostIconManager.h"

namespace PageBench {

namespace {
const int ROLE_STATE = Qt::UserRole + 1;
}

class ZoneRecordModel : public QAbstractListModel
{
public:
    struct Record
    {
        QString strName;
        int nZone = 0;
        int nState = 0;
    };

    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : int(m_vecRecords.size()); }
    // The row is used unchecked, so the index must be one of this model's current rows. A role
    // other than the three below gets an empty QVariant.
    QVariant data(const QModelIndex& index, int nRole) const override
    {
        const Record& record = m_vecRecords[static_cast<size_t>(index.row())];
        if (nRole == Qt::DisplayRole)
            return record.strName;
        if (nRole == ROLE_STATE)
            return record.nState;
        if (nRole == Qt::UserRole)
            return record.nZone;
        return QVariant();
    }
    void Reset(std::vector<Record>&& vecRecords)
    {
        beginResetModel();
        m_vecRecords = std::move(vecRecords);
        endResetModel();
    }
    void SetState(int nRow, int nState)
    {
        Record& record = m_vecRecords[static_cast<size_t>(nRow)];
        // An event that repeats the present state emits no dataChanged and so causes no repaint.
        if (record.nState == nState)
            return;
        record.nState = nState;
        const QModelIndex at = index(nRow);
        emit dataChanged(at, at, {ROLE_STATE});
    }

private:
    std::vector<Record> m_vecRecords;
};

namespace {

class TileDelegate : public QAbstractItemDelegate
{
public:
    explicit TileDelegate(ViewLimit* pLimit) : QAbstractItemDelegate(pLimit), m_pLimit(pLimit) {}

    void paint(QPainter* pPainter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QRect rect = option.rect;
        const int nIcon = ExpectedZoneIcon(index.data(ROLE_STATE).toInt());
        pPainter->setPen(QPen((option.state & QStyle::State_Selected) ? QColor(0, 176, 255) : QColor(19, 19, 20), 1));
        pPainter->setBrush(Qt::NoBrush);
        pPainter->drawRect(rect.adjusted(0, 0, -2, -2));
        const QPixmap pixmap = AlarmHostUI::AlarmHostIconManager::GetPixmap(nIcon);
        const QRect iconRect(rect.left() + 10, rect.top() + 10, rect.width() - 20, rect.height() - 45);
        pPainter->drawPixmap(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, pixmap.size(), iconRect), pixmap);
        pPainter->setPen(QColor(210, 214, 219));
        pPainter->drawText(QRect(rect.left() + 10, rect.bottom() - 34, rect.width() - 20, 25), Qt::AlignCenter,
                           index.data(Qt::DisplayRole).toString());
        m_pLimit->NotePainted();
        if (m_pLimit->fnPainted)
            m_pLimit->fnPainted(index.data(Qt::UserRole).toInt(), nIcon);
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return QSize(115, 115); }

private:
    ViewLimit* m_pLimit;
};

} // namespace

ViewLimit::ViewLimit(int nWidth, int nHeight, bool bSettle)
    : m_pWindow(new QWidget)
    , m_pView(nullptr)
    , m_pModel(new ZoneRecordModel)
{
    m_pWindow->resize(nWidth, nHeight);
    m_pView = new QListView(m_pWindow);
    m_pView->setGeometry(0, 0, nWidth, nHeight);
    m_pView->setViewMode(QListView::IconMode);
    m_pView->setUniformItemSizes(true);
    m_pView->setMovement(QListView::Static);
    m_pView->setResizeMode(QListView::Adjust);
    m_pView->setSpacing(7);
    m_pView->setItemDelegate(new TileDelegate(this));
    m_pView->setModel(m_pModel);
    m_pWindow->show();
    if (bSettle)
        Settle();
}

ViewLimit::~ViewLimit()
{
    // The view is the window's child and goes with it, so it is gone before the model it reads is
    // deleted.
    delete m_pWindow;
    delete m_pModel;
}

double ViewLimit::Open(int64_t llHost, int nRecords)
{
    const double dStart = WallMs();
    std::vector<ZoneRecordModel::Record> vecRecords;
    vecRecords.reserve(static_cast<size_t>(nRecords));
    m_mapRows.clear();
    m_mapRows.reserve(static_cast<size_t>(nRecords));
    for (int i = 1; i <= nRecords; ++i) {
        ZoneRecordModel::Record record;
        record.strName = QStringLiteral("Zone %1").arg(i);
        record.nZone = i;
        record.nState = 18;
        vecRecords.push_back(record);
        m_mapRows.emplace(AlarmHostUI::ResourceCode::ZoneCode(llHost, i), i - 1);
    }
    m_pModel->Reset(std::move(vecRecords));
    // A reset only schedules the view's layout; painting before it paints no item. The page's
    // opening lays out and paints its tiles, so the limit does both inside the timing too.
    m_pView->doItemsLayout();
    m_nPainted = 0;
    m_pView->repaint();
    return WallMs() - dStart;
}

int ViewLimit::Count() const
{
    return m_pModel->rowCount(QModelIndex());
}

bool ViewLimit::ZoneOnScreen(int nZone) const
{
    if (nZone < 1 || nZone > Count())
        return false;
    // visualRect is in viewport coordinates; contains() rejects an item that is cut at an edge.
    return m_pView->viewport()->rect().contains(m_pView->visualRect(m_pModel->index(nZone - 1)));
}

void ViewLimit::Notify(const Param& param)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_vecIncoming.push_back(param);
    // Only the first event after a drain posts a call; later ones join the waiting batch.
    if (!m_bPosted) {
        m_bPosted = true;
        QMetaObject::invokeMethod(this, "OnDrain", Qt::QueuedConnection);
    }
}

void ViewLimit::OnDrain()
{
    std::vector<Param> vecBatch;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        vecBatch.swap(m_vecIncoming);
        // Cleared under the same lock as the swap: an event is either in this batch or finds the
        // flag down and posts a new drain, so none is left waiting.
        m_bPosted = false;
    }
    for (const Param& param : vecBatch) {
        if (param.nKind != DeviceFuncLogical::EVT_CHANGE_STATUS || param.nArg2 == 1)
            continue;
        const auto it = m_mapRows.find(param.strCode);
        if (it != m_mapRows.end())
            m_pModel->SetState(it->second, param.nArg1);
    }
}

} // namespace PageBench
