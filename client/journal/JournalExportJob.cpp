/*
 * Runs one CSV export on a thread of its own: Start moves a worker there, Run opens a reader
 * connection and exports through it, and the signals report back. The cancel flag is the only
 * state that both threads change.
 */
#include "JournalExportJob.h"
#include <QSqlDatabase>
#include "JournalCsvExporter.h"
#include "JournalDatabase.h"

namespace AlarmHostClient {

JournalExportJob::JournalExportJob(const JournalLocation& location, const JournalFilter& filter, const QString& strFile)
    : m_location(location), m_filter(filter), m_strFile(strFile)
{
    m_thread.setObjectName(QStringLiteral("JournalExport"));
}

JournalExportJob::~JournalExportJob()
{
    // The flag must be set before the wait, which would otherwise last until the whole export is
    // written.
    m_bCancel.store(true);
    m_thread.quit();
    m_thread.wait();
}

void JournalExportJob::Start()
{
    // Created without a parent, as an object with one cannot be moved to another thread.
    m_pWorker = new QObject;
    m_pWorker->moveToThread(&m_thread);
    connect(&m_thread, &QThread::started, m_pWorker, [this]() { Run(); });
    connect(&m_thread, &QThread::finished, m_pWorker, &QObject::deleteLater);
    m_thread.start();
}

void JournalExportJob::Run()
{
    const QString strConnection = QStringLiteral("ah_journal_export_%1").arg(reinterpret_cast<quintptr>(this), 0, 16);
    QString strError;
    qint64 llRows = -1;
    if (JournalDatabase::Open(m_location, strConnection, JournalDatabase::READER, strError)) {
        // The temporary connection object is gone when this statement ends, as Close requires.
        llRows = JournalCsvExporter::Export(JournalDatabase::Connection(strConnection), m_filter, m_strFile, true, strError,
                                            [this](qint64 llDone) {
                                                emit signalProgress(llDone);
                                                return !m_bCancel.load();
                                            });
        JournalDatabase::Close(strConnection);
    }
    // Queued to the job's thread; the thread ends with the worker's last event.
    emit signalFinished(llRows, strError);
    m_thread.quit();
}

} // namespace AlarmHostClient
