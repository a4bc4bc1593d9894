#include "CSystemManager.h"
#include <QString>
#include <QVariant>
#include "KelvoModel/GetConfigPath.h"
#include "UICommonMdl/CIniFile.h"

namespace AlarmHostUI {

CSystemManager::CSystemManager(QObject* pParent)
    : QObject(pParent), m_pIniFile(nullptr), m_nInitialPage(0)
{
    const std::string strPath = KelvoModel::GetConfigPath::instance()->GetAbsolutePath("SystemConfig.ini");
    m_pIniFile = new UICommonMdl::CIniFile(QString::fromUtf8(strPath.c_str()));
    m_nInitialPage = m_pIniFile->ReadValue(QStringLiteral("NormalConfig"), QStringLiteral("InitialPage"),
                                           QVariant(int(0))).toInt();
}

CSystemManager::~CSystemManager()
{
    delete m_pIniFile;
}

int CSystemManager::GetInitialPage() const
{
    return m_nInitialPage;
}

} // namespace AlarmHostUI
