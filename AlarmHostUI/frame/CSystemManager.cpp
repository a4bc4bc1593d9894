/*
 * Loads the page's settings once, in the constructor, and then answers from memory; later edits of
 * the file are not seen. Only the tree width is written back, through a slot meant for the panel's
 * width signal. A missing or unusable value falls back to a default: page 0, confirmation on, no
 * stored width.
 */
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
} // namespace

CSystemManager::CSystemManager(QObject* pParent)
    : QObject(pParent), m_pIniFile(nullptr), m_nInitialPage(0), m_bConfirmSiteCommands(true), m_nTreeWidth(0)
{
    const std::string strPath = KelvoModel::GetConfigPath::instance()->GetAbsolutePath("SystemConfig.ini");
    m_pIniFile = new UICommonMdl::CIniFile(QString::fromUtf8(strPath.c_str()));
    m_nInitialPage = m_pIniFile->ReadValue(QStringLiteral("NormalConfig"), QStringLiteral("InitialPage"),
                                           QVariant(int(0))).toInt();
    // Confirmation is on unless the file says plainly that it is off.
    const QString strConfirm = m_pIniFile->ReadValue(QLatin1String(PAGE_GROUP), QLatin1String(KEY_CONFIRM),
                                                     QVariant(QStringLiteral("true"))).toString().trimmed().toLower();
    // The value was trimmed and put in lower case, so " OFF " turns confirmation off, while an
    // unknown word such as "maybe" leaves it on.
    m_bConfirmSiteCommands = !(strConfirm == QLatin1String("false") || strConfirm == QLatin1String("0")
                               || strConfirm == QLatin1String("off") || strConfirm == QLatin1String("no"));
    bool bNumber = false;
    const int nWidth = m_pIniFile->ReadValue(QLatin1String(PAGE_GROUP), QLatin1String(KEY_TREE_WIDTH),
                                             QVariant(int(0))).toInt(&bNumber);
    // 0 means no usable width: "240" gives 240, but "abc" fails the conversion and "-5" is not
    // positive, so both give 0.
    m_nTreeWidth = bNumber && nWidth > 0 ? nWidth : 0;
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

} // namespace AlarmHostUI
