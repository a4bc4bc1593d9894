#pragma once
#include <QAbstractTableModel>
#include <QVector>
#include "JournalEntry.h"
#include "JournalFilter.h"

namespace AlarmHostClient {

// The journal as a table, newest first, read a page at a time from the database: the first page
// when the filter is set, the next one when the view scrolls to the end. Refresh adds what was
// written since, by this console or another.
class JournalModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column_e { COL_TIME, COL_HOST, COL_SUBSYSTEM, COL_ZONE, COL_KIND, COL_STATE, COL_TEXT, COL_COUNT };
    enum { PAGE_ROWS = 200 };

    // strConnection: an open journal connection of the GUI thread.
    JournalModel(const QString& strConnection, QObject* pParent = nullptr);

    void SetFilter(const JournalFilter& filter);
    const JournalFilter& Filter() const { return m_filter; }
    const JournalEntry& Entry(int nRow) const { return m_vecRows.at(nRow); }
    QString Connection() const { return m_strConnection; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int nRole = Qt::DisplayRole) const override;
    QVariant headerData(int nSection, Qt::Orientation orientation, int nRole = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

public slots:
    void Refresh();

signals:
    void signalReadFailed(const QString& strError);

private:
    void Reload();
    void Merge(const QList<JournalEntry>& listRows);

    QString m_strConnection;
    bool m_bServer;
    JournalFilter m_filter;
    QVector<JournalEntry> m_vecRows;   // by id, descending
    bool m_bMore = false;              // older rows may be left to read
};

} // namespace AlarmHostClient
