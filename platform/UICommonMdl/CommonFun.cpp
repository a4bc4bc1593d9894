/*
 * Gives the host's UI a mutex-guarded skin name, property tags for widgets, and text trimming to a
 * UTF-8 byte limit. Tagging just stores the three names on the widget; it neither applies a style
 * sheet nor reads the skin name.
 */
#include "UICommonMdl/CommonFun.h"
#include <QMutex>
#include <QMutexLocker>
#include <QVariant>
#include <QWidget>

namespace UICommonMdl {

namespace {
QMutex g_skinMutex;
// Returns a reference to the shared string, so callers hold g_skinMutex while they use it.
QString& SkinName()
{
    static QString s_strSkin = QStringLiteral("theme1");
    return s_strSkin;
}
} // namespace

QString CommonFun::GetCurrnetSkin()
{
    QMutexLocker locker(&g_skinMutex);
    return SkinName();
}

void CommonFun::SetCurrentSkin(const QString& strSkin)
{
    QMutexLocker locker(&g_skinMutex);
    SkinName() = strSkin;
}

void CommonFun::SetStyleSheet(QWidget* pWidget, const QString& strModule, const QString& strStyle,
                              const QString& strSubModule)
{
    if (!pWidget)
        return;
    pWidget->setProperty("lmModule", strModule);
    pWidget->setProperty("lmStyle", strStyle);
    pWidget->setProperty("lmSubModule", strSubModule);
}

QString CommonFun::GetUtf8ValidByteLenString(const QString& strText, int nMaxBytes)
{
    if (nMaxBytes <= 0)
        return QString();
    int nBytes = 0;
    int i = 0;
    const int nLen = strText.size();
    while (i < nLen) {
        const QChar ch = strText.at(i);
        int nUnits = 1;
        int nCharBytes = 0;
        const ushort u = ch.unicode();
        if (ch.isHighSurrogate() && i + 1 < nLen && strText.at(i + 1).isLowSurrogate()) {
            nUnits = 2;
            nCharBytes = 4;
        } else if (u < 0x80) {
            nCharBytes = 1;
        } else if (u < 0x800) {
            nCharBytes = 2;
        } else {
            nCharBytes = 3;   // a lone surrogate counts as 3 bytes, the most an encoder writes for it
        }
        // Stops at the first character that does not fit. With "aé€" and a limit of 5, the sizes
        // are 1, 2 and 3: after "aé" the count is 3, 3 + 3 exceeds 5, and "aé" is returned.
        if (nBytes + nCharBytes > nMaxBytes)
            break;
        nBytes += nCharBytes;
        i += nUnits;
    }
    return strText.left(i);
}

} // namespace UICommonMdl
