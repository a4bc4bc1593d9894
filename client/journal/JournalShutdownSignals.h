#pragma once
#include <QObject>

class QSocketNotifier;

namespace AlarmHostClient {

// SIGTERM, SIGINT and SIGHUP end the client as closing its window does: the journal commits what
// it holds and checkpoints before the process exits. The handler only writes the signal's number
// to a pipe; the event loop reads it and emits signalRequested. One instance at a time.
class JournalShutdownSignals : public QObject
{
    Q_OBJECT
public:
    explicit JournalShutdownSignals(QObject* pParent = nullptr);
    ~JournalShutdownSignals() override;

    // False when the pipe or a handler could not be set up.
    bool IsInstalled() const { return m_bInstalled; }

signals:
    void signalRequested(int nSignal);

private:
    void OnReadable();

    QSocketNotifier* m_pNotifier = nullptr;
    bool m_bInstalled = false;
};

} // namespace AlarmHostClient
