#pragma once
#include <QString>
#include <QVariant>

class QSettings;

namespace UICommonMdl {

// The host's INI settings reader. A missing file, group or key reads as the default.
class CIniFile
{
public:
    explicit CIniFile(const QString& strPath);
    ~CIniFile();
    CIniFile(const CIniFile&) = delete;
    CIniFile& operator=(const CIniFile&) = delete;

    QVariant ReadValue(const QString& strGroup, const QString& strKey, const QVariant& defaultValue = QVariant()) const;
    void WriteValue(const QString& strGroup, const QString& strKey, const QVariant& value);
    QString GetPath() const { return m_strPath; }
    // False when the file exists but cannot be read or parsed.
    bool IsReadable() const;

private:
    QString m_strPath;
    QSettings* m_pSettings;
};

} // namespace UICommonMdl
