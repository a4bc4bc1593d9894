#include "JournalCheckpointer.h"
#include <sqlite3.h>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

namespace AlarmHostClient {

JournalCheckpointer::~JournalCheckpointer()
{
    if (m_thread.joinable()) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_bStop = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    // Closing a null connection does nothing.
    sqlite3_close_v2(m_pDb);
}

bool JournalCheckpointer::Start(const QSqlDatabase& writerDb, QString& strError)
{
    const QVariant handle = writerDb.isOpen() && writerDb.driver() ? writerDb.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) {
        strError = QStringLiteral("the connection gives no SQLite handle");
        return false;
    }
    sqlite3* pWriter = *static_cast<sqlite3* const*>(handle.constData());
    const char* pFile = sqlite3_db_filename(pWriter, "main");
    if (!pFile || !*pFile) {
        strError = QStringLiteral("the journal has no file");
        return false;
    }
    // Only this class's thread uses the connection.
    if (sqlite3_open_v2(pFile, &m_pDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        strError = m_pDb ? QString::fromUtf8(sqlite3_errmsg(m_pDb)) : QStringLiteral("out of memory");
        sqlite3_close_v2(m_pDb);
        m_pDb = nullptr;
        return false;
    }
    // A connection learns that the file is in write-ahead mode when it first reads it; until then
    // a checkpoint would do nothing.
    sqlite3_stmt* pStmt = nullptr;
    bool bWal = false;
    if (sqlite3_prepare_v2(m_pDb, "PRAGMA journal_mode", -1, &pStmt, nullptr) == SQLITE_OK && sqlite3_step(pStmt) == SQLITE_ROW) {
        const unsigned char* pMode = sqlite3_column_text(pStmt, 0);
        bWal = pMode && qstricmp(reinterpret_cast<const char*>(pMode), "wal") == 0;
    }
    sqlite3_finalize(pStmt);
    if (!bWal) {
        strError = QStringLiteral("the journal is not in write-ahead mode");
        sqlite3_close_v2(m_pDb);
        m_pDb = nullptr;
        return false;
    }
    m_thread = std::thread([this]() { Run(); });
    return true;
}

void JournalCheckpointer::Request()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_bDue)
            return;
        m_bDue = true;
    }
    m_wake.notify_one();
}

int JournalCheckpointer::Runs() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_nRuns;
}

void JournalCheckpointer::Run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this]() { return m_bDue || m_bStop; });
        if (m_bStop)
            return;
        m_bDue = false;
        lock.unlock();
        // A checkpoint that fails (a full disk, say) is asked for again after a later commit;
        // readers still in the log keep it from starting over, which is theirs to end.
        sqlite3_wal_checkpoint_v2(m_pDb, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        lock.lock();
        ++m_nRuns;
    }
}

} // namespace AlarmHostClient
