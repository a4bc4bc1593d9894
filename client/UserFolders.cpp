/*
 * Chooses the folders for settings and journal, and makes them on request. For only decides, in
 * the order --config, built tree, user's folders; Make is the step that touches the disk.
 */
#include "UserFolders.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace AlarmHostClient {

// Without AH_BUILD_BIN_DIR in the build the result is always empty.
QString UserFolders::BuiltTreeConfigDir()
{
#ifdef AH_BUILD_BIN_DIR
    // Installed copies of the same executable live elsewhere: only the build's own bin/ counts.
    const QString strAppDir = QFileInfo(QCoreApplication::applicationDirPath()).canonicalFilePath();
    const QString strBuildBin = QFileInfo(QStringLiteral(AH_BUILD_BIN_DIR)).canonicalFilePath();
    // A path that does not exist has an empty canonical form, so without the first test two
    // missing folders would count as equal.
    if (!strAppDir.isEmpty() && strAppDir == strBuildBin)
        return QDir(strAppDir).filePath(QStringLiteral("config"));
#endif
    return QString();
}

UserFolders UserFolders::For(const QString& strConfigOption)
{
    UserFolders folders;
    if (!strConfigOption.isEmpty()) {
        folders.m_strSettingsDir = folders.m_strDataDir = strConfigOption;
        return folders;
    }
    const QString strBuilt = BuiltTreeConfigDir();
    // The config/ folder must already be there; without it a built client uses the user's folders
    // too.
    if (!strBuilt.isEmpty() && QFileInfo(strBuilt).isDir()) {
        folders.m_strSettingsDir = folders.m_strDataDir = strBuilt;
        return folders;
    }
    // Qt builds both paths from the application's name, which therefore has to be set before this
    // call.
    folders.m_strSettingsDir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    folders.m_strDataDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return folders;
}

bool UserFolders::Make(QString& strError) const
{
    // When both names are the same folder, the second round finds it made. A fault in the second
    // leaves the first in place.
    for (const QString& strDir : {m_strSettingsDir, m_strDataDir}) {
        if (strDir.isEmpty()) {
            strError = QStringLiteral("no folder for the client's settings and journal (is HOME set?)");
            return false;
        }
        if (QFileInfo(strDir).isDir())
            continue;
        if (QFileInfo::exists(strDir)) {
            strError = QStringLiteral("%1: not a folder").arg(strDir);
            return false;
        }
        // Makes missing parent folders as well.
        if (!QDir().mkpath(strDir)) {
            strError = QStringLiteral("%1: folder cannot be made").arg(strDir);
            return false;
        }
    }
    return true;
}

} // namespace AlarmHostClient
