#pragma once
#include <QByteArray>
#include <QString>

namespace AlarmHostClient {

// Looks at a translation catalogue (.qm) before Qt reads it: the magic number, every section's
// tag and length within the file, the hash table's offsets within the messages, and each
// message's items and their lengths within the messages. Qt's translator trusts all of these,
// and a damaged file crashes it or is misread. Every path that loads a catalogue calls this first.
class CatalogueCheck
{
public:
    // False with the fault.
    static bool Check(const QByteArray& data, QString& strError);
    // Reads the file (a regular file, at most MAX_BYTES) and checks it. False with the fault.
    static bool CheckFile(const QString& strPath, QString& strError);

    enum : qint64 { MAX_BYTES = 64 * 1024 * 1024 };
};

} // namespace AlarmHostClient
