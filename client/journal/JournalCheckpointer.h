#pragma once
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <QString>

class QSqlDatabase;
struct sqlite3;

namespace AlarmHostClient {

// Copies a local journal's write-ahead log back into its file on a thread and a connection of
// its own. The copy syncs the disk twice and can take a tenth of a second; on the writer's
// thread a storm that began meanwhile would wait for it. A passive checkpoint never blocks the
// writer, which goes on appending to the log while the copy runs.
class JournalCheckpointer
{
public:
    JournalCheckpointer() = default;
    ~JournalCheckpointer();   // waits for a copy under way, then closes its connection
    JournalCheckpointer(const JournalCheckpointer&) = delete;
    JournalCheckpointer& operator=(const JournalCheckpointer&) = delete;

    // Opens a second connection to the file the writer's connection has open. False with the
    // message when it cannot (the writer then checkpoints itself).
    bool Start(const QSqlDatabase& writerDb, QString& strError);
    // A checkpoint is due: runs one soon. Requests that come while one runs make one more.
    void Request();
    // Checkpoints run so far (for tests).
    int Runs() const;

private:
    void Run();

    sqlite3* m_pDb = nullptr;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_bDue = false;
    bool m_bStop = false;
    int m_nRuns = 0;
};

} // namespace AlarmHostClient
