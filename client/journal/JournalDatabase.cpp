#include "JournalDatabase.h"
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include "JournalSchema.h"

namespace AlarmHostClient {

namespace {

const qint64 JOURNAL_SIZE_LIMIT_BYTES = 16 * 1024 * 1024;

// access() lets root write anything; a file or folder that nobody may write is refused for root
// too, since whoever made it so meant it to stay as it is.
bool MayWrite(const QString& strPath, const struct stat& st)
{
    if (::access(QFile::encodeName(strPath).constData(), W_OK) != 0)
        return false;
    return ::geteuid() != 0 || (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

// Call it straight after the failing call, since later library calls may change errno.
QString Errno()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

bool JournalDatabase::CheckFile(const QString& strPath, bool bForWriting, QString& strError)
{
    const QByteArray path = QFile::encodeName(strPath);
    const QString strFolder = QFileInfo(strPath).absolutePath();
    struct stat stFolder;
    if (::stat(QFile::encodeName(strFolder).constData(), &stFolder) != 0 || !S_ISDIR(stFolder.st_mode)) {
        strError = QStringLiteral("%1: journal folder %2 not found").arg(strPath, strFolder);
        return false;
    }
    struct stat st;
    if (::stat(path.constData(), &st) != 0) {
        if (errno != ENOENT) {
            strError = QStringLiteral("%1: journal cannot be reached: %2").arg(strPath, Errno());
            return false;
        }
        if (!bForWriting) {
            strError = QStringLiteral("%1: journal not found").arg(strPath);
            return false;
        }
        // A new journal: SQLite makes the file and, in WAL mode, two more beside it.
        if (!MayWrite(strFolder, stFolder)) {
            strError = QStringLiteral("%1: journal cannot be created: folder %2 is read-only").arg(strPath, strFolder);
            return false;
        }
        return true;
    }
    if (S_ISDIR(st.st_mode)) {
        strError = QStringLiteral("%1: journal is a folder, not a file").arg(strPath);
        return false;
    }
    if (S_ISFIFO(st.st_mode)) {
        strError = QStringLiteral("%1: journal is a FIFO, not a regular file").arg(strPath);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        strError = QStringLiteral("%1: journal is a device or socket, not a regular file").arg(strPath);
        return false;
    }
    if (bForWriting && !MayWrite(strPath, st)) {
        strError = QStringLiteral("%1: journal is read-only").arg(strPath);
        return false;
    }
    if (bForWriting && !MayWrite(strFolder, stFolder)) {
        strError = QStringLiteral("%1: journal folder %2 is read-only (the write-ahead log is kept beside the file)").arg(strPath, strFolder);
        return false;
    }
    if (st.st_size == 0) {
        if (bForWriting)
            return true;
        strError = QStringLiteral("%1: journal is empty").arg(strPath);
        return false;
    }
    // The header is not read here: this process may hold the journal open already, and closing
    // any other descriptor of the file drops every POSIX lock SQLite holds on it. SQLite itself
    // tells a file that is not a database when the identity is read.
    return true;
}

QSqlDatabase JournalDatabase::Connection(const QString& strConnection)
{
    // With false the connection is handed out as it is, without an attempt to open it.
    return QSqlDatabase::database(strConnection, false);
}

void JournalDatabase::Close(const QString& strConnection)
{
    {
        // The inner block ends this handle's life before removeDatabase(), which would otherwise
        // find the connection still in use.
        QSqlDatabase db = QSqlDatabase::database(strConnection, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(strConnection);
}

bool JournalDatabase::Open(const JournalLocation& location, const QString& strConnection, Mode_e nMode, QString& strError)
{
    const QString strName = location.DisplayName();
    if (!QSqlDatabase::isDriverAvailable(location.Driver())) {
        strError = QStringLiteral("%1: the Qt SQL driver %2 is not installed").arg(strName, location.Driver());
        return false;
    }
    if (!location.IsServer() && !CheckFile(location.FilePath(), nMode == WRITER, strError))
        return false;

    bool bOk = false;
    {
        QSqlDatabase db = location.MakeConnection(strConnection);
        auto fnFail = [&](const QString& strWhy) {
            strError = QStringLiteral("%1: journal %2").arg(strName, strWhy);
            return false;
        };
        [&]() {
            if (!db.open())
                return fnFail(QStringLiteral("cannot be opened: %1").arg(db.lastError().text()));
            QSqlQuery query(db);
            if (!location.IsServer()) {
                // Who the file belongs to and whether it is whole, before anything is written:
                // a refused file stays byte for byte as it was, its journal mode included.
                QString strWhy;
                int nFileVersion = 0;
                if (!JournalSchema::CheckSqliteIdentity(db, nMode == WRITER, strWhy)
                    || !JournalSchema::ReadVersion(db, nFileVersion, strWhy))
                    return fnFail(strWhy);
                if (nFileVersion > JournalSchema::CURRENT_VERSION)
                    return fnFail(QStringLiteral("is of journal schema version %1, newer than this client's %2")
                                      .arg(nFileVersion).arg(JournalSchema::CURRENT_VERSION));
                // Larger pages for a new journal: fewer splits while a storm fills the indexes.
                // (An existing file keeps its page size; SQLite ignores this then.)
                if (nMode == WRITER)
                    query.exec(QStringLiteral("PRAGMA page_size=16384"));
                // The first statement that reads the file: a damaged one fails here.
                const QString strPragma = nMode == WRITER ? QStringLiteral("PRAGMA journal_mode=WAL")
                                                          : QStringLiteral("PRAGMA journal_mode");
                if (!query.exec(strPragma) || !query.next())
                    return fnFail(QStringLiteral("is not a usable SQLite database: %1").arg(query.lastError().text()));
                const QString strMode = query.value(0).toString();
                query.finish();
                if (nMode == WRITER && strMode.compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0)
                    return fnFail(QStringLiteral("cannot be switched to write-ahead logging (mode %1)").arg(strMode));
                // In WAL mode NORMAL keeps every commit across a crash of the process.
                query.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
                // A storm writes hundreds of thousands of rows a second into four b-trees: a
                // larger cache and rarer checkpoints copy each index page less often.
                query.exec(QStringLiteral("PRAGMA cache_size=-32768"));
                if (nMode == WRITER) {
                    query.exec(QStringLiteral("PRAGMA wal_autocheckpoint=2048"));
                    // The log file is cut back to this after a checkpoint, so that a disk that
                    // filled up is not filled again by a log that kept its size.
                    query.exec(QStringLiteral("PRAGMA journal_size_limit=%1").arg(JOURNAL_SIZE_LIMIT_BYTES));
                }
            }
            if (nMode == WRITER) {
                QString strWhy;
                if (!JournalSchema::Migrate(db, strWhy))
                    return fnFail(strWhy);
            } else {
                int nVersion = 0;
                QString strWhy;
                if (!JournalSchema::ReadVersion(db, nVersion, strWhy))
                    return fnFail(strWhy);
                if (nVersion > JournalSchema::CURRENT_VERSION)
                    return fnFail(QStringLiteral("is of journal schema version %1, newer than this client's %2")
                                      .arg(nVersion).arg(JournalSchema::CURRENT_VERSION));
                if (nVersion < JournalSchema::CURRENT_VERSION)
                    return fnFail(QStringLiteral("is of schema version %1 and has not been brought forward yet").arg(nVersion));
            }
            bOk = true;
            return true;
        }();
        if (!bOk)
            db.close();
    }
    if (!bOk)
        QSqlDatabase::removeDatabase(strConnection);
    return bOk;
}

} // namespace AlarmHostClient
