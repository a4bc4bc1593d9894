#pragma once
#include <memory>
#include <QObject>
#include <QString>
#include "JournalLocation.h"
#include "JournalWriter.h"

class QTimer;

namespace DeviceFuncLogical { class IAlarmHostFunction; }
namespace KelvoLogic { class IDeviceManager; }

namespace AlarmHostClient {

class ActiveAlarmModel;
class JournalModel;
class JournalNameDirectory;
class JournalRecorder;

// The client's event journal: the writer on its thread, the recorder that feeds it, and the
// models the pane shows, read on the GUI thread's own connection.
class Journal : public QObject
{
    Q_OBJECT
public:
    // How often the pane looks for rows of other consoles (and the alarm list for changes).
    enum { POLL_MS = 1000, REFRESH_MS = 250 };

    explicit Journal(QObject* pParent = nullptr);
    ~Journal() override;

    // Opens the journal (made or brought forward as needed) and starts the writer. False with a
    // message naming the journal and the fault; nothing is left running then.
    bool Open(const JournalLocation& location, const JournalWriter::Settings& settings, QString& strError);
    // Starts recording what the service and the pages report.
    void Attach(KelvoLogic::IDeviceManager* pRegistry, DeviceFuncLogical::IAlarmHostFunction* pService);
    // Stops recording, writes what is queued and closes the journal. The events that could not
    // be written (0 when all were).
    qint64 Close();

    JournalLocation Location() const { return m_location; }
    JournalWriter* Writer() const { return m_pWriter.get(); }
    JournalModel* Model() const { return m_pModel; }
    ActiveAlarmModel* Alarms() const { return m_pAlarms; }
    QString ReaderConnection() const { return m_strReader; }
    std::shared_ptr<const JournalNameDirectory> Names() const { return m_pNames; }

    // Recorded in the operator's name (OperatorName()), now, with an optional comment.
    void Acknowledge(qint64 llAlarmId, const QString& strComment = QString());
    void AcknowledgeAll(const QString& strComment = QString());
    // Who acknowledges: the operating-system user, until the client names its operator.
    static QString OperatorName();
    static QString CurrentUser();
    // This console's name in the rows it writes.
    static QString ConsoleName();

    // --export-journal: everything the journal holds, as CSV. False with the fault.
    static bool ExportAll(const JournalLocation& location, const QString& strFile, bool bByteOrderMark, qint64& llRows,
                          QString& strError);

signals:
    void signalNamesChanged();

private slots:
    void OnCommitted(qint64 llLastEventMs, bool bAlarmsChanged);
    void OnWriteFailed(const QString& strMessage);
    void OnWriteRecovered();
    void OnNamesWanted();
    void OnRebuildNames();
    void OnRefresh();
    void OnServerNotification(const QString& strName);
    void OnReadFailed();

private:
    JournalLocation m_location;
    QString m_strReader;
    std::unique_ptr<JournalWriter> m_pWriter;
    std::unique_ptr<JournalRecorder> m_pRecorder;
    JournalModel* m_pModel = nullptr;
    ActiveAlarmModel* m_pAlarms = nullptr;
    QTimer* m_pRefreshTimer;
    QTimer* m_pPollTimer;
    QTimer* m_pNamesTimer;
    bool m_bAlarmsDirty = true;
    KelvoLogic::IDeviceManager* m_pRegistry = nullptr;
    DeviceFuncLogical::IAlarmHostFunction* m_pService = nullptr;
    std::shared_ptr<const JournalNameDirectory> m_pNames;
};

} // namespace AlarmHostClient
