#pragma once
#include "LmPlatformExport.h"
#include <QString>
#include <QVariant>

class QSettings;

namespace UICommonMdl {

// The host's INI settings reader. A missing file, group or key reads as the default.
// Only a regular file of text is read: a FIFO or device would block the reader (or never end),
// and a file of binary bytes is no settings file; either reads as the defaults and is not
// written.
class LM_PLATFORM_EXPORT CIniFile
{
public:
    enum FileState_e { FILE_MISSING, FILE_TEXT, FILE_NOT_REGULAR, FILE_NOT_TEXT, FILE_UNREADABLE };

    explicit CIniFile(const QString& strPath);
    ~CIniFile();
    CIniFile(const CIniFile&) = delete;
    CIniFile& operator=(const CIniFile&) = delete;

    QVariant ReadValue(const QString& strGroup, const QString& strKey, const QVariant& defaultValue = QVariant()) const;
    void WriteValue(const QString& strGroup, const QString& strKey, const QVariant& value);
    QString GetPath() const { return m_strPath; }
    // False when the file exists but cannot be read or parsed.
    bool IsReadable() const;
    // What was found at the path when the reader was made.
    FileState_e GetFileState() const { return m_eFileState; }

private:
    QString m_strPath;
    FileState_e m_eFileState;
    QSettings* m_pSettings;
};

} // namespace UICommonMdl
