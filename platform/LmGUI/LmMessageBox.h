#pragma once
#include "LmPlatformExport.h"
#include <QString>

class QWidget;

namespace LmGUI {

// The host's message boxes, in the skin's dialog frame.
class LM_PLATFORM_EXPORT LmMessageBox
{
public:
    // Modal; gives the code of the button that closed it (0 when closed otherwise).
    static int ShowInformation(QWidget* pParent, const QString& strTitle, const QString& strText, int nButtons);

    // What the last box showed, for the host's own checks and for tests.
    static QString LastTitle();
    static QString LastText();
    static int ShownCount();
};

} // namespace LmGUI
