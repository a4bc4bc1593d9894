/*
 * Turns configuration file names into absolute paths below one folder that the whole process
 * shares.
 */
#include "KelvoModel/GetConfigPath.h"
#include <QCoreApplication>
#include <QDir>

namespace KelvoModel {

GetConfigPath* GetConfigPath::instance()
{
    static GetConfigPath s_instance;
    return &s_instance;
}

std::string GetConfigPath::GetConfigDir() const
{
    if (!m_strDir.empty())
        return m_strDir;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("config")).toStdString();
}

void GetConfigPath::SetConfigDir(const std::string& strDir)
{
    m_strDir = strDir;
}

std::string GetConfigPath::GetAbsolutePath(const std::string& strFileName) const
{
    const QDir dir(QString::fromStdString(GetConfigDir()));
    // An absolute name replaces the folder, and ".." is resolved: "../a.ini" below /opt/x/config
    // gives /opt/x/a.ini.
    return QDir::cleanPath(dir.absoluteFilePath(QString::fromStdString(strFileName))).toStdString();
}

} // namespace KelvoModel
