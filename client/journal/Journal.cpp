/*
 * Runs the event journal for the client: a writer stores events, a recorder feeds it from the
 * alarm service, and two models read through a connection of their own. Open sets up the writer,
 * the reader connection and the models in that order; Attach needs an open journal and adds the
 * names and the recorder; Close takes everything down again. Commits, server notifications and a
 * steady poll all lead to OnRefresh, which brings the models up to date.
 */
#include "Journal.h"
#include "JournalLog.h"
#include <cstdio>
#include <pwd.h>
#include <unistd.h>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSysInfo>
#include <QTimer>
#include "ActiveAlarmModel.h"
#include "JournalCsvExporter.h"
#include "JournalDatabase.h"
#include "JournalModel.h"
#include "JournalNameDirectory.h"
#include "JournalRecorder.h"
#include "LmGUI/LmMessageNotify.h"
#include "operator/OperatorIdentity.h"

namespace AlarmHostClient {

namespace {
const char NOTIFY_CHANNEL[] = "ah_journal";
// Names are rebuilt at most this often, however many events ask for it.
const int NAMES_DELAY_MS = 300;
}

Journal::Journal(QObject* pParent)
    : QObject(pParent), m_pRefreshTimer(new QTimer(this)), m_pPollTimer(new QTimer(this)),
      m_pNamesTimer(new QTimer(this)), m_pNames(std::make_shared<JournalNameDirectory>())
{
    // The refresh and names timers fire once per start and so gather requests; the poll timer
    // repeats and is started by Open.
    m_pRefreshTimer->setSingleShot(true);
    m_pRefreshTimer->setInterval(REFRESH_MS);
    connect(m_pRefreshTimer, &QTimer::timeout, this, &Journal::OnRefresh);
    m_pPollTimer->setInterval(POLL_MS);
    connect(m_pPollTimer, &QTimer::timeout, this, &Journal::OnRefresh);
    m_pNamesTimer->setSingleShot(true);
    m_pNamesTimer->setInterval(NAMES_DELAY_MS);
    connect(m_pNamesTimer, &QTimer::timeout, this, &Journal::OnRebuildNames);
}

// The count of lost events is dropped here, so a caller who wants it has to call Close first.
Journal::~Journal()
{
    Close();
}

// A journal already open is closed first, so a failed Open leaves the object closed, not back on
// the earlier journal. The members are set only once the writer and the reader both work.
bool Journal::Open(const JournalLocation& location, const JournalWriter::Settings& settings, QString& strError)
{
    Close();
    auto pWriter = std::make_unique<JournalWriter>(location, settings);
    if (!pWriter->Begin(strError))
        return false;
    // The object's address in hexadecimal keeps the connection names of two live journals apart:
    // address 0x7f10 gives ah_journal_reader_7f10.
    const QString strReader = QStringLiteral("ah_journal_reader_%1").arg(reinterpret_cast<quintptr>(this), 0, 16);
    // The reader comes after the writer, because a READER connection refuses a local journal that
    // does not exist yet and any journal of an older schema version.
    if (!JournalDatabase::Open(location, strReader, JournalDatabase::READER, strError)) {
        pWriter->Stop();
        return false;
    }
    qCDebug(lcJournal, "journal %s opened", qPrintable(location.DisplayName()));
    m_location = location;
    m_strReader = strReader;
    m_pWriter = std::move(pWriter);
    connect(m_pWriter.get(), &JournalWriter::signalCommitted, this, &Journal::OnCommitted);
    connect(m_pWriter.get(), &JournalWriter::signalWriteFailed, this, &Journal::OnWriteFailed);
    connect(m_pWriter.get(), &JournalWriter::signalWriteRecovered, this, &Journal::OnWriteRecovered);
    connect(m_pWriter.get(), &JournalWriter::signalNamesWanted, this, &Journal::OnNamesWanted);
    m_pModel = new JournalModel(m_strReader, this);
    m_pAlarms = new ActiveAlarmModel(m_strReader, this);
    connect(m_pModel, &JournalModel::signalReadFailed, this, &Journal::OnReadFailed);
    if (location.IsServer()) {
        QSqlDriver* pDriver = JournalDatabase::Connection(m_strReader).driver();
        // Without a subscription, changes made by other consoles show at the next poll, about a
        // second later at most.
        if (pDriver && pDriver->subscribeToNotification(QLatin1String(NOTIFY_CHANNEL)))
            connect(pDriver, QOverload<const QString&, QSqlDriver::NotificationSource, const QVariant&>::of(&QSqlDriver::notification),
                    this, [this](const QString& strName, QSqlDriver::NotificationSource, const QVariant&) {
                        OnServerNotification(strName);
                    });
    }
    m_pPollTimer->start();
    return true;
}

// Both pointers are kept but not owned; name rebuilds use them until Close clears them, so they
// have to stay valid that long.
void Journal::Attach(KelvoLogic::IDeviceManager* pRegistry, DeviceFuncLogical::IAlarmHostFunction* pService)
{
    if (!m_pWriter)
        return;
    m_pRegistry = pRegistry;
    m_pService = pService;
    // The writer gets its names before the recorder attaches, so that they are there for the first
    // recorded event.
    OnRebuildNames();
    m_pRecorder = std::make_unique<JournalRecorder>(m_pWriter.get());
    m_pRecorder->Attach(pService);
}

// A second call finds nothing left to stop and returns 0.
qint64 Journal::Close()
{
    qint64 llLost = 0;
    m_pRefreshTimer->stop();
    m_pPollTimer->stop();
    m_pNamesTimer->stop();
    // The recorder leaves the service first, so that nothing is queued after the last write.
    m_pRecorder.reset();
    if (m_pWriter) {
        m_pWriter->Stop();
        // Read after Stop, when the queue has been dealt with, and before the writer is destroyed.
        llLost = m_pWriter->LostCount();
        m_pWriter.reset();
    }
    // The models go before their connection, since QSqlDatabase::removeDatabase expects no query
    // to be using it any more.
    delete m_pModel;
    m_pModel = nullptr;
    delete m_pAlarms;
    m_pAlarms = nullptr;
    if (!m_strReader.isEmpty()) {
        JournalDatabase::Close(m_strReader);
        m_strReader.clear();
    }
    m_pRegistry = nullptr;
    m_pService = nullptr;
    return llLost;
}

void Journal::Acknowledge(qint64 llAlarmId, const QString& strComment)
{
    // Ids of 0 and below are dropped here, because 0 is what AcknowledgeAll queues to mean every
    // alarm. The time is that of the call, not of the later write.
    if (m_pWriter && llAlarmId > 0)
        m_pWriter->EnqueueAcknowledge(llAlarmId, OperatorName(), strComment, QDateTime::currentMSecsSinceEpoch());
}

void Journal::AcknowledgeAll(const QString& strComment)
{
    if (m_pWriter)
        m_pWriter->EnqueueAcknowledge(0, OperatorName(), strComment, QDateTime::currentMSecsSinceEpoch());
}

QString Journal::OperatorName()
{
    return OperatorIdentity::Current().Name();
}

QString Journal::CurrentUser()
{
    // The effective user id is looked up first; without a passwd entry the USER variable serves,
    // and failing that a text such as "uid 1000".
    if (const struct passwd* pEntry = ::getpwuid(::geteuid()))
        return QString::fromLocal8Bit(pEntry->pw_name);
    const QString strUser = qEnvironmentVariable("USER");
    return strUser.isEmpty() ? QStringLiteral("uid %1").arg(::geteuid()) : strUser;
}

QString Journal::ConsoleName()
{
    return QSysInfo::machineHostName();
}

bool Journal::ExportAll(const JournalLocation& location, const QString& strFile, bool bByteOrderMark, qint64& llRows,
                        QString& strError)
{
    const QString strConnection = QStringLiteral("ah_journal_export");
    if (!JournalDatabase::Open(location, strConnection, JournalDatabase::READER, strError))
        return false;
    llRows = JournalCsvExporter::Export(JournalDatabase::Connection(strConnection), JournalFilter(), strFile, bByteOrderMark, strError);
    // The QSqlDatabase copies handed to Export are gone by the end of that statement, as removing
    // the connection requires. The connection name is fixed, so two exports must not overlap in
    // one process.
    JournalDatabase::Close(strConnection);
    return llRows >= 0;
}

// Commits at 0, 100 and 200 ms share one refresh at 250 ms. A running timer is not restarted,
// since steady commits would then put the refresh off for as long as they last.
void Journal::OnCommitted(qint64 llLastEventMs, bool bAlarmsChanged)
{
    Q_UNUSED(llLastEventMs);
    // The flag adds up until the next refresh, so that a batch without alarm changes does not hide
    // an earlier one that had some.
    m_bAlarmsDirty = m_bAlarmsDirty || bAlarmsChanged;
    // However fast batches come, the view reads at most a few times a second.
    if (!m_pRefreshTimer->isActive())
        m_pRefreshTimer->start();
}

void Journal::OnServerNotification(const QString& strName)
{
    // Only the channel name is looked at, not what changed, so the alarms count as changed too.
    if (strName == QLatin1String(NOTIFY_CHANNEL))
        OnCommitted(0, true);
}

// Serves both timers and tells them apart by sender(), which is set only while a signal is being
// delivered; a direct call reloads the alarms only if they are marked as changed.
void Journal::OnRefresh()
{
    if (m_pModel)
        m_pModel->Refresh();
    // The poll also catches alarms acknowledged or cleared by another console.
    if (m_pAlarms && (m_bAlarmsDirty || sender() == m_pPollTimer))
        m_pAlarms->Reload();
    m_bAlarmsDirty = false;
}

void Journal::OnReadFailed()
{
    // A server connection that broke is opened anew; the next poll reads again.
    if (!m_location.IsServer() || m_strReader.isEmpty())
        return;
    qCWarning(lcJournal, "reading %s failed; connecting again", qPrintable(m_location.DisplayName()));
    QSqlDatabase db = JournalDatabase::Connection(m_strReader);
    // The connection is reopened under the same name, which is how the models refer to it, so they
    // need not be rebuilt.
    db.close();
    db.open();
}

void Journal::OnWriteFailed(const QString& strMessage)
{
    fprintf(stderr, "alarmhost-client: %s\n", qPrintable(strMessage));
    LmSingleton<LmMessageNotify>::Instance()->AddTextNotification(strMessage);
}

void Journal::OnWriteRecovered()
{
    // Echoed on standard error as the failure was, for whoever reads the log of the console.
    const QString strMessage = tr("%1: journal written again, nothing was lost").arg(m_location.DisplayName());
    fprintf(stderr, "alarmhost-client: %s\n", qPrintable(strMessage));
    LmSingleton<LmMessageNotify>::Instance()->AddTextNotification(strMessage);
}

void Journal::OnNamesWanted()
{
    // The first request starts the delay and later ones join it.
    if (!m_pNamesTimer->isActive())
        m_pNamesTimer->start();
}

void Journal::OnRebuildNames()
{
    if (!m_pWriter)
        return;
    // A new directory replaces the old one instead of changing it, so whoever still holds the
    // earlier shared pointer keeps a consistent set of names.
    m_pNames = JournalNameDirectory::Build(m_pRegistry, m_pService);
    m_pWriter->SetNames(m_pNames);
    emit signalNamesChanged();
}

} // namespace AlarmHostClient
