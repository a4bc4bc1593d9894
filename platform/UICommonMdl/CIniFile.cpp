#include "CIniFile.h"
#include <QFileInfo>
#include <QSettings>

namespace UICommonMdl {

CIniFile::CIniFile(const QString& strPath)
    : m_strPath(strPath), m_pSettings(new QSettings(strPath, QSettings::IniFormat))
{
}

CIniFile::~CIniFile()
{
    delete m_pSettings;
}

QVariant CIniFile::ReadValue(const QString& strGroup, const QString& strKey, const QVariant& defaultValue) const
{
    return m_pSettings->value(strGroup + QLatin1Char('/') + strKey, defaultValue);
}

void CIniFile::WriteValue(const QString& strGroup, const QString& strKey, const QVariant& value)
{
    m_pSettings->setValue(strGroup + QLatin1Char('/') + strKey, value);
    m_pSettings->sync();
}

bool CIniFile::IsReadable() const
{
    const QFileInfo info(m_strPath);
    if (!info.exists())
        return true;
    return info.isReadable() && m_pSettings->status() != QSettings::FormatError
        && m_pSettings->status() != QSettings::AccessError;
}

} // namespace UICommonMdl
