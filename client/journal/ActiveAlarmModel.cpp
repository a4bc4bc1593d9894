/*
 * Table model of the alarms that still wait for acknowledgement, one row each, read from the
 * journal database. Reload fetches the list and swaps it in only when it differs; the other
 * methods answer from that copy and never query the database. New journal entries therefore show
 * only after the next Reload.
 */
#include "ActiveAlarmModel.h"
#include <QColor>
#include <QDateTime>
#include <QSqlDatabase>
#include "JournalEventDecoder.h"
#include "JournalKind.h"

namespace AlarmHostClient {

// Keeps the connection's name, not a handle, and looks it up at every Reload.
ActiveAlarmModel::ActiveAlarmModel(const QString& strConnection, QObject* pParent)
    : QAbstractTableModel(pParent), m_strConnection(strConnection)
{
    Reload();
}

void ActiveAlarmModel::Reload()
{
    QList<ActiveAlarm> listAlarms;
    QString strError;
    // The false keeps Qt from opening a closed connection as a side effect of the lookup.
    const JournalReader reader(QSqlDatabase::database(m_strConnection, false));
    if (!reader.ActiveAlarms(MAX_ROWS, listAlarms, strError))
        return;   // the list stays as it was; the journal pane reports read faults
    // A reset costs the views their selection, so an unchanged list is left alone. Rows are
    // compared in order by id and cleared time: if alarm 9 goes from cleared 0 to a real time, the
    // list counts as changed. With different sizes the loop does not run, so at(i) stays in range.
    bool bSame = listAlarms.size() == m_listAlarms.size();
    for (int i = 0; bSame && i < listAlarms.size(); ++i)
        bSame = listAlarms.at(i).llId == m_listAlarms.at(i).llId && listAlarms.at(i).llClearedMs == m_listAlarms.at(i).llClearedMs;
    if (bSame)
        return;
    beginResetModel();
    m_listAlarms = listAlarms;
    endResetModel();
}

qint64 ActiveAlarmModel::AlarmId(int nRow) const
{
    // 0 stands for "no such row", so callers can pass a row of -1.
    return nRow >= 0 && nRow < m_listAlarms.size() ? m_listAlarms.at(nRow).llId : 0;
}

int ActiveAlarmModel::rowCount(const QModelIndex& parent) const
{
    // A table has no child rows, so a valid parent gets 0.
    return parent.isValid() ? 0 : m_listAlarms.size();
}

int ActiveAlarmModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : COL_COUNT;
}

QVariant ActiveAlarmModel::data(const QModelIndex& index, int nRole) const
{
    if (!index.isValid() || index.row() >= m_listAlarms.size())
        return QVariant();
    const ActiveAlarm& a = m_listAlarms.at(index.row());
    // Active alarms in red; cleared ones, which still wait for their acknowledgement, in amber.
    if (nRole == Qt::ForegroundRole)
        return a.llClearedMs > 0 ? QColor(230, 180, 80) : QColor(255, 110, 90);
    // Roles other than colour and text get an empty value, which leaves them to the view's
    // defaults.
    if (nRole != Qt::DisplayRole)
        return QVariant();
    switch (index.column()) {
    case COL_PRIORITY: return QStringLiteral("%1 %2").arg(a.nPriority).arg(JournalKind::PriorityName(a.nPriority));
    case COL_TIME: return QDateTime::fromMSecsSinceEpoch(a.llRaisedMs).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // A host without a recorded name is shown by its number.
    case COL_HOST: return a.strHostName.isEmpty() ? QString::number(a.llHostId) : a.strHostName;
    case COL_ZONE: return JournalEventDecoder::AlarmLabel(a.nZone, a.strZoneName);
    case COL_STATE:
        return a.llClearedMs > 0
            ? tr("Cleared %1, not acknowledged").arg(QDateTime::fromMSecsSinceEpoch(a.llClearedMs).toString(QStringLiteral("HH:mm:ss")))
            : tr("Active, not acknowledged");
    default: return QVariant();
    }
}

QVariant ActiveAlarmModel::headerData(int nSection, Qt::Orientation orientation, int nRole) const
{
    if (orientation != Qt::Horizontal || nRole != Qt::DisplayRole)
        return QVariant();
    switch (nSection) {
    case COL_PRIORITY: return tr("Priority");
    case COL_TIME: return tr("Raised");
    case COL_HOST: return tr("Host");
    case COL_ZONE: return tr("Zone");
    case COL_STATE: return tr("State");
    default: return QVariant();
    }
}

} // namespace AlarmHostClient
