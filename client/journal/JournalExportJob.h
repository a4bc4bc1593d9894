#pragma once
#include <atomic>
#include <QObject>
#include <QString>
#include <QThread>
#include "JournalFilter.h"
#include "JournalLocation.h"

namespace AlarmHostClient {

// One CSV export off the GUI thread: a worker object on a thread of its own, with a connection
// of its own to the journal, so that alarms keep being painted while a million rows are written.
// Cancel leaves no file (and an earlier one as it was).
class JournalExportJob : public QObject
{
    Q_OBJECT
public:
    JournalExportJob(const JournalLocation& location, const JournalFilter& filter, const QString& strFile);
    ~JournalExportJob() override;

    // Starts the export on its thread; the signals come on the caller's thread.
    void Start();
    // From any thread: the export stops at its next page.
    void Cancel() { m_bCancel.store(true); }
    QString File() const { return m_strFile; }

signals:
    void signalProgress(qint64 llRows);
    // llRows -1: failed or cancelled, with the fault.
    void signalFinished(qint64 llRows, const QString& strError);

private:
    void Run();

    const JournalLocation m_location;
    const JournalFilter m_filter;
    const QString m_strFile;
    std::atomic<bool> m_bCancel{false};
    QThread m_thread;
    // The worker that runs on m_thread; this object stays on the caller's.
    QObject* m_pWorker = nullptr;
};

} // namespace AlarmHostClient
