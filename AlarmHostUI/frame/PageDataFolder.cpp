#include "frame/PageDataFolder.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QVariant>
#include "KelvoModel/GetConfigPath.h"
#include "UICommonMdl/CIniFile.h"
#include "frame/PageLog.h"

namespace AlarmHostUI {

namespace {

// Empty: the application's folder, named relatively as the page always has.
QString& Folder()
{
    static QString s_strFolder;
    return s_strFolder;
}

} // namespace

void PageDataFolder::ReadSetting()
{
    const std::string strPath = KelvoModel::GetConfigPath::instance()->GetAbsolutePath("SystemConfig.ini");
    const UICommonMdl::CIniFile ini(QString::fromUtf8(strPath.c_str()));
    QString strDir = ini.ReadValue(QStringLiteral("AlarmHostUI"), QStringLiteral("DataDir"), QVariant(QString()))
                         .toString().trimmed();
    if (!strDir.isEmpty()) {
        const QString strConfigDir = QString::fromStdString(KelvoModel::GetConfigPath::instance()->GetConfigDir());
        strDir = QDir::cleanPath(QDir(strConfigDir).absoluteFilePath(strDir));
        if (!QFileInfo(strDir).isDir())
            qCWarning(lcPage, "[AlarmHostUI] DataDir %s is not a folder; the skin will be missing", qPrintable(strDir));
        else
            qCDebug(lcPage, "skin and translations from %s", qPrintable(strDir));
    }
    Set(strDir);
}

void PageDataFolder::Set(const QString& strDir)
{
    Folder() = strDir;
}

QString PageDataFolder::Root()
{
    return Folder().isEmpty() ? QCoreApplication::applicationDirPath() : Folder();
}

QString PageDataFolder::SkinPath(const QString& strUnderSkin)
{
    if (Folder().isEmpty())
        return QStringLiteral("./Skin/") + strUnderSkin;
    return Folder() + QStringLiteral("/Skin/") + strUnderSkin;
}

QString PageDataFolder::RebaseStyleSheet(const QString& strStyleSheet)
{
    if (Folder().isEmpty())
        return strStyleSheet;
    QString strRebased = strStyleSheet;
    strRebased.replace(QStringLiteral("url(./Skin/"), QStringLiteral("url(%1/Skin/").arg(Folder()));
    return strRebased;
}

} // namespace AlarmHostUI
