/*
 * Holds the rows read so far, sorted by descending id and without duplicates, and serves them to
 * the view. Reload replaces them with the newest page, fetchMore appends the next older page, and
 * Refresh merges in rows written since. Each of them must keep that order, because paging
 * continues from the last row's id and Merge searches by halves. A failed read is reported through
 * signalReadFailed.
 */
#include "JournalModel.h"
#include <algorithm>
#include <QColor>
#include <QDateTime>
#include <QSqlDatabase>
#include "JournalKind.h"
#include "JournalReader.h"

namespace AlarmHostClient {

namespace {
// Consoles sharing a server take ids as they insert and commit later, so a row may turn up
// below the newest one seen: the refresh looks this far back for such rows.
const qint64 SERVER_LOOKBACK_IDS = 1000;

// A negative number means there is none and leaves the cell empty, while 0 is shown. 3 with a name
// gives "3 Front door".
QString Numbered(int nNumber, const QString& strName)
{
    if (nNumber < 0)
        return QString();
    return strName.isEmpty() ? QString::number(nNumber) : QStringLiteral("%1 %2").arg(nNumber).arg(strName);
}
}

// The false passed to database() fetches the connection without trying to open it. The driver name
// tells whether other consoles may share the journal, which widens the range that Refresh reads.
JournalModel::JournalModel(const QString& strConnection, QObject* pParent)
    : QAbstractTableModel(pParent), m_strConnection(strConnection),
      m_bServer(QSqlDatabase::database(strConnection, false).driverName() == QLatin1String("QPSQL"))
{
    Reload();
}

void JournalModel::SetFilter(const JournalFilter& filter)
{
    // An unchanged filter keeps the loaded rows, and with them the view's place.
    if (filter == m_filter)
        return;
    m_filter = filter;
    Reload();
}

void JournalModel::Reload()
{
    QList<JournalEntry> listRows;
    QString strError;
    const JournalReader reader(QSqlDatabase::database(m_strConnection, false));
    // 0 for both id limits asks for the newest page. The read is done before the reset begins, so
    // the view is not left in mid-reset during the query.
    const bool bOk = reader.Page(m_filter, 0, 0, PAGE_ROWS, listRows, strError);
    beginResetModel();
    m_vecRows = QVector<JournalEntry>::fromList(listRows);
    // A full page only suggests that more rows exist. With exactly 200 in all, the next fetch
    // comes back empty and turns this off.
    m_bMore = bOk && listRows.size() == PAGE_ROWS;
    endResetModel();
    if (!bOk)
        emit signalReadFailed(strError);
}

bool JournalModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && m_bMore;
}

void JournalModel::fetchMore(const QModelIndex& parent)
{
    if (parent.isValid() || !m_bMore || m_vecRows.isEmpty())
        return;
    QList<JournalEntry> listRows;
    QString strError;
    const JournalReader reader(QSqlDatabase::database(m_strConnection, false));
    // The page starts below the last row's id instead of at a row count, so rows added on top in
    // the meantime cannot shift it.
    if (!reader.Page(m_filter, m_vecRows.last().llId, 0, PAGE_ROWS, listRows, strError)) {
        // Stops the view from repeating a failing read at each scroll; a later Reload can set it
        // again.
        m_bMore = false;
        emit signalReadFailed(strError);
        return;
    }
    m_bMore = listRows.size() == PAGE_ROWS;
    if (listRows.isEmpty())
        return;
    // The last index is inclusive: 200 rows held and 50 read announce 200 to 249. An empty page
    // has to return earlier, as it would give a range that ends before it starts.
    beginInsertRows(QModelIndex(), m_vecRows.size(), m_vecRows.size() + listRows.size() - 1);
    for (const JournalEntry& entry : listRows)
        m_vecRows.append(entry);
    endInsertRows();
}

void JournalModel::Refresh()
{
    // Without rows there is no top id to read from.
    if (m_vecRows.isEmpty()) {
        Reload();
        return;
    }
    const qint64 llTop = m_vecRows.first().llId;
    // On a server with top id 5000 this reads above 4000, and with top id 300 above 0. Rows read
    // again this way are dropped in Merge. A file is read only above the top row.
    const qint64 llAbove = m_bServer ? qMax<qint64>(0, llTop - SERVER_LOOKBACK_IDS) : llTop;
    QList<JournalEntry> listRows;
    QString strError;
    const JournalReader reader(QSqlDatabase::database(m_strConnection, false));
    if (!reader.Page(m_filter, 0, llAbove, PAGE_ROWS, listRows, strError)) {
        emit signalReadFailed(strError);
        return;
    }
    // More new rows than a page: start again from the newest page rather than insert them all.
    if (listRows.size() >= PAGE_ROWS && listRows.last().llId > llTop) {
        Reload();
        return;
    }
    Merge(listRows);
}

void JournalModel::Merge(const QList<JournalEntry>& listRows)
{
    // Oldest first, so that each insert lands above the rows it is newer than.
    for (auto it = listRows.crbegin(); it != listRows.crend(); ++it) {
        const JournalEntry& entry = *it;
        // Below the oldest row read, a row belongs to a page not read yet.
        if (m_bMore && !m_vecRows.isEmpty() && entry.llId < m_vecRows.last().llId)
            continue;
        // The comparison is turned round because ids descend: it finds the first row whose id is
        // not greater. With 9, 7, 4 held, 8 goes to row 1, while 7 meets itself and is skipped.
        const auto pos = std::lower_bound(m_vecRows.begin(), m_vecRows.end(), entry.llId,
                                          [](const JournalEntry& e, qint64 llId) { return e.llId > llId; });
        if (pos != m_vecRows.end() && pos->llId == entry.llId)
            continue;
        const int nRow = static_cast<int>(pos - m_vecRows.begin());
        // Each row is announced by itself, since late rows may land in separate places.
        beginInsertRows(QModelIndex(), nRow, nRow);
        m_vecRows.insert(nRow, entry);
        endInsertRows();
    }
}

int JournalModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : m_vecRows.size();
}

int JournalModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : COL_COUNT;
}

QVariant JournalModel::data(const QModelIndex& index, int nRole) const
{
    if (!index.isValid() || index.row() >= m_vecRows.size())
        return QVariant();
    const JournalEntry& e = m_vecRows.at(index.row());
    // The tooltip gives the exact time in UTC with milliseconds, while the cell shows local time
    // to the second.
    if (nRole == Qt::ToolTipRole && index.column() == COL_TIME)
        return QDateTime::fromMSecsSinceEpoch(e.llTimeMs, Qt::UTC).toString(Qt::ISODateWithMs);
    if (nRole == Qt::ToolTipRole && index.column() == COL_TEXT)
        return e.strText;
    // The column is not tested, so the whole alarm row gets this colour.
    if (nRole == Qt::ForegroundRole && e.nKind == JOURNAL_KIND_ALARM)
        return QColor(255, 110, 90);
    if (nRole != Qt::DisplayRole)
        return QVariant();
    // Plain strings: the view shows names as the devices sent them, never as markup.
    switch (index.column()) {
    case COL_TIME: return QDateTime::fromMSecsSinceEpoch(e.llTimeMs).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Host 0 means that the row has no host and stays empty; a host without a name shows its id.
    case COL_HOST: return e.llHostId == 0 ? QString() : (e.strHostName.isEmpty() ? QString::number(e.llHostId) : e.strHostName);
    case COL_SUBSYSTEM: return Numbered(e.nSubSystem, e.strSubSystemName);
    case COL_ZONE: return Numbered(e.nZone, e.strZoneName);
    case COL_KIND: return JournalKind::DisplayName(e.nKind);
    case COL_STATE: return e.strState;
    case COL_TEXT: return e.strText;
    default: return QVariant();
    }
}

QVariant JournalModel::headerData(int nSection, Qt::Orientation orientation, int nRole) const
{
    if (orientation != Qt::Horizontal || nRole != Qt::DisplayRole)
        return QVariant();
    switch (nSection) {
    case COL_TIME: return tr("Time");
    case COL_HOST: return tr("Host");
    case COL_SUBSYSTEM: return tr("Subsystem");
    case COL_ZONE: return tr("Zone");
    case COL_KIND: return tr("Kind");
    case COL_STATE: return tr("State");
    case COL_TEXT: return tr("Event");
    default: return QVariant();
    }
}

} // namespace AlarmHostClient
