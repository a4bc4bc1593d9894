#include "frame/CSystemManager.h"
#include <QString>
#include <QVariant>
#include "KelvoModel/GetConfigPath.h"
#include "UICommonMdl/CIniFile.h"

namespace AlarmHostUI {

namespace {
const char* const PAGE_GROUP = "AlarmHostUI";
const char* const KEY_CONFIRM = "ConfirmSiteCommands";
const char* const KEY_TREE_WIDTH = "TreeWidth";
const char* const KEY_ZONE_PANE_HEIGHT = "ZonePaneHeight";

// A kept size in pixels; 0 for none, or for what is not a positive number.
int ReadSize(UICommonMdl::CIniFile* pIniFile, const char* pKey)
{
    bool bNumber = false;
    const int nSize = pIniFile->ReadValue(QLatin1String(PAGE_GROUP), QLatin1String(pKey), QVariant(int(0))).toInt(&bNumber);
    return bNumber && nSize > 0 ? nSize : 0;
}
} // namespace

CSystemManager::CSystemManager(QObject* pParent)
    : QObject(pParent), m_pIniFile(nullptr), m_nInitialPage(0), m_bConfirmSiteCommands(true), m_nTreeWidth(0), m_nZonePaneHeight(0)
{
    const std::string strPath = KelvoModel::GetConfigPath::instance()->GetAbsolutePath("SystemConfig.ini");
    m_pIniFile = new UICommonMdl::CIniFile(QString::fromUtf8(strPath.c_str()));
    m_nInitialPage = m_pIniFile->ReadValue(QStringLiteral("NormalConfig"), QStringLiteral("InitialPage"),
                                           QVariant(int(0))).toInt();
    // Confirmation is on unless the file says plainly that it is off.
    const QString strConfirm = m_pIniFile->ReadValue(QLatin1String(PAGE_GROUP), QLatin1String(KEY_CONFIRM),
                                                     QVariant(QStringLiteral("true"))).toString().trimmed().toLower();
    m_bConfirmSiteCommands = !(strConfirm == QLatin1String("false") || strConfirm == QLatin1String("0")
                               || strConfirm == QLatin1String("off") || strConfirm == QLatin1String("no"));
    m_nTreeWidth = ReadSize(m_pIniFile, KEY_TREE_WIDTH);
    m_nZonePaneHeight = ReadSize(m_pIniFile, KEY_ZONE_PANE_HEIGHT);
}

CSystemManager::~CSystemManager()
{
    delete m_pIniFile;
}

int CSystemManager::GetInitialPage() const
{
    return m_nInitialPage;
}


bool CSystemManager::GetConfirmSiteCommands() const
{
    return m_bConfirmSiteCommands;
}

int CSystemManager::GetTreeWidth() const
{
    return m_nTreeWidth;
}

void CSystemManager::OnTreeWidthChanged(int nWidth)
{
    // The file is written only for a real change; 0 is dropped because it stands for no stored
    // width.
    if (nWidth <= 0 || nWidth == m_nTreeWidth)
        return;
    m_nTreeWidth = nWidth;
    m_pIniFile->WriteValue(QLatin1String(PAGE_GROUP), QLatin1String(KEY_TREE_WIDTH), QVariant(nWidth));
}

int CSystemManager::GetZonePaneHeight() const
{
    return m_nZonePaneHeight;
}

void CSystemManager::OnZonePaneHeightChanged(int nHeight)
{
    if (nHeight <= 0 || nHeight == m_nZonePaneHeight)
        return;
    m_nZonePaneHeight = nHeight;
    m_pIniFile->WriteValue(QLatin1String(PAGE_GROUP), QLatin1String(KEY_ZONE_PANE_HEIGHT), QVariant(nHeight));
}

} // namespace AlarmHostUI
