#pragma once
#include "LmPlatformExport.h"
#include <QString>

class QWidget;

namespace UICommonMdl {

class LM_PLATFORM_EXPORT CommonFun
{
public:
    // The skin the host runs with ("theme1" unless the host chose another).
    static QString GetCurrnetSkin();
    static void SetCurrentSkin(const QString& strSkin);

    // Tags a module's widget with its module, style and sub-module names, so that the host's
    // skin style sheets can address it by property selectors ([lmModule="AlarmHostUI"]).
    static void SetStyleSheet(QWidget* pWidget, const QString& strModule, const QString& strStyle,
                              const QString& strSubModule);

    // The longest leading part of the text whose UTF-8 form takes at most nMaxBytes bytes,
    // never splitting a character.
    static QString GetUtf8ValidByteLenString(const QString& strText, int nMaxBytes);
};

} // namespace UICommonMdl
