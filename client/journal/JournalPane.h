#pragma once
#include <QWidget>
#include "JournalFilter.h"

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QProgressDialog;
class QPushButton;
class QTableView;
class QTimer;

namespace AlarmHostClient {

class Journal;
class JournalExportJob;

// The journal pane: the alarms waiting for acknowledgement beside the journal itself, with
// filters by host, kind, time and text, and the export of what the filter shows.
class JournalPane : public QWidget
{
    Q_OBJECT
public:
    explicit JournalPane(Journal* pJournal, QWidget* pParent = nullptr);

    JournalFilter CurrentFilter() const;
    // Writes what the filter shows, off the GUI thread, with a progress dialog that can cancel;
    // the result is notified and signalled. False when an export runs already.
    bool ExportTo(const QString& strFile);
    bool IsExporting() const { return m_pExport != nullptr; }

    QTableView* Table() const { return m_pTable; }
    QTableView* AlarmTable() const { return m_pAlarmTable; }

signals:
    // llRows -1: failed or cancelled, with the fault.
    void signalExportFinished(qint64 llRows, const QString& strError);

private slots:
    void OnFilterChanged();
    void OnNamesChanged();
    void OnExport();
    void OnAcknowledge();
    void OnAcknowledgeAll();
    void OnAlarmsChanged();

private:
    Journal* m_pJournal;
    QComboBox* m_pHost;
    QComboBox* m_pKind;
    QCheckBox* m_pFromCheck;
    QDateTimeEdit* m_pFrom;
    QCheckBox* m_pToCheck;
    QDateTimeEdit* m_pTo;
    QLineEdit* m_pSearch;
    QTimer* m_pSearchTimer;
    QTableView* m_pTable;
    QLabel* m_pAlarmTitle;
    QTableView* m_pAlarmTable;
    QPushButton* m_pAck;
    QPushButton* m_pAckAll;
    JournalExportJob* m_pExport = nullptr;
    QProgressDialog* m_pProgress = nullptr;

    void OnExportFinished(qint64 llRows, const QString& strError);
};

} // namespace AlarmHostClient
