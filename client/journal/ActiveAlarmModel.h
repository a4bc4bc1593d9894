#pragma once
#include <QAbstractTableModel>
#include <QList>
#include "JournalReader.h"

namespace AlarmHostClient {

// The alarms that wait for an operator: raised and not acknowledged, the most urgent first and
// newest first within a priority. A cleared one stays, shown as cleared, until someone
// acknowledges it.
class ActiveAlarmModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column_e { COL_PRIORITY, COL_TIME, COL_HOST, COL_ZONE, COL_STATE, COL_COUNT };
    enum { MAX_ROWS = 1000 };

    ActiveAlarmModel(const QString& strConnection, QObject* pParent = nullptr);

    qint64 AlarmId(int nRow) const;
    // The next reload changes what this reference shows; copy the list to keep it.
    const QList<ActiveAlarm>& Alarms() const { return m_listAlarms; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int nRole = Qt::DisplayRole) const override;
    QVariant headerData(int nSection, Qt::Orientation orientation, int nRole = Qt::DisplayRole) const override;

public slots:
    void Reload();

private:
    QString m_strConnection;
    QList<ActiveAlarm> m_listAlarms;
};

} // namespace AlarmHostClient
