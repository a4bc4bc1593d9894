#pragma once
#include <QString>
#include "JournalLocation.h"

class QSqlDatabase;

namespace AlarmHostClient {

// Opens journal connections. Qt SQL connections belong to the thread that opens them: the writer
// and each reader open their own under names of their own.
class JournalDatabase
{
public:
    enum Mode_e
    {
        WRITER,   // WAL, the schema brought to the current version, writing checked
        READER    // the schema must be there and not newer
    };

    // Looks at a journal file before SQLite opens it: a folder, a FIFO or another special file,
    // a file that is not an SQLite database, one that is read-only or in a folder that is missing
    // or read-only is refused with the fault. A missing or empty file is fine for writing (a new
    // journal); for reading only, the file must be there and need not be writable.
    static bool CheckFile(const QString& strPath, bool bForWriting, QString& strError);

    // Opens the connection strConnection on the calling thread. False with a message that names
    // the journal and the fault; the connection is then removed again.
    static bool Open(const JournalLocation& location, const QString& strConnection, Mode_e nMode, QString& strError);
    // Closes and removes the connection; no QSqlDatabase copy of it may be alive.
    static void Close(const QString& strConnection);
    static QSqlDatabase Connection(const QString& strConnection);
};

} // namespace AlarmHostClient
